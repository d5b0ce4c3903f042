/*
 * Puts the whole game scene together under one root object and inside one engine batch, so
 * components wake only after their references are wired. The build steps hand an Assembly along,
 * and each relies on what earlier ones left in it: the hub from the controllers, then the towers
 * and the arena, the player, and the start camera. GameSceneRefs, a component on the root, keeps
 * the parts that are needed after the build. The order of the calls in Build follows from these
 * dependencies.
 */
#include "Scenes/game/GameScene.h"

#include <sstream>

#include "Scenes/GameLayers.h"
#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/prefabs/GameplayPool.h"
#include "Scenes/prefabs/RacerPrefab.h"
#include "Scenes/game/SceneUi.h"
#include "Scenes/towers/TowerBuilder.h"
#include "Scenes/towers/TowerNavBake.h"
#include "Scenes/towers/TowerPlatformMover.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Gameplay/S_DataConfig.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PathPlayerUi.h"
#include "Scripts/UI/S_PlayerTeleUi.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "Scripts/UI/S_PlayerSettings.h"
#include "Scripts/Menu/S_MapSelection.h"
#include "Scripts/ClockCounter/P_ClockCounter.h"
#include "Scenes/ui/MenuScreens.h"
#include "Scenes/ui/PopupScreens.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/Light.h"
#include "engine/ui/Graphic.h"

