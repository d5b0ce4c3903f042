/*
 * Builds a small playable game in code and gives tests the means to drive it and read its state.
 * The constructor stores the saved progress, then creates the interface, maps, mini-game, player
 * and flow objects in one batch, where later steps use pointers left by earlier ones. Each map's
 * record keeps the parts built for it; the flow step hands them to the controllers, and tests read
 * them back. Frames then run until the loading overlay reports that it is done, unless the options
 * leave that to the test.
 */
#include "support/GameFixture.h"

#include <algorithm>

#include "API/LogEvent/Scripts/LogEventManager.h"
#include "Scenes/prefabs/RacerPrefab.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scenes/GameLayers.h"
#include "Scenes/ServiceSetup.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Enemy/S_PointCheck.h"
#include "Scripts/Enemy/S_PointManager.h"
#include "Scripts/Game/S_GameController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Gameplay/S_ActionGame.h"
#include "Scripts/Gameplay/S_MapData.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PathPlayerUi.h"
#include "Scripts/UI/S_PlayerTeleUi.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Graphic.h"
#include "platform/analytics/AnalyticsStandIn.h"
#include "platform/analytics/AnalyticsStandInSetup.h"
#include "platform/remoteconfig/RemoteConfigStandInSetup.h"

using engine::Vector2;
using engine::Vector3;

