#include "AdsTestWorld.h"

#include <fmt/format.h>

#include "platform/ads/AdStandInSetup.h"

bool RecordingAdsEventLog::Has(const std::string& call) const {
    for (const auto& c : calls)
        if (c == call) return true;
    return false;
}

int RecordingAdsEventLog::Count(const std::string& prefix) const {
    int n = 0;
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test, and its bool result adds 1 or 0.
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
}

void RecordingAdsEventLog::Add(const char* name, std::string_view placement) {
    calls.push_back(fmt::format("{} {}", name, placement));
}

void RecordingAdsEventLog::Add(const char* name, int count, std::string_view placement, int level,
                               int map) {
    calls.push_back(fmt::format("{} {} {} {} {}", name, count, placement, level, map));
}

AdsTestWorld::AdsTestWorld() {
    // gtest creates a new fixture for each test, so what one test stores is not there for the
    // next.
    engine::Prefs::SetStore(&prefs);
    standIn = engine::Json::parse(R"({
        "initLatency": 0.5, "fillRate": 1, "loadLatency": 1, "displayLength": 5,
        "clickRate": 0, "earlyCloseRate": 0, "displayFailureRate": 0, "revenue": 0.01,
        "networks": ["TestNetwork"], "countryCode": "VN", "bannerRefresh": 30
    })");
}

AdManager& AdsTestWorld::Make(const std::function<void(AdManager&)>& configure) {
    engine::Json config = engine::Json::object();
    config["standIn"] = standIn;
    service = &platform::InstallAdStandIn(world.engine(), config);
    // Advertisements do not take the app away unless a test wires it back.
    service->SetFocusHandler({});
    attribution = static_cast<platform::AttributionStandIn*>(
        platform::Attribution::Install(std::make_unique<platform::AttributionStandIn>("")));

    engine::Engine& e = world.engine();
    e.BeginBatch();
    engine::Object& root = e.CreateObject("AdManager");
    ads = root.AddComponent<AdManager>();
    ads->androidSetting = policy;
    ads->androidIdSetting.MEDIATION_SDK_KEY = sdkKey;
    ads->androidIdSetting.ATTRIBUTION_APP_ID = "attribution-key";
    ads->androidIdSetting.APP_ID = "com.fivetowers.test";
    ads->androidIdSetting.BANNER_ID = "banner";
    ads->androidIdSetting.FULL_ID = "full";
    ads->androidIdSetting.REWARD_ID = "reward";
    ads->androidIdSetting.AOA_ID = "aoa";
    ads->mapPrefString = "idMap";
    ads->levelPrefString = "IdOrder";
    ads->isAutoLoadFull = true;
    ads->SetEventLog(&log);
    // Captures the fixture and not the text, so a test can change remoteValue after the manager
    // has woken.
    ads->SetRemoteTextSource([this](const std::string&) { return remoteValue; });
    // Runs last before waking, so a test can override whatever was set above.
    if (configure) configure(*ads);
    e.EndBatch();
    return *ads;
}

AdManager& AdsTestWorld::Started(const std::function<void(AdManager&)>& configure) {
    AdManager& m = Make(configure);
    // Start (0.5 s) and first load (1 s) make 1.5 s; the 0.1 s on top keeps the result from
    // hanging on a single frame.
    RealSeconds(1.6f);
    return m;
}

void AdsTestWorld::Resume(double away) {
    // No frame runs between the two calls: the absence is passed as a number, so a test need not
    // wait it out.
    lifecycle().GoToBackground();
    lifecycle().ReturnToForeground(away);
}
