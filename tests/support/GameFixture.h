#pragma once
// A small game scene around the real player prefab: the hub wired, the game flow
// controller with one level entry per map, the map controller with two short maps side
// by side, the loading overlay, the shop data, and the stand-ins for the popups, menu,
// caption and teleport fade. Optionally the analytics and remote-configuration managers
// on in-memory stand-ins.
//
// Each map (map id m stands at x = m * kMapSpacing) has flat ground 40 wide and 200 long
// with its start at z = 0, `checkpoints` "CheckPoint" volumes every kCheckPointGap along
// +Z (each with its marker; the volume's transform is its respawn point), the goal
// ("lineGoal", then "Goal", with a "WinEnemy" volume) beyond the last checkpoint, a
// "DeadZone" under the whole map, `zones` spawn zones (at z = 5, 45, ...) each with one
// steering trigger and one movement order, and an "ActionMap" teleport whose
// destination stands at z = 150. Map 0 also has a mini-game entry beside its start.
//
// The player is driven as a person drives it: a thumb on the movement pad and taps on
// the controls, through the engine's input.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/PlayerPrefab.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestWorld.h"
#include "support/PlayerHands.h"
#include "support/PopupHand.h"

namespace engine {
class Button;
}
namespace platform {
class AnalyticsStandIn;
}
class LogEventManager;
class RemoteConfigManager;
class S_ActionGame;
class S_AiController;
class S_GameController;
class S_GameManager;
class S_LoadingUi;
class S_MapController;
class S_MapData;
class S_MapFirst;
class S_MapManager;
class S_MenuUiGame;
class S_PathPlayerUi;
class S_PlayerTeleUi;
class S_PointCheck;
class S_PointCheckOrder;
class S_PointManager;
class S_PopupManager;
class S_ShopProcess;
class TelePlayer;

namespace game {

struct GameFixtureOptions {
    // Saved before the scene wakes.
    int savedMap = 0;
    int savedCheckPoint = 0;
    // Checkpoint volumes per map.
    int checkpoints = 4;
    // Spawn zones per map, every kZoneGap along +Z from z = 5.
    int zones = 2;
    // The map data sits on the map root, where the root looks for it (false: a broken
    // map whose preparation never starts).
    bool mapDataOnRoot = true;
    // The enemy template is given to the map controller (false: no racers at all).
    bool withEnemies = true;
    // The analytics and remote-configuration managers on in-memory stand-ins.
    bool withServices = true;
    // The overlay and the flow controller are built but the frames are not run.
    bool runToHandOver = true;
    std::uint64_t seed = 12345;
};

class GameFixture {
public:
    static constexpr float kMapSpacing = 1000.0f;
    static constexpr float kCheckPointGap = 20.0f;
    static constexpr float kGroundLength = 200.0f;
    static constexpr float kGroundWidth = 40.0f;
    static constexpr float kTeleTargetZ = 150.0f;
    static constexpr float kZoneFirstZ = 5.0f;
    static constexpr float kZoneGap = 40.0f;
    static constexpr int kMapCount = 2;
    // Enough frames for the scene's start, the level load and the hand-over.
    static constexpr int kHandOverBudget = 60 * 12;

    struct Map {
        engine::Object* root = nullptr;
        S_MapFirst* first = nullptr;
        S_MapData* data = nullptr;
        std::vector<engine::Object*> volumes;  // "CheckPoint" volumes, in order
        std::vector<S_PointCheckOrder*> markers;
        std::vector<S_PointManager*> zones;
        std::vector<S_PointCheck*> steering;
        engine::Object* lineGoal = nullptr;
        engine::Object* goal = nullptr;
        engine::Object* winEnemy = nullptr;
        engine::Object* deadZone = nullptr;
        S_ActionGame* action = nullptr;
        engine::Transform* teleTarget = nullptr;
        TelePlayer* miniGameEntry = nullptr;
        engine::Vector3 start{0.0f};
    };

    explicit GameFixture(GameFixtureOptions options = {});
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    GameFixtureOptions options;

private:
    struct Services {
        ~Services();
    } services_;

public:
    engine::testing::TestWorld world;
    engine::Engine& engine = world.engine();
    engine::InputSystem& input = engine.GetSubsystem<engine::InputSystem>();
    PlayerHands hands{world, input};

    PlayerPrefab player;
    S_GameManager* hub = nullptr;
    S_MapManager* mapManager = nullptr;
    S_MapController* mapController = nullptr;
    S_GameController* gameController = nullptr;
    S_LoadingUi* loading = nullptr;
    S_PopupManager* popups = nullptr;
    // Answers the popups as a person declining every offer (see PopupHand).
    PopupHand* popupHand = nullptr;
    S_MenuUiGame* menu = nullptr;
    S_PathPlayerUi* pathUi = nullptr;
    S_PlayerTeleUi* teleUi = nullptr;
    S_ShopProcess* shop = nullptr;
    std::array<Map, kMapCount> maps{};
    engine::Object* miniGame = nullptr;
    engine::Transform* miniGameLanding = nullptr;
    engine::Object* uiMission = nullptr;
    engine::Object* uiMove = nullptr;
    engine::Object* loadingScreen = nullptr;
    engine::Object* winScreen = nullptr;
    engine::Object* startCamera = nullptr;
    engine::Object* playCamera = nullptr;
    // The markers' looks, shared by every marker.
    std::shared_ptr<engine::Material> unreachedLook() const { return unreached_; }
    std::shared_ptr<engine::Material> reachedLook() const { return reached_; }
    // With withServices.
    platform::AnalyticsStandIn* analytics = nullptr;
    RemoteConfigManager* remoteConfig = nullptr;
    LogEventManager* logEvents = nullptr;

    // --- running ---
    // Frames until the loading overlay has handed over to play.
    bool UntilHandOver(int budget = kHandOverBudget);
    template <class P>
    bool Until(P predicate, int budget = 600) {
        return world.FramesUntil(predicate, budget);
    }

    // --- the player's hands ---
    // Thumb down on the movement pad, pushed toward a unit direction of the pad
    // ((0, 1) runs away from the camera); held until released.
    void Stick(engine::Vector2 direction);
    void ReleaseStick();
    void Tap(const engine::Button* control);

    // --- reading ---
    engine::Vector3 Feet() const;
    Map& CurrentMap();
    // Where checkpoint id c of map m respawns the player (c = 0: the map's start).
    engine::Vector3 RespawnPoint(int mapId, int checkPoint) const;
    // Names of the analytics events sent so far.
    std::vector<std::string> EventNames() const;
    // The text of a parameter of the last event `name`, or empty.
    std::string EventParameter(const std::string& name, const std::string& parameter) const;
    // Racers of the pool that stand active in the scene.
    int ActiveRacers() const;

private:
    std::shared_ptr<engine::Material> unreached_ = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> reached_ = std::make_shared<engine::Material>();

    void BuildServices();
    void BuildMaps(engine::Transform* scene);
    void BuildMap(int mapId, engine::Transform* scene);
    void BuildGoal(Map& map, engine::Transform* parent, float z);
    void BuildZones(Map& map, engine::Transform* parent);
    void BuildMiniGame(engine::Transform* scene);
    void BuildFlow();
    void BuildInterface();
    engine::Object& Box(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                        engine::Transform* parent, bool trigger = false, int layer = 0);
};

}  // namespace game
