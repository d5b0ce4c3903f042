// A player's first days with the game, on the real scenes headless and a preference file
// in a data directory: the first start with its tutorial, the climb of tower 1 with an
// offer taken and one turned down, a death and a revival, the win, the next tower, the
// map list and the shop, all by touches on the built screens; then the process starts
// again on the same directory and finds everything where the player left it. Every
// analytics line of both runs is one of the catalogue's events with its parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/autopilot/AutopilotRig.h"
#include "Scenes/autopilot/AutopilotTaps.h"
#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/game/GameScenes.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Menu/S_MapSelection.h"
#include "Scripts/Menu/SelectMap.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_DataShop.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/PointerEvents.h"
#include "support/TempDirectory.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kHandFinger = 4;
constexpr int kSeed = 3;
// Tower 1's climb takes about ten game minutes; its win sequence, interstitials and map
// switches a few seconds each.
constexpr double kClimbLimit = 1200.0;
constexpr double kStepLimit = 60.0;

// The catalogue: each event the game sends and the parameter lists it is sent with.
const std::map<std::string, std::vector<std::vector<std::string>>>& Catalogue() {
    static const std::map<std::string, std::vector<std::vector<std::string>>> rows = [] {
        const std::vector<std::string> placement{"placement"};
        const std::vector<std::string> impressions{"ImpdauPassed", "placement", "level", "map"};
        const std::vector<std::string> levelTime{"level", "time_played"};
        const std::vector<std::string> levelMapTime{"level", "map_id", "time_played"};
        const std::vector<std::string> skin{"level", "IdSkin_"};
        std::map<std::string, std::vector<std::vector<std::string>>> c{
            {"level_start", {levelMapTime, levelTime}},
            {"level_passed", {levelMapTime, levelTime}},
            {"level_finish", {levelTime}},
            {"level_failed", {{"level", "type_death_", "time_played"}}},
            {"booster", {{"type", "level", "time_played"}}},
            {"hint", {levelTime}},
            {"skip", {levelTime}},
            {"continue_lastsave", {{"level"}}},
            {"shop_skin", {skin}},
            {"skin_popup_cappingtime", {skin}},
            {"skin_item", {skin}},
            {"unlock_map", {{"idmap", "level", "time_played"}}},
            {"play_minigame", {levelTime}},
            {"loadfirstgame", {{"isLoaded", "isLoadEnemy", "isCreateEnemy"}}},
            {"impdau_inter_passed", {impressions}},
            {"impdau_reward_passed", {impressions}},
            {"impdau_aoa_passed", {impressions}},
            {"clickbanner", {{}}},
            {"ad_impression",
             {{"ad_platform", "ad_source", "ad_unit_name", "currency", "value", "placement", "country_code",
               "ad_format"}}},
        };
        for (const char* report : {"show_interstitial_ads", "show_interstitial_ads_suscces", "show_interstitial_ads_click",
                                   "show_rewarded_ads", "show_rewarded_ads_sucess", "show_rewarded_ads_click",
                                   "show_aoa_ads", "show_aoa_ads_sucess", "show_aoa_ads_click"})
            c[report] = {placement};
        return c;
    }();
    return rows;
}

struct Line {
    std::string event;
    std::vector<std::string> names;
    std::map<std::string, std::string> text;
};