namespace {

// Where a scene with no maps puts the player.
constexpr engine::Vector3 kNoMapStart{0.0f, 0.0f, 0.0f};
// The start camera looks at the current tower's start from behind and above.
constexpr engine::Vector3 kStartCameraOffset{0.0f, 6.0f, -12.0f};

// Lives only while Build runs. `content` is a plain reference, kept valid by the shared pointer
// that Build stores in `refs`.
struct Assembly {
    engine::Engine& engine;
    const GameContent& content;
    engine::Transform* root = nullptr;
    GameSceneRefs* refs = nullptr;
    S_GameManager* hub = nullptr;
    ArenaBuild arena;
};

// A map id with no tower, as when the game file could not be used, gives the origin, so the player
// and the camera still get a place.
engine::Vector3 StartOf(const GameContent& content, int mapId) {
    const TowerData* t = content.Tower(mapId);
    return t ? t->WorldPoint(t->level.startPos) : kNoMapStart;
}

void BuildControllers(Assembly& a) {
    engine::Engine& e = a.engine;
    engine::Object& managers = e.CreateObject("GameManager", a.root);
    // Made in the first step because nearly all later steps set fields on the hub.
    a.hub = managers.AddComponent<S_GameManager>();
    managers.AddComponent<S_DataConfig>();
    auto* controller = managers.AddComponent<S_GameController>();
    engine::Object& shop = e.CreateObject("ShopProcess", a.root);
    controller->shopSkin = shop.AddComponent<S_ShopProcess>();
    // The controller and the hub share one shop component, and BuildInterface passes the same one
    // to the screens.
    a.hub->ShopProcess = controller->shopSkin;
    engine::Object& light = e.CreateObject("LightMain", a.root);
    controller->LightMain = light.AddComponent<engine::Light>();
    GameplayPool::Build(e, a.root);
}

void BuildAudio(Assembly& a) {
    engine::Object& sound = a.engine.CreateObject("AudioManagerGame", a.root);
    auto* audio = sound.AddComponent<S_AudioManagerGame>();
    audio->AudioSource = sound.AddComponent<engine::AudioSource>();
    // Music has a source of its own beside the one for other sounds; the hub is given this same
    // music source.
    audio->backgroundMusic = sound.AddComponent<engine::AudioSource>();
    a.hub->backgroundMusic = audio->backgroundMusic;
    for (const engine::AudioClip* clip : a.engine.GetSubsystem<engine::Audio>().bank().Clips())
        audio->commonAudio.push_back(clip);
    // Needs the finished player, so this step comes after BuildPlayer.
    a.refs->player.WireAudio(*audio);
}

// Every tower side by side, each at its own origin. A tower the builder refuses leaves
// its map empty (its faults logged): the other maps still play.
void BuildTowers(Assembly& a) {
    for (const TowerData& tower : a.content.towers) {
        TowerIssues issues(tower.id);
        std::optional<TowerBuild> build = TowerBuilder::Build(a.engine, tower, issues, a.root);
        if (!build) {
            std::ostringstream lines;
            issues.Print(lines);
            engine::LogError("Tower {} is left out:\n{}", tower.id, lines.str());
        }
        // A refused tower still takes a slot, so an index here stays equal to the index in
        // content.towers. If the second of three is refused, the third remains at 2; without the
        // empty entry BuildMapControllers would pair it with the wrong data.
        a.refs->towers.push_back(build ? std::move(*build) : TowerBuild{});
    }
    // One arena serves all towers: it is built from the game data, outside the loop.
    a.arena = TowerBuilder::BuildArena(a.engine, a.content.game, a.root);
    // Before the batch ends, so the police agents wake on a mesh.
    TowerNavBake::Bake(a.engine, a.content.towers, a.refs->navBake);
}

void BuildPlayer(Assembly& a) {
    PlayerPrefabOptions options;
    // The saved map decides where the player stands, and BuildCameras reads the same value, so the
    // two agree.
    options.position = StartOf(a.content, S_SavePref::GetIdMap());
    options.mainScene = a.root;
    a.refs->player = PlayerPrefab::Build(a.engine, options);
    a.refs->player.WireHub(*a.hub);
    a.refs->player.body->AddComponent<S_SetOrder>();
}

void BuildCameras(Assembly& a) {
    engine::Object& start = a.engine.CreateObject("CameraStart", a.root);
    // A start at (0, 0, 50) puts the camera at (0, 6, 38).
    start.transform().SetPosition(StartOf(a.content, S_SavePref::GetIdMap()) + kStartCameraOffset);
    start.AddComponent<engine::Camera>();
    a.hub->cameraGames[0] = &start;
    // Kept in the refs as well because the loading overlay picks it up from there.
    a.refs->cameraStart = &start;
}

// The game flow's level table and the map controller's maps, racers and names.
void BuildMapControllers(Assembly& a) {
    engine::Object& o = a.engine.CreateObject("MapController", a.root);
    auto* flow = o.AddComponent<S_MapManager>();
    for (std::size_t m = 0; m < a.content.towers.size(); ++m) {
        const TowerData& t = a.content.towers[m];
        const TowerBuild& b = a.refs->towers[m];
        // A refused tower has no built map, so its level entry is made straight from the file's
        // data; the table keeps one entry per map either way.
        flow->levelDataInfo.push_back(b.map ? b.levelData
                                            : S_LevelData{t.mapId, t.WorldPoint(t.level.startPos), t.level.maxMapYValue});
    }
    flow->_player = a.refs->player.booster;
    a.hub->mapMana = flow;

    auto* maps = o.AddComponent<S_MapController>();
    // The map of a refused tower is null but is added all the same, to keep list positions in step
    // with the towers.
    for (const TowerBuild& b : a.refs->towers) maps->listMap.push_back(b.map);
    maps->miniGame = a.arena.miniGame;
    maps->listMiniGame = a.arena.variants;
    maps->posTeleMinigame = a.arena.posTeleMinigame;
    maps->MaxAiActivity = a.content.game.MaxAiActivity;
    maps->dataName = S_BotDatabaseBabyN::LoadShipped();
    // Racers are made from this template later; the scene itself places none here.
    maps->enemyTemplate = RacerPrefab::Template();
}

// The panel is returned switched off, so whoever receives it has to show it.
engine::Object& Panel(Assembly& a, const char* name, engine::Transform& parent) {
    engine::Object& o = SceneUi::FullRect(a.engine, name, parent);
    o.SetActive(false);
    return o;
}

void BuildInterface(Assembly& a) {
    engine::Engine& e = a.engine;
    engine::Object& canvas = SceneUi::Canvas(e, "MenuCanvas");
    canvas.transform().SetParent(a.root);
    auto* menu = canvas.AddComponent<S_MenuUiGame>();
    a.hub->menuManager = menu;
    a.hub->uiMission = &Panel(a, "UiMission", canvas.transform());
    auto* popups = canvas.AddComponent<S_PopupManager>();
    a.hub->teleUi = canvas.AddComponent<S_PlayerTeleUi>();
    engine::Object& caption = SceneUi::FullRect(e, "PathPlayerUi", canvas.transform());
    // The player was built in an earlier step; its caption can be made only now that there is a
    // canvas to hold it.
    a.refs->player.processing->PathPlayerUi = caption.AddComponent<S_PathPlayerUi>();

    // The screens set the hub's and the menu's panels (HUD, win, revival, loading, map list).
    engine::Object& parts = e.CreateObject("InterfaceParts", a.root);
    // Gathers what the screens are wired to. Every field is set before MenuScreens::Build is
    // called, and the shop and the player come from earlier steps.
    MenuScreenParts screen;
    screen.hub = a.hub;
    screen.menu = menu;
    screen.popups = popups;
    screen.shop = a.hub->ShopProcess;
    screen.settings = parts.AddComponent<S_PlayerSettings>();
    screen.caption = a.refs->player.processing->PathPlayerUi;
    screen.clock = parts.AddComponent<P_ClockCounter>();
    screen.tutorial = parts.AddComponent<S_TuturialUi>();
    screen.player = &a.refs->player;
    // The hub and the screens must share one clock, so the component just made is stored in both.
    a.hub->clockCounter = screen.clock;
    // Menu and popup screens are given the same `buttons`, which the autopilot's taps are later
    // made from.
    MenuScreens::Build(e, screen, a.refs->buttons);
    PopupScreens::Build(e, *popups, a.refs->buttons);
}

void BuildLoadingOverlay(Assembly& a) {
    engine::Engine& e = a.engine;
    engine::Object& canvas = SceneUi::Canvas(e, "LoadingCanvas");
    canvas.transform().SetParent(a.root);
    auto* overlay = canvas.AddComponent<S_LoadingUi>();
    overlay->img = &SceneUi::Picture(e, "LoadingBar", "loading_bar", canvas.transform(), true);
    // The touch pad belongs to the player and the start camera to BuildCameras, so both must exist
    // before the overlay is built.
    overlay->UiInput = a.refs->player.touchPad;
    // Hangs directly under the root, not under the loading canvas.
    overlay->shoppopup = &Panel(a, "ShopPopup", *a.root);
    overlay->cameraStart = a.refs->cameraStart;
}

}  // namespace

GameSceneRefs& GameScene::Build(engine::Engine& engine, std::shared_ptr<const GameContent> content) {
    // Layers are defined before the first object is made.
    GameLayers::Define();
    engine.BeginBatch();
    engine::Object& root = engine.CreateObject(S_ConstName::MainScene);
    // Takes the reference before `content` is moved from below. Moving the shared pointer leaves
    // the object where it is, so the reference stays good.
    Assembly a{engine, *content, nullptr, nullptr, nullptr, {}};
    a.root = &root.transform();
    a.refs = root.AddComponent<GameSceneRefs>();
    a.refs->content = std::move(content);
    BuildControllers(a);
    BuildTowers(a);
    BuildPlayer(a);
    BuildAudio(a);
    BuildCameras(a);
    BuildInterface(a);
    BuildLoadingOverlay(a);
    // Last: waking, it switches the saved map on and prepares it.
    BuildMapControllers(a);
    // Ending the batch lets the components wake, so anything they read on waking has to be set
    // above this line.
    engine.EndBatch();
    // The refs belong to the root object, so the reference is good only while the scene exists.
    return *a.refs;
}
