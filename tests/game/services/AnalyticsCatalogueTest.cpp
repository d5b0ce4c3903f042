// The analytics catalogue: every event the game sends, with its exact name
// (after normalisation), parameter names in order and value formats. Each row
// raises the event the way the game does; the code that raises more of the
// catalogue adds its rows here.
#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/Prefs.h"
#include "game/services/ServicesTestWorld.h"

namespace {

// One parameter a row expects. Either text or number counts, picked by isNumber, so a row states
// the format as well as the value: a count of 12 sent as text is Text("ImpdauPassed", "12"), while
// revenue is Number("value", 0.004).
struct ExpectedParameter {
    std::string name;
    std::string text;       // the value, when it is text
    // Selects which std::get the test uses on the sent value; the member it does not select is
    // ignored.
    bool isNumber = false;  // a double (then `number` holds it)
    double number = 0.0;
};

// Sets only the first two members; isNumber and number keep their defaults of false and 0.0, which
// marks the parameter as text.
ExpectedParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}
// The empty string only fills the text slot so that the two later members can be reached by
// position.
ExpectedParameter Number(std::string name, double value) {
    return {std::move(name), "", true, value};
}

// One case of the table: raise is run against the live manager, then the newest recorded event is
// compared with sentAs and parameters. The order in parameters matters, because the comparison
// goes by position.
struct CatalogueRow {
    // Added to the failure messages, since a single test runs through the whole table.
    const char* label;
    // A std::function rather than a plain function pointer, because the revenue row captures an
    // AdInfo.
    std::function<void(LogEventManager&)> raise;
    const char* sentAs;
    std::vector<ExpectedParameter> parameters;
};

// Builds the table afresh for each call. A new row needs a call that sends exactly one event at
// once, because the test checks that the recorded count grows by one per row.
std::vector<CatalogueRow> Catalogue() {
    // The revenue row captures this local by value. A capture by reference would dangle, as the
    // row runs after this function has returned.
    const platform::AdInfo info{"Lantern Ads", "interstitial-main", "INTER", "winlv3_map1", 0.004,
                                "exact"};
    return {
        // Advertising reports (raised by the advertising manager).
        {"interstitial asked",
         [](LogEventManager& m) {
             // The placement holds a blank on purpose: "lv 3" must arrive as "lv_3" while the
             // capitals in "Thanks_Popup" survive. Placements are therefore not treated like event
             // names, which also go to lower case.
             m.OnCallShowInterstitialAds("click_no_Thanks_Popup_skin_lv 3_map1");
         },
         "show_interstitial_ads",
         {Text("placement", "click_no_Thanks_Popup_skin_lv_3_map1")}},
        {"interstitial displayed",
         [](LogEventManager& m) { m.OnShowedInterstitialAds("winlv3_map1"); },
         "show_interstitial_ads_suscces",
         {Text("placement", "winlv3_map1")}},
        {"interstitial clicked",
         [](LogEventManager& m) { m.OnClickInterstitialAds("winlv3_map1"); },
         "show_interstitial_ads_click",
         {Text("placement", "winlv3_map1")}},
        {"rewarded asked",
         [](LogEventManager& m) { m.OnCallShowRewardedVideoAds("get_skin_lv 3_map1_5"); },
         "show_rewarded_ads",
         {Text("placement", "get_skin_lv_3_map1_5")}},
        {"rewarded displayed",
         [](LogEventManager& m) { m.OnShowedRewardedAds("use_hint_lv3_map1"); },
         "show_rewarded_ads_sucess",
         {Text("placement", "use_hint_lv3_map1")}},
        {"rewarded clicked",
         [](LogEventManager& m) { m.OnClickRewardedAds("use_hint_lv3_map1"); },
         "show_rewarded_ads_click",
         {Text("placement", "use_hint_lv3_map1")}},
        {"app-open asked",
         [](LogEventManager& m) { m.OnCallShowAOA("loading_home"); },
         "show_aoa_ads",
         {Text("placement", "loading_home")}},
        {"app-open displayed",
         [](LogEventManager& m) { m.OnShowedAOA("app_unpause"); },
         "show_aoa_ads_sucess",
         {Text("placement", "app_unpause")}},
        {"app-open clicked",
         [](LogEventManager& m) { m.OnClickAOA("app_unpause"); },
         "show_aoa_ads_click",
         {Text("placement", "app_unpause")}},
        {"interstitial closed",
         [](LogEventManager& m) { m.OnInterstitialNumReach(12, "back home lv", 4, 2); },
         "impdau_inter_passed",
         {Text("ImpdauPassed", "12"), Text("placement", "back_home_lv"), Text("level", "4"),
          Text("map", "2")}},
        {"reward earned",
         [](LogEventManager& m) { m.OnRewardedVideoNumReach(1, "Skip_3_map1", 3, 1); },
         "impdau_reward_passed",
         {Text("ImpdauPassed", "1"), Text("placement", "Skip_3_map1"), Text("level", "3"),
          Text("map", "1")}},
        {"app-open closed",
         [](LogEventManager& m) { m.OnAOANumReach(3, "loading_home", 0, 1); },
         "impdau_aoa_passed",
         {Text("ImpdauPassed", "3"), Text("placement", "loading_home"), Text("level", "0"),
          Text("map", "1")}},
        {"banner clicked", [](LogEventManager& m) { m.OnBannerClick(); }, "clickbanner", {}},
        {"revenue paid",
         [info](LogEventManager& m) { m.OnAdsRevenuePaid(info); },
         "ad_impression",
         {Text("ad_platform", "fivetowers_mediation"), Text("ad_source", "Lantern Ads"),
          Text("ad_unit_name", "interstitial-main"), Text("currency", "USD"),
          Number("value", 0.004), Text("placement", "winlv3_map1"), Text("country_code", ""),
          Text("ad_format", "INTER")}},
        // Level helpers that no game code calls, kept in the interface.
        {"level helper start",
         [](LogEventManager& m) { m.OnLevelStartLogEvent("3_map1"); },
         "level_3_map1_start",
         {}},
        {"level helper complete",
         [](LogEventManager& m) { m.OnLevelCompleteLogEvent("3_map1"); },
         "level_3_map1_complete",
         {}},
        {"item helper",
         [](LogEventManager& m) { m.OnUseItemLog("Shield", "3_map1"); },
         "use_shield_level_3_map1",
         {}},
        // Names the game passes in mixed case go out in lower case.
        {"continue from the last save",
         [](LogEventManager& m) {
             // Only the event name changes, from "continue_lastSave" to "continue_lastsave"; the
             // level value goes out as given.
             m.LogAnalyticsEvent("continue_lastSave", {Parameter("level", "3_map1")});
         },
         "continue_lastsave",
         {Text("level", "3_map1")}},
        {"first game loaded",
         [](LogEventManager& m) {
             // The flags are the words "True" and "False" as text, and the parameter names keep
             // their inner capitals although the event name loses its own.
             m.LogAnalyticsEvent("loadFirstGame",
                                 {Parameter("isLoaded", "True"), Parameter("isLoadEnemy", "False"),
                                  Parameter("isCreateEnemy", "False")});
         },
         "loadfirstgame",
         {Text("isLoaded", "True"), Text("isLoadEnemy", "False"), Text("isCreateEnemy", "False")}},
        {"skin parameter name kept as written",
         [](LogEventManager& m) {
             // "IdSkin_" has capitals and a trailing underscore, so a change that put parameter
             // names through the event name rules would show up here.
             m.LogAnalyticsEvent("shop_skin",
                                 {Parameter("level", "0_map1"), Parameter("IdSkin_", "zimzim")});
         },
         "shop_skin",
         {Text("level", "0_map1"), Text("IdSkin_", "zimzim")}},
    };
}