namespace game {

namespace {
constexpr float kCheckPointHeight = 4.0f;
constexpr float kCheckPointDepth = 2.0f;
// Depth of the dead zone's centre. Its box is 2 units thick, so a falling player meets its top at
// y = -14.
constexpr float kDeadZoneDepth = 15.0f;
// From the last checkpoint to the goal line. With no checkpoints the line lies 10 units from the
// start.
constexpr float kGoalAfterLast = 10.0f;
constexpr float kZoneSide = -5.0f;
constexpr float kActionZ = 50.0f;
constexpr Vector3 kMiniGameAt{500.0f, 0.0f, 0.0f};
constexpr int kMiniGameVariants = 3;

}  // namespace

GameFixture::Services::~Services() {
    ServiceSetup::UninstallStandIns();
}

GameFixture::GameFixture(GameFixtureOptions opts)
    : options(opts), world(engine::testing::TestWorldOptions{1.0f / 60.0f, opts.seed, true}) {
    GameLayers::Define();
    // Saved progress is in place before the first object is created, so whatever reads it while
    // starting up finds the values from the options.
    S_SavePref::SetIdMap(options.savedMap);
    S_SavePref::SetIdOrder(options.savedCheckPoint);
    if (options.withServices) BuildServices();

    engine.BeginBatch();
    engine::Object& scene = engine.CreateObject(S_ConstName::MainScene);
    hub = S_GameManager::Instance();
    BuildInterface();
    BuildMaps(&scene.transform());
    BuildMiniGame(&scene.transform());

    PlayerPrefabOptions playerOptions;
    // The player is built at the start of map 0, whichever map is saved; reaching the saved place
    // is left to the game's own flow.
    playerOptions.position = maps[0].start;
    playerOptions.mainScene = &scene.transform();
    player = PlayerPrefab::Build(engine, playerOptions);
    player.WireHub(*hub);  // the player's camera is the play camera
    // Read after WireHub, which fills this slot. Slot 0 already holds the start camera from
    // BuildInterface.
    playCamera = hub->cameraGames[1];
    player.processing->PathPlayerUi = pathUi;

    BuildFlow();
    engine.EndBatch();
    if (options.runToHandOver) UntilHandOver();
}

GameFixture::~GameFixture() = default;

void GameFixture::BuildServices() {
    analytics = &platform::InstallAnalyticsStandIn("");
    platform::RemoteConfigStandInSettings remote;
    remote.latency = 0.1;  // no source: the fetch fails and the shipped values stay
    platform::InstallRemoteConfigStandIn(engine, remote);
    engine.BeginBatch();
    remoteConfig = engine.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    remoteConfig->canInitServices = [] { return true; };
    logEvents = engine.CreateObject("LogEventManager").AddComponent<LogEventManager>();
    engine.EndBatch();
}

void GameFixture::BuildInterface() {
    // Screens made here are bare objects with a name and an active flag, which is enough to tell
    // which of them is shown.
    auto make = [this](const char* name, bool active) {
        engine::Object& o = engine.CreateObject(name);
        o.SetActive(active);
        return &o;
    };
    popups = engine.CreateObject("PopupManager").AddComponent<S_PopupManager>();
    popupHand = popups->gameObject().AddComponent<PopupHand>();
    popupHand->popups = popups;
    menu = engine.CreateObject("MenuUiGame").AddComponent<S_MenuUiGame>();
    uiMove = make("UiMove", false);
    menu->UiMove = uiMove;
    pathUi = engine.CreateObject("PathPlayerUi").AddComponent<S_PathPlayerUi>();
    teleUi = engine.CreateObject("PlayerTeleUi").AddComponent<S_PlayerTeleUi>();
    shop = engine.CreateObject("Shop").AddComponent<S_ShopProcess>();
    shop->listSkins = {"skin0", "skin1", "skin2"};
    gameController = S_GameController::Instance();
    gameController->shopSkin = shop;

    loadingScreen = make("LoadingScreen", false);
    winScreen = make("WinScreen", false);
    uiMission = make("UiMission", false);
    startCamera = make("CameraStartGame", true);
    hub->menuManager = menu;
    hub->teleUi = teleUi;
    hub->ShopProcess = shop;
    hub->LoadingScreen = loadingScreen;
    hub->winScreen = winScreen;
    hub->winMiniGameScreen = make("WinMiniGameScreen", false);
    hub->adMenu = make("AdMenu", false);
    hub->uiMission = uiMission;
    hub->cameraGames[0] = startCamera;
}

void GameFixture::BuildMaps(engine::Transform* scene) {
    for (int m = 0; m < kMapCount; ++m) BuildMap(m, scene);
}

// Maps lie side by side along x, map m starting at m times kMapSpacing, and each course runs along
// +z from its start.
void GameFixture::BuildMap(int mapId, engine::Transform* scene) {
    Map& map = maps[static_cast<std::size_t>(mapId)];
    const float x = static_cast<float>(mapId) * kMapSpacing;
    map.start = Vector3(x, 0.0f, 0.0f);
    map.root = &engine.CreateObject("Map" + std::to_string(mapId), scene);
    map.first = map.root->AddComponent<S_MapFirst>();
    engine::Transform* parent = &map.root->transform();
    // With mapDataOnRoot off the data sits on a child, so a lookup on the root itself does not
    // find it. map.data points at it in both cases.
    map.data = options.mapDataOnRoot ? map.root->AddComponent<S_MapData>()
                                     : engine.CreateObject("MisplacedData", parent).AddComponent<S_MapData>();

    // The box is 1 thick and centred at y = -0.5, so its upper face is at y = 0. Along z it
    // reaches from -10 to kGroundLength - 10, which leaves 10 units of ground behind the start.
    Box("Ground", Vector3(x, -0.5f, kGroundLength / 2.0f - 10.0f), Vector3(kGroundWidth, 1.0f, kGroundLength), parent,
        false, GameLayers::Ground);
    // Much wider and longer than the ground, from half a ground length before z = 0 to one and a
    // half after it, so a player who leaves the ground sideways still falls into it.
    map.deadZone = &Box(S_ConstName::DeadZone, Vector3(x, -kDeadZoneDepth, kGroundLength / 2.0f),
                        Vector3(kGroundWidth * 8.0f, 2.0f, kGroundLength * 2.0f), parent, true);
    map.deadZone->tag = S_ConstName::DeadZone;

    for (int i = 0; i < options.checkpoints; ++i) {
        engine::Object& volume = Box("CheckPoint" + std::to_string(i), Vector3(x, 0.0f, kCheckPointGap * (i + 1)),
                                     Vector3(kGroundWidth, kCheckPointHeight, kCheckPointDepth), parent, true);
        // The object stays at ground level and the collider is raised by half its height, so the
        // volume spans y = 0 to 4 while its position can serve directly as a respawn point.
        volume.GetComponent<engine::BoxCollider>()->SetCenter(Vector3(0.0f, kCheckPointHeight / 2.0f, 0.0f));
        volume.tag = S_ConstName::CheckPoint;
        auto* marker = volume.AddComponent<S_PointCheckOrder>();
        engine::Object& flag = engine.CreateObject("Flag", &volume.transform());
        marker->renderCheckPoint = flag.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube);
        marker->listMaterials = {unreached_, reached_};
        marker->renderCheckPoint->SetSharedMaterial(unreached_);
        map.volumes.push_back(&volume);
        map.markers.push_back(marker);
        // Markers and positions are added together, so an index means the same checkpoint in both
        // lists and in map.volumes.
        map.data->listTransformOrders.push_back(marker);
        map.data->ListCheckPoints.push_back(&volume.transform());
    }
    BuildGoal(map, parent, kCheckPointGap * static_cast<float>(options.checkpoints) + kGoalAfterLast);
    BuildZones(map, parent);

    engine::Object& action = Box("ActionMap", Vector3(x, 1.0f, kActionZ), Vector3(kGroundWidth, 2.0f, 1.0f), parent, true);
    action.tag = S_ConstName::ActionMap;
    map.action = action.AddComponent<S_ActionGame>();
    map.action->ActionMap = ActionMap::Tele;
    map.action->Data = 0;
    engine::Object& target = engine.CreateObject("TeleTarget", parent);
    target.transform().SetPosition(Vector3(x, 0.0f, kTeleTargetZ));
    // Turned 90 degrees about y, away from the course's +z, so a heading taken over from the
    // target can be told from an unchanged one.
    target.transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    map.teleTarget = &target.transform();
    map.first->targetTeles.push_back(map.teleTarget);
}