std::vector<Line> ReadLines(const std::string& file) {
    std::vector<Line> lines;
    std::istringstream in(TempDirectory::Read(file));
    for (std::string raw; std::getline(in, raw);) {
        const std::optional<engine::Json> json = engine::ParseJson(raw, "analytics line");
        if (!json || !json->is_object()) {
            ADD_FAILURE() << "not a JSON line: " << raw;
            continue;
        }
        if (!json->contains("event")) continue;  // the service's own settings
        Line line{engine::JsonValue<std::string>(*json, "event", ""), {}, {}};
        if (json->contains("parameters"))
            for (const engine::Json& p : (*json)["parameters"]) {
                const std::string name = engine::JsonValue<std::string>(p, "name", "");
                line.names.push_back(name);
                if (p.contains("value") && p["value"].is_string()) line.text[name] = p["value"].get<std::string>();
            }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The events that are not advertising reports, one a line, for a failure's message.
std::string Story(const std::vector<Line>& lines) {
    std::string story;
    for (const Line& l : lines)
        if (l.event.rfind("show_", 0) != 0 && l.event.rfind("impdau", 0) != 0 && l.event != "ad_impression")
            story += l.event + " " + (l.text.count("level") ? l.text.at("level") : std::string()) + "\n";
    return story;
}

// One process of the game: an engine on the data directory's preference file.
class GameProcess {
public:
    GameProcess(const TempDirectory& dir, std::shared_ptr<const GameContent> content) {
        engine::EngineConfig config;
        config.seed = kSeed;
        engine_ = std::make_unique<engine::Engine>(config);
        engine_->MakeCurrent();
        // The engine's own services hold the store, as the game's process opens it.
        store_ = engine::OpenPrefStore(dir / "prefs.db");
        engine::Prefs::SetStore(store_.get());
        GameSceneOptions scenes;
        scenes.dataDirectory = dir.Path();
        scenes.content = std::move(content);
        RegisterGameScenes(*engine_, scenes);
        engine_->LoadScene(0);
    }
    ~GameProcess() {
        pilot_.reset();
        EndGameScenes();
        engine_.reset();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Frames until `done` holds, at most `seconds` of frames; each frame runs `each` first.
    bool Until(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        for (int frames = static_cast<int>(seconds * kFramesPerSecond); frames > 0; --frames) {
            if (each) each();
            if (done()) return true;
            engine_->Tick();
        }
        return done();
    }
    bool HandedOver(double seconds = kStepLimit) {
        if (!Until([] { return S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded; }, seconds)) return false;
        refs_ = engine_->FindObjectOfType<GameSceneRefs>();
        return refs_ != nullptr;
    }
    // A finger down on the button and lifted the next frame.
    void Press(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        auto& input = engine_->GetSubsystem<engine::InputSystem>();
        const engine::Vector2 at = AutopilotTaps::PointOf(*button);
        input.Finger(kHandFinger, engine::FingerAction::Down, at);
        engine_->Tick();
        input.Finger(kHandFinger, engine::FingerAction::Up, at);
        engine_->Tick();
    }
    void Press(const std::string& name) { Press(refs_->buttons.Find(name)); }
    Autopilot& Pilot(const TowerData& tower, int checkpoint) {
        pilot_ = std::make_unique<Autopilot>(*engine_, AutopilotRig::FromPlayer(refs_->player, S_GameManager::Instance()),
                                             Autopilot::LegsOf(tower));
        taps_ = std::make_unique<AutopilotTaps>(refs_->buttons);
        pilot_->taps = taps_.get();
        pilot_->Begin(checkpoint);
        return *pilot_;
    }
    AutopilotTaps& taps() { return *taps_; }
    engine::Engine& engine() { return *engine_; }
    GameSceneRefs& refs() { return *refs_; }

private:
    std::unique_ptr<engine::PrefStore> store_;
    std::unique_ptr<engine::Engine> engine_;
    GameSceneRefs* refs_ = nullptr;
    std::unique_ptr<AutopilotTaps> taps_;
    std::unique_ptr<Autopilot> pilot_;
};

int ShownCount(PopupName name) {
    const S_PopupManager* popups = S_PopupManager::Ins;
    if (!popups) return 0;
    return static_cast<int>(std::count_if(popups->history.begin(), popups->history.end(),
                                          [name](const S_PopupManager::Raised& r) { return r.shown && r.name == name; }));
}

// The first capping-time skin and every revival are taken; the rest is turned down.
void ChooseAnswers(GameProcess& game, Autopilot& pilot) {
    const S_PopupManager* popups = S_PopupManager::Ins;
    const PopupName now = popups ? popups->popupName : PopupName::none;
    const bool take = now == PopupName::revival || (now == PopupName::capping_time && ShownCount(now) == 1);
    game.taps().acceptOffers = take;
    pilot.acceptOffers = take;
}

// A dead zone where the player stands, as a trap that closes under the feet.
engine::Object& DeadZoneUnder(GameProcess& game) {
    engine::Object& zone = game.engine().CreateObject("JourneyDeadZone");
    zone.tag = S_ConstName::DeadZone;
    zone.transform().SetPosition(game.refs().player.body->transform().position());
    auto* box = zone.AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(3.0f));
    box->SetIsTrigger(true);
    return zone;
}

struct FirstRun {
    bool tutorialShown = false;
    bool controlsHiddenForIt = false;
    int deathsBefore = 0;
    int wornSkin = -1;
};

void ClimbTowerOne(GameProcess& game, const TowerData& tower, FirstRun& seen) {
    Autopilot& pilot = game.Pilot(tower, 0);
    S_TuturialUi* tutorial = S_TuturialUi::Ins;
    ASSERT_NE(tutorial, nullptr);
    const S_PlayerProcessing* player = game.refs().player.processing;
    engine::Object* zone = nullptr;
    bool revived = false;
    auto each = [&] {
        ChooseAnswers(game, pilot);
        if (tutorial->isShow) {
            seen.tutorialShown = true;
            seen.controlsHiddenForIt = !game.refs().buttons.Find("hud.zoom")->gameObject().activeSelf();
        }
        // From checkpoint 2 on a death offers the revival.
        if (!zone && !revived && S_SavePref::GetIdOrder() >= 2 && !player->isDie && game.refs().player.characterController->isGrounded())
            zone = &DeadZoneUnder(game);
        if (zone && player->isDie) {
            engine::Object::Destroy(zone);
            zone = nullptr;
            revived = true;
        }
    };
    const bool won = game.Until([] { return S_GameManager::Instance()->winScreen->activeSelf(); }, kClimbLimit, each);
    ASSERT_TRUE(won) << "stopped on leg " << pilot.leg() << " step " << pilot.step();
    EXPECT_TRUE(revived);
    EXPECT_GE(ShownCount(PopupName::shield), 1) << "the dead zone offered a shield, which was turned down";
    EXPECT_GE(ShownCount(PopupName::revival), 1);
}

}  // namespace

TEST(Journey, FirstStartTutorialClimbWithOffersDeathRevivalWinNextTowerMapsShopAndARestartKeepingItAll) {
    engine::Logger::SetStderr(false);
    TempDirectory dir;
    const std::shared_ptr<const GameContent> content = GameContent::Load();
    const TowerData& tower = *content->Tower(0);
    FirstRun seen;
    {
        GameProcess game(dir, content);
        ASSERT_TRUE(game.HandedOver());
        EXPECT_EQ(S_SavePref::GetIdLvMap(), "0_map1") << "a first start plays tower 1 from its start";
        ClimbTowerOne(game, tower, seen);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(seen.tutorialShown);
        EXPECT_TRUE(seen.controlsHiddenForIt);
        EXPECT_TRUE(S_SavePref::GetTutorial()) << "the movement tutorial was done and stored";

        // The win screen's next: tower 2 becomes current and unlocked, play resumes there.
        game.taps().pressNext = true;
        game.Press(game.taps().Due());
        ASSERT_TRUE(game.Until([] { return S_SavePref::GetIdMap() == 1 && S_GameManager::Instance()->playerAbleToMove(); },
                               kStepLimit));
        EXPECT_EQ(S_SavePref::GetDataListMapUnlocked()[1], 1);

        // Home, then the map list: the two unlocked towers first, the others locked.
        game.Press("hud.home");
        ASSERT_TRUE(game.Until([&] { return game.refs().buttons.Find("home.maps")->gameObject().activeInHierarchy(); },
                               kStepLimit));
        game.Press("home.maps");
        const auto* list = game.engine().FindObjectOfType<S_MapSelection>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->listOrder.size(), 5u);
        for (int id = 0; id < 5; ++id) {
            EXPECT_EQ(list->listOrder[static_cast<std::size_t>(id)]->idMap, id);
            EXPECT_EQ(list->listMap[static_cast<std::size_t>(id)]->lockUi->activeSelf(), id >= 2) << "map " << id;
        }
        game.Press("maps.close");

        // The shop: the won skin is worn; tapping the other owned skin wears it, and the
        // preview shows that skin's hair on its base.
        game.Press("home.shop");
        S_ShopProcess* shop = S_GameManager::Instance()->ShopProcess;
        ASSERT_TRUE(shop->IsGetDataDone());
        const int won = S_SavePref::GetIdSkin();
        EXPECT_GE(won, 2) << "the capping-time skin was taken and worn";
        seen.wornSkin = won == 1 ? 0 : 1;
        game.Press(shop->listButtonsSelectskin[static_cast<std::size_t>(seen.wornSkin)]->button);
        EXPECT_EQ(S_SavePref::GetIdSkin(), seen.wornSkin);
        for (int id = 0; id < shop->CountSkinOld(); ++id)
            EXPECT_EQ(shop->listHairs[static_cast<std::size_t>(id)]->activeInHierarchy(), id == seen.wornSkin) << "hair " << id;
        EXPECT_TRUE(shop->listBase[0]->activeSelf()) << "skins 0 and 1 wear the boy base";
        EXPECT_EQ(shop->matPlayer, shop->listText[static_cast<std::size_t>(seen.wornSkin)]);
        game.Press("shop.close");
    }
    const std::size_t firstRunLines = ReadLines(dir.File("analytics.jsonl")).size();
    const std::string skins = [&] {
        auto store = engine::OpenPrefStore(dir / "prefs.db");
        return store->GetString("DataSkin", "");
    }();

    {
        // The process again, on the same directory: tower 2, no tutorial, the same skins.
        GameProcess again(dir, content);
        ASSERT_TRUE(again.HandedOver());
        EXPECT_EQ(S_SavePref::GetIdMap(), 1);
        EXPECT_EQ(S_SavePref::GetIdLvMap(), "0_map2");
        EXPECT_EQ(S_SavePref::GetIdSkin(), seen.wornSkin);
        EXPECT_EQ(S_SavePref::GetDataSkin(), skins);
        EXPECT_EQ(S_SavePref::GetDataListMapUnlocked()[1], 1);
        again.Until([] { return false; }, 3.0);
        EXPECT_FALSE(S_TuturialUi::Ins->isShow) << "a returning player sees no tutorial";
        EXPECT_TRUE(S_TuturialUi::Ins->listUiMains.front()->activeSelf());
    }

    // Every line is a catalogue event with its parameters in order, and the journey's
    // milestones come in the order they happened.
    const std::vector<Line> lines = ReadLines(dir.File("analytics.jsonl"));
    ASSERT_FALSE(lines.empty());
    for (const Line& line : lines) {
        const auto row = Catalogue().find(line.event);
        ASSERT_NE(row, Catalogue().end()) << "not in the catalogue: " << line.event;
        EXPECT_NE(std::find(row->second.begin(), row->second.end(), line.names), row->second.end())
            << line.event << " with other parameters";
    }
    const std::pair<std::string, std::string> milestones[] = {
        {"level_start", "0_map1"}, {"level_failed", "2_map1"}, {"skip", "2_map1"}, {"skin_popup_cappingtime", ""},
        {"level_finish", "40_map1"}, {"level_start", "0_map2"},
    };
    std::size_t at = 0;
    for (const auto& [event, level] : milestones) {
        while (at < lines.size() &&
               !(lines[at].event == event && (level.empty() || (lines[at].text.count("level") && lines[at].text.at("level") == level))))
            ++at;
        ASSERT_LT(at, lines.size()) << event << " " << level << " missing or out of order in:\n" << Story(lines);
        ++at;
    }
    EXPECT_GT(at, firstRunLines) << "the second process started play on tower 2";
    const auto failed = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.event == "level_failed"; });
    EXPECT_EQ(failed->text.at("type_death_"), "deathzone");
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const Line& l) { return l.event == "booster"; }))
        << "the shield was turned down";
}