using AnalyticsCatalogue = ServicesTestWorld;

// Runs the rows one after another against one manager. The fetch has to complete first: until then
// events are held, and the first row would find nothing recorded.
TEST_F(AnalyticsCatalogue, EveryEventGoesOutWithItsNameParametersAndFormats) {
    auto& events = MakeLogEvents();
    MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());
    for (const auto& row : Catalogue()) {
        // Events from earlier rows stay recorded, so each row is measured by the growth of the
        // list and not by its total.
        const size_t before = analytics->Events().size();
        row.raise(events);
        // Stops the test if the row sent nothing or sent more than one event; otherwise back()
        // below could be an event of an earlier row.
        ASSERT_EQ(analytics->Events().size(), before + 1) << row.label;
        const auto& sent = analytics->Events().back();
        EXPECT_EQ(sent.name, row.sentAs) << row.label;
        // Must be fatal, because the loop below uses the expected count to index the sent
        // parameters.
        ASSERT_EQ(sent.parameters.size(), row.parameters.size()) << row.label;
        for (size_t i = 0; i < row.parameters.size(); ++i) {
            const auto& want = row.parameters[i];
            const auto& got = sent.parameters[i];
            EXPECT_EQ(got.name, want.name) << row.label << " #" << i;
            // Also fatal: std::get throws when the variant holds the other type, which would hide
            // the label of the failing row.
            ASSERT_EQ(got.IsNumber(), want.isNumber) << row.label << " " << want.name;
            if (want.isNumber) {
                EXPECT_DOUBLE_EQ(std::get<double>(got.value), want.number) << row.label;
            } else {
                EXPECT_EQ(std::get<std::string>(got.value), want.text)
                    << row.label << " " << want.name;
            }
        }
    }
}

}  // namespace