// Sets three volumes in a row, each 1 deep: the line at z, the goal at z + 5 and the enemies' box
// at z + 8. The gaps mean a runner meets them one after another. This has to run before
// BuildZones, whose move orders point at the goal.
void GameFixture::BuildGoal(Map& map, engine::Transform* parent, float z) {
    const float x = map.start.x;
    map.lineGoal = &Box("LineGoal", Vector3(x, 1.0f, z), Vector3(kGroundWidth, 2.0f, 1.0f), parent, true);
    map.lineGoal->tag = "lineGoal";
    map.goal = &Box("Goal", Vector3(x, 1.0f, z + 5.0f), Vector3(kGroundWidth, 2.0f, 1.0f), parent, true);
    map.goal->tag = "Goal";
    map.winEnemy = &Box("WinEnemy", Vector3(x, 1.0f, z + 8.0f), Vector3(kGroundWidth, 2.0f, 1.0f), parent, true);
    map.winEnemy->tag = S_ConstName::WinEnemy;
    map.data->posGoal = &map.goal->transform();
}

// Gives each zone one order, to move to the goal, and a steering volume further on that carries
// the same order. Zones stand to one side of the course, kZoneGap apart.
void GameFixture::BuildZones(Map& map, engine::Transform* parent) {
    for (int i = 0; i < options.zones; ++i) {
        const float z = kZoneFirstZ + kZoneGap * static_cast<float>(i);
        engine::Object& zone = engine.CreateObject("Zone" + std::to_string(i), parent);
        zone.transform().SetPosition(Vector3(map.start.x + kZoneSide, 0.0f, z));
        auto* manager = zone.AddComponent<S_PointManager>();
        manager->idPoint = i;
        MC_InforPoin order;
        order.stateMove = stateMove::ToMove;
        order.target = &map.goal->transform();
        manager->InforPoins.push_back(order);

        // Ten units past its zone and across the full width of the course. As a child of the zone
        // it stays off until the zone is switched on.
        engine::Object& steer = Box("Steering", Vector3(map.start.x, 1.0f, z + 10.0f),
                                    Vector3(kGroundWidth, 2.0f, 1.0f), &zone.transform(), true);
        auto* check = steer.AddComponent<S_PointCheck>();
        check->InforPoins.push_back(order);
        manager->points.push_back(check);
        map.steering.push_back(check);
        map.zones.push_back(manager);
        map.data->listPointMangers.push_back(manager);
        // Spawn zones wait, switched off, until the map is prepared.
        zone.SetActive(false);
    }
}

// Builds a separate floor with a landing point and empty variants, all switched off, and the entry
// to it beside the start of map 0. The maps must exist already.
void GameFixture::BuildMiniGame(engine::Transform* scene) {
    miniGame = &engine.CreateObject("MiniGame", scene);
    Box("MiniGameGround", kMiniGameAt + Vector3(0.0f, -0.5f, 0.0f), Vector3(kGroundWidth, 1.0f, kGroundWidth),
        &miniGame->transform(), false, GameLayers::Ground);
    engine::Object& landing = engine.CreateObject("MiniGameLanding", &miniGame->transform());
    landing.transform().SetPosition(kMiniGameAt);
    miniGameLanding = &landing.transform();
    // BuildFlow collects the variants by this name prefix, so both places have to change together.
    for (int i = 0; i < kMiniGameVariants; ++i)
        engine.CreateObject("MiniGameVariant" + std::to_string(i), &miniGame->transform()).SetActive(false);
    miniGame->SetActive(false);

    Map& first = maps[0];
    engine::Object& entry = Box("MiniGameEntry", first.start + Vector3(12.0f, 1.0f, 10.0f), Vector3(4.0f, 2.0f, 4.0f),
                                &first.root->transform(), true);
    first.miniGameEntry = entry.AddComponent<TelePlayer>();
    engine::Object& back = engine.CreateObject("MiniGameReturn", &first.root->transform());
    // The entry's box covers z = 8 to 12 from the map's start. The return point is at z = 4, so
    // coming back does not put the player inside the entry again.
    back.transform().SetPosition(first.start + Vector3(12.0f, 0.0f, 4.0f));
    first.miniGameEntry->posStart = &back.transform();
}

// Comes last because it connects what the other steps made: the maps, the mini-game and its
// landing, the player's booster and the hub.
void GameFixture::BuildFlow() {
    engine::Object& controllerObject = engine.CreateObject("MapController");
    mapController = controllerObject.AddComponent<S_MapController>();
    for (Map& map : maps) mapController->listMap.push_back(map.first);
    // The game's own racer, standing where its zone puts it.
    if (options.withEnemies) mapController->enemyTemplate = RacerPrefab::Template(RacerOptions{true});
    mapController->dataName = S_BotDatabaseBabyN::LoadShipped();
    mapController->miniGame = &miniGame->transform();
    for (engine::Transform* child : miniGame->transform().children())
        if (child->gameObject().name.rfind("MiniGameVariant", 0) == 0) mapController->listMiniGame.push_back(&child->gameObject());
    mapController->posTeleMinigame = miniGameLanding;

    engine::Object& flow = engine.CreateObject("MapManager");
    mapManager = flow.AddComponent<S_MapManager>();
    // Entries follow the same order as listMap above, so position m in either list belongs to map
    // m.
    for (int m = 0; m < kMapCount; ++m)
        mapManager->levelDataInfo.push_back({m, maps[static_cast<std::size_t>(m)].start, 0.0f});
    mapManager->_player = player.booster;
    hub->mapMana = mapManager;

    engine::Object& overlay = engine.CreateObject("LoadingUi");
    loading = overlay.AddComponent<S_LoadingUi>();
    loading->img = overlay.AddComponent<engine::Image>();
    // The camera, input and shop objects held by the overlay start switched off, so finding one
    // active later means it was switched on during the run.
    loading->cameraStart = &engine.CreateObject("CameraStart", &overlay.transform());
    loading->cameraStart->SetActive(false);
    loading->UiInput = &engine.CreateObject("UiInput");
    loading->UiInput->SetActive(false);
    loading->shoppopup = &engine.CreateObject("ShopPopup");
    loading->shoppopup->SetActive(false);
}

// The size goes to the collider and not to the transform's scale, so children such as a
// checkpoint's flag or a zone's parts are not stretched.
engine::Object& GameFixture::Box(const std::string& name, Vector3 center, Vector3 size, engine::Transform* parent,
                                 bool trigger, int layer) {
    engine::Object& o = engine.CreateObject(name, parent);
    o.transform().SetPosition(center);
    o.SetLayer(layer);
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

// Returns false if the budget of frames runs out first. The constructor ignores the result, so a
// test that depends on the hand-over should check it by calling this itself. The null test covers
// a call before the overlay is built.
bool GameFixture::UntilHandOver(int budget) {
    return world.FramesUntil([this] { return loading && loading->isLoaded; }, budget);
}

void GameFixture::Stick(Vector2 direction) {
    hands.Stick(direction);
}

void GameFixture::ReleaseStick() {
    hands.ReleaseStick();
}

void GameFixture::Tap(const engine::Button* control) {
    hands.Tap(control);
}

Vector3 GameFixture::Feet() const {
    return player.body->transform().position();
}

// A saved id outside the range is brought to the nearest map: -1 gives map 0, and kMapCount gives
// the last one.
GameFixture::Map& GameFixture::CurrentMap() {
    return maps[static_cast<std::size_t>(std::clamp(S_SavePref::GetIdMap(), 0, kMapCount - 1))];
}

// Checkpoints count from 1 here, and 0 or less means the map's start. Numbers past the end give
// the last one: with 3 volumes, checkpoint 5 becomes min(5, 3) - 1 = index 2.
Vector3 GameFixture::RespawnPoint(int mapId, int checkPoint) const {
    const Map& map = maps[static_cast<std::size_t>(mapId)];
    if (checkPoint <= 0) return map.start;
    const auto index = static_cast<std::size_t>(std::min(checkPoint, static_cast<int>(map.volumes.size())) - 1);
    return map.volumes[index]->transform().position();
}

std::vector<std::string> GameFixture::EventNames() const {
    std::vector<std::string> names;
    if (!analytics) return names;
    for (const auto& event : analytics->Events()) names.push_back(event.name);
    return names;
}

std::string GameFixture::EventParameter(const std::string& name, const std::string& parameter) const {
    if (!analytics) return {};
    const auto& events = analytics->Events();
    // Goes from the newest event back and stops at the first with this name. If that one lacks the
    // parameter, or holds a number in it, the answer is empty; older events of the same name are
    // not consulted.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->name != name) continue;
        for (const auto& p : it->parameters)
            if (p.name == parameter && !p.IsNumber()) return std::get<std::string>(p.value);
        return {};
    }
    return {};
}

// Counts racers by their own active flag, skipping null entries, and gives 0 while there is no map
// controller.
int GameFixture::ActiveRacers() const {
    if (!mapController) return 0;
    return static_cast<int>(std::count_if(mapController->aiControllers.begin(), mapController->aiControllers.end(),
                                          [](const S_AiController* ai) { return ai && ai->gameObject().activeSelf(); }));
}

}  // namespace game
