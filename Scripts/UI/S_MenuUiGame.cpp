/*
 * Carries out the button and panel actions by reaching the other systems through the game hub and
 * their shared instances. Map changes go through RunConnect, which hides the player, raises the
 * loading overlay and turns the map; Ie_ConnectMap brings the player back once the enemies exist.
 * Ads answer through callbacks that first check whether the menu is still alive. The transform
 * uses two tweens in turn, a countdown and a cool-down, governed by isPlayer and isReloading.
 * Pause is a set of bits, and the game runs only while it is empty.
 */
#include "Scripts/UI/S_MenuUiGame.h"

#include <cmath>

#include <fmt/format.h>

#include "API/Ads/Scripts/AdManager.h"
#include "API/Common/StaticClass.h"
#include "API/LogEvent/Scripts/LogEventManager.h"
#include "Scripts/ClockCounter/P_ClockCounter.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace {

// These index the parallel two-entry switch arrays, so the buttons, images and texts must be wired
// with sound effects first and music second.
constexpr int kSfxSwitch = 0;
constexpr int kMusicSwitch = 1;

// Precondition: the game manager exists, since the pointer is dereferenced without a check. Its
// members may still be null and are tested by the callers.
S_GameManager& Hub() {
    return *S_GameManager::Instance();
}

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

void Log(std::string_view name, std::vector<Parameter> list) {
    if (LogEventManager* log = LogEventManager::Ins) log->LogAnalyticsEvent(name, std::move(list));
}

}  // namespace

void S_MenuUiGame::OnDestroy() {
    // The callbacks of both tweens capture this, so they must not run once the menu is gone.
    auto& tweens = engine::TweenService::Current();
    tweens.Kill(twTransform);
    tweens.Kill(twCooldown_);
}

// --- start and new game --------------------------------------------------------------------

void S_MenuUiGame::StartGame() {
    ++menuEntries;
    StartRoutine(Ie_StartGame());
}

engine::Routine S_MenuUiGame::Ie_StartGame() {
    // The menu can be entered before the overlay has handed over. A missing overlay counts as not
    // loaded, so it keeps this waiting too.
    co_await engine::WaitUntil([] { return S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded; });
    S_GameManager& hub = Hub();
    if (hub.mapMana) {
        const engine::Vector3 p = hub.mapMana->OnGetLastLocation();
        const engine::Vector3 start = hub.mapMana->currentLevel().startPos;
        // The run counts as fresh only if no checkpoint is saved and the last location equals the
        // level's start exactly. Any other location leaves the saved progress alone.
        if (engine::Prefs::GetInt(S_ConstName::CheckPoint, 0) <= 0 && p.x == start.x && p.y == start.y &&
            p.z == start.z) {
            engine::Prefs::SetInt(S_ConstName::CheckPoint, -1);
            S_SavePref::SetAllIdCheckPoint(0);
        }
    }
    framingTransposer = hub.virtualCamera;
    if (framingTransposer) {
        // The zoom range is measured from the camera's distance at this moment. With the default 3
        // steps of 2, a distance of 10 gives a largestValue of 16.
        defaultCamFOVValue = framingTransposer->cameraDistance;
        largestValue = defaultCamFOVValue + fovToIncrease * static_cast<float>(increaseAmount);
    }
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) {
        ShowSwitch(kMusicSwitch, audio->RunMusic());
        ShowSwitch(kSfxSwitch, audio->RunSfx());
    }
    isStarted = true;
}

void S_MenuUiGame::NewGame(engine::Object* _newGameMenu) {
    // Both 0 and the -1 written by a new game mean that no checkpoint is saved. Only a value above
    // 0 opens the given menu instead of starting at once.
    if (engine::Prefs::GetInt(S_ConstName::CheckPoint, 0) <= 0) {
        StartNewGame();
        return;
    }
    SetActive(_newGameMenu, true);
}

void S_MenuUiGame::StartNewGame() {
    engine::Prefs::SetInt(S_ConstName::CheckPoint, -1);
    S_SavePref::SetIdOrder(0);
    PlayFromMapStart();
    // The reported map id counts from one: a saved id of 0 is sent as "1".
    LogLevelStart(fmt::format("{}", S_SavePref::GetIdMap() + 1));
}

// Differs from StartNewGame in how the checkpoint is cleared and in the map id it reports.
void S_MenuUiGame::ClickNewGame() {
    engine::Prefs::SetInt(S_ConstName::CheckPoint, -1);
    S_SavePref::SetAllIdCheckPoint(0);
    PlayFromMapStart();
    LogLevelStart(S_SavePref::GetIdMapEvent());
}

void S_MenuUiGame::PlayFromMapStart() {
    // Both callers clear the saved checkpoint before this, so the map is not set up against the
    // old progress.
    if (S_MapManager* flow = Hub().mapMana) flow->SetupMapGamePlay(false, false);
    StartTime();
    if (S_PlayerProcessing* player = Hub().playerBehaviour) player->currentCheckpointString.clear();
    S_SavePref::SetTimePlay();
}

void S_MenuUiGame::LogEventNewGame() {
    S_SavePref::SetTimePlay();
    LogLevelStart(fmt::format("{}", S_SavePref::GetIdMap() + 1));
}

// The "level" of a new game is the fixed text of the first level.
void S_MenuUiGame::LogLevelStart(const std::string& mapId) {
    engine::Log("StartLevel 0");
    Log("level_start", {{"level", "0_map1"}, {"map_id", mapId}, {"time_played", "0"}});
}

// --- revival, restart, home ----------------------------------------------------------------

void S_MenuUiGame::WatchAd(bool _adAccept) {
    // Accepting closes the ad menu, takes one off amountOfAdWatched and puts the player back;
    // declining resets the map. Either way only the Popup hold is released, so time stays stopped
    // if the pause menu or a tutorial still holds it.
    S_GameManager& hub = Hub();
    if (_adAccept) {
        DeactivateMenu(hub.adMenu);
        --hub.amountOfAdWatched;
        if (S_PlayerProcessing* player = hub.playerBehaviour) {
            player->OnSetLatestLocation(0, true, true, false);
            player->detectHeight = true;
            player->currentCheckpointString.clear();
        }
        if (hub.playerThidPersonCamController) hub.playerThidPersonCamController->SetCamPos();
    } else if (hub.mapMana) {
        hub.mapMana->OnResetMap(false);
    }
    SetPause(false);
}

void S_MenuUiGame::Restart() {
    if (S_MapManager* flow = Hub().mapMana) flow->OnRestart();
}

void S_MenuUiGame::Home() {
    // The level is fetched only after the fake loading panel has been shown and hidden again.
    FakeLoadingScreenGeneral([] {
        if (S_MapManager* flow = Hub().mapMana) flow->OnGetLevel();
    });
}

void S_MenuUiGame::PlayAgain() {
    S_SavePref::SetIdOrder(0);
}

void S_MenuUiGame::LoadSceneAgain() {
    engine().LoadScene(engine().activeScene().name());
}

// --- maps ----------------------------------------------------------------------------------

void S_MenuUiGame::ResetBoosters() {
    if (S_BoosterPlayer* booster = Hub().boosterPlayer) booster->ResetShield();
}

void S_MenuUiGame::ResetAllAudio() {
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) audio->ResetAllAudio();
}

void S_MenuUiGame::ConnectMap(int idMap) {
    // Choosing the current map just closes the selection, an unlocked map is switched to at once,
    // and a locked one needs a rewarded ad first. Without an ad manager a locked map does nothing
    // and the selection stays open.
    S_MapController* maps = S_MapController::Ins;
    if (!maps) return;
    if (idMap == maps->currentMap) {
        TurnOffMapselect();
        return;
    }
    if (maps->CheckUnlocked(idMap)) {
        ResetBoosters();
        SetActive(mapSelectUi, false);
        RunConnect(idMap);
        return;
    }
    AdManager* ads = AdManager::Ins;
    if (!ads) return;
    ads->ShowRewardedVideo("unlock_map_" + S_SavePref::GetIdLvMap(),
                           [this, life = std::weak_ptr(lifeToken()), idMap](bool earned) {
                               // The life token is tested first because the answer may come after
                               // the menu is destroyed, when this no longer points to anything. An
                               // ad that ends without the reward leaves the selection open and the
                               // map unchanged.
                               if (life.expired() || !earned) return;
                               ResetBoosters();
                               SetActive(mapSelectUi, false);
                               RunConnect(idMap);
                               ResetAllAudio();
                               Log("unlock_map", {{"idmap", fmt::format("{}", S_SavePref::GetIdMap() + 1)},
                                                  {"level", S_SavePref::GetIdLvMap()},
                                                  {"time_played", S_PlayerProcessing::TimePlayed()}});
                           });
}

void S_MenuUiGame::RunConnect(int idMap) {
    S_GameManager& hub = Hub();
    // The order matters: the player is stopped and hidden before the map changes under it, and the
    // overlay goes up before TurnMap. The routine that brings the player back starts last. SetLvUp
    // passes -1 instead of a map id when going on to the next map.
    hub.SetPlayerAbleToMove(false);
    if (hub.playerBehaviour) hub.playerBehaviour->gameObject().SetActive(false);
    if (S_LoadingUi::Ins) S_LoadingUi::Ins->LoadMap();
    if (S_MapController::Ins) S_MapController::Ins->TurnMap(idMap, true);
    StartRoutine(Ie_ConnectMap(idMap));
}

engine::Routine S_MenuUiGame::Ie_ConnectMap(int) {
    // The player stays inactive until the enemies are created. There is no time limit here, but a
    // missing map controller ends the wait at once.
    co_await engine::WaitUntil([] { return !S_MapController::Ins || S_MapController::Ins->isCreateEnemy; });
    // The saved checkpoint is set on the map before the player is activated and placed.
    if (S_MapController::Ins) S_MapController::Ins->SetOnCheckPoint(S_SavePref::GetIdOrder());
    S_GameManager& hub = Hub();
    if (S_PlayerProcessing* player = hub.playerBehaviour) {
        player->gameObject().SetActive(true);
        player->OnSetLatestLocation(0, false, true, false);
    }
}

void S_MenuUiGame::TurnOffMapselect() {
    SetActive(mapSelectUi, false);
    if (S_MapController::Ins) S_MapController::Ins->SetOnCheckPoint(S_SavePref::GetIdOrder());
    if (S_LoadingUi::Ins) S_LoadingUi::Ins->TurnOffLoading();
}

void S_MenuUiGame::SetLvUp() {
    S_MapController* maps = S_MapController::Ins;
    if (!maps) return;
    // A win inside the mini game only takes the player out of it: no level-up, no interstitial and
    // no map change.
    if (maps->isInMiniGame) {
        maps->RemovePlayerInMiniGame();
        return;
    }
    // The level-up comes before the ad request, so it does not depend on the ad's answer.
    maps->LevelUpMap();
    // The next map follows whether or not an interstitial showed.
    ShowFullWithReset("winlv" + S_SavePref::GetIdLvMap(), [this](bool) {
        ResetBoosters();
        RunConnect(-1);
    });
}

void S_MenuUiGame::ResetMap() {
    SetActive(settingUi, false);
    // The saved order goes to 0 before LoadCheckPoint and the player's move, so neither runs
    // against the old progress. The reset is complete before the ad is requested, and the ad's
    // answer touches nothing but the audio.
    S_SavePref::SetIdOrder(0);
    if (S_MapController::Ins) S_MapController::Ins->LoadCheckPoint();
    ResetBoosters();
    if (S_PlayerProcessing* player = Hub().playerBehaviour) player->OnSetLatestLocation(0, false, true, false);
    ShowFullWithReset("reset_map" + S_SavePref::GetIdLvMap());
}

void S_MenuUiGame::ShowInter() {
    ShowFullWithReset("back_home_lv" + S_SavePref::GetIdLvMap());
}

void S_MenuUiGame::ShowInterLoadGame() {
    LoadSceneAgain();
    ShowFullWithReset("win_Game_lv" + S_SavePref::GetIdLvMap());
}

// The answer can come after the scene reloaded: a destroyed menu is not called back.
void S_MenuUiGame::ShowFullWithReset(std::string placement, std::function<void(bool)> after) {
    auto done = [this, life = std::weak_ptr(lifeToken()), after = std::move(after)](bool shown) {
        if (life.expired()) return;
        // The audio is reset only if an ad was really shown, and before the follow-up step runs.
        if (shown) ResetAllAudio();
        if (after) after(shown);
    };
    // Without an ad manager the answer is given inside this call with shown false, so a chained
    // step such as the next map still happens. Callers must therefore be ready for it to run
    // before this method returns.
    AdManager* ads = AdManager::Ins;
    if (!ads) {
        done(false);
        return;
    }
    ads->ShowFull(std::move(placement), std::move(done));
}

// --- pause ---------------------------------------------------------------------------------

void S_MenuUiGame::SetPause(bool _setPause) {
    if (_setPause) engine::Log("Pause");
    HoldPause(PauseHolder::Popup, _setPause);
}

void S_MenuUiGame::HoldPause(PauseHolder holder, bool hold) {
    // Each holder owns one bit, so holding twice counts once and releasing a hold never taken
    // changes nothing. For example, Popup (1) and Tutorial (4) give 5; releasing Popup leaves 4
    // and time stays at 0; releasing Tutorial gives 0 and the time scale returns to 1.
    const auto bit = static_cast<std::uint8_t>(holder);
    pauseHolds_ = hold ? static_cast<std::uint8_t>(pauseHolds_ | bit) : static_cast<std::uint8_t>(pauseHolds_ & ~bit);
    engine::Time::SetTimeScale(pauseHolds_ ? 0.0f : 1.0f);
}

// --- sound switches ------------------------------------------------------------------------

void S_MenuUiGame::ShowSwitch(int index, bool on) {
    // The index must be 0 or 1. Each sprite pair stores the off picture first, so the flag picks
    // entry 0 or 1.
    const auto i = static_cast<std::size_t>(index);
    const auto& sprites = index == kSfxSwitch ? listSpriteSFX : listSpriteOnOffs;
    if (imgButtonTurns[i]) imgButtonTurns[i]->sprite = sprites[on ? 1 : 0];
    if (imgTextButtonTurns[i]) imgTextButtonTurns[i]->text = on ? "ON" : "OFF";
    if (buttonMusics[i]) buttonMusics[i]->anchoredPosition = engine::Vector2(0.0f, 0.0f);
}

void S_MenuUiGame::MuteMusic() {
    // The value returned by SetMusic is what gets drawn, so the switch follows the audio manager
    // and no second copy of the state is kept here.
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) ShowSwitch(kMusicSwitch, audio->SetMusic());
    AudioClick();
}

void S_MenuUiGame::MuteSound() {
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) ShowSwitch(kSfxSwitch, audio->SetSfx());
    AudioClick();
}

// --- zoom ----------------------------------------------------------------------------------

void S_MenuUiGame::ChangeCamFOV() {
    if (framingTransposer) {
        const float current = framingTransposer->cameraDistance;
        // Each tap adds one step until largestValue is reached, and the next tap returns to the
        // default. With a default distance of 10 and finished tweens the taps give 12, 14, 16 and
        // then 10 again.
        const float to = current < largestValue ? current + fovToIncrease : defaultCamFOVValue;
        engine::TweenService::Current()
            .FloatTo(&gameObject(), &framingTransposer->cameraDistance, to, lerpSpeed)
            .WithEase(engine::Ease::Linear);
    }
    AudioClick();
}

// --- transform -----------------------------------------------------------------------------

void S_MenuUiGame::UseTransform() {
    // One button works both ways: a tap transforms the player and starts the countdown, and a
    // second tap ends the transform early. Both that and running out of time lead to the
    // cool-down, during which taps are ignored. isPlayer is false while transformed.
    if (isReloading) return;
    isPlayer = !isPlayer;
    auto& tweens = engine::TweenService::Current();
    if (!isPlayer) {
        SetActive(textTimeReloadTransform ? &textTimeReloadTransform->gameObject() : nullptr, true);
        if (textTimeReloadTransform) textTimeReloadTransform->text = fmt::format("{}", timeReload);
        transformStart_ = engine::Time::time();
        if (fillTransform) {
            SetActive(&fillTransform->gameObject(), true);
            fillTransform->SetFillAmount(1.0f);
        }
        // The fill drops linearly so that it shows the share of time left: 5 s into the default 20
        // s it stands at 0.75.
        twTransform = tweens
                          .FloatFromTo(&gameObject(), 1.0f, 0.0f, timeReload,
                                       [this](float v) {
                                           if (fillTransform) fillTransform->SetFillAmount(v);
                                       })
                          .WithEase(engine::Ease::Linear)
                          .OnUpdate([this] {
                              // Rounding the elapsed time down makes the number change once a
                              // second: after 3.7 s of 20 s, 3 is taken off and 17 is shown.
                              const float elapsed = std::floor(engine::Time::time() - transformStart_);
                              if (textTimeReloadTransform)
                                  textTimeReloadTransform->text = fmt::format("{}", timeReload - elapsed);
                          })
                          .OnComplete([this] {
                              // Nobody tapped in time, so the change back is done here, including
                              // the sprite and the player's form that a tap would handle at the
                              // end of UseTransform.
                              isPlayer = true;
                              if (S_PlayerProcessing* player = Hub().playerBehaviour) player->SetTransform(false);
                              StartCooldown();
                              if (uiButtonTransform) uiButtonTransform->sprite = listSpriteTransforms[0];
                              twTransform = {};
                              // The tutorial is marked done the first time a transform runs its
                              // full time; ending one early with a tap does not get here.
                              if (!S_SavePref::GetTutorialTransform()) {
                                  if (S_TuturialUi::Ins) S_TuturialUi::Ins->TurnOffTransformTutorial();
                                  S_SavePref::SetTutorialTransform(1);
                              }
                          });
    } else {
        // Left running, the countdown would complete later and start a second cool-down.
        tweens.Kill(twTransform);
        twTransform = {};
        StartCooldown();
    }
    if (uiButtonTransform) uiButtonTransform->sprite = listSpriteTransforms[isPlayer ? 0 : 1];
    // SetTransform takes the transformed state, which is the opposite of isPlayer.
    if (S_PlayerProcessing* player = Hub().playerBehaviour) player->SetTransform(!isPlayer);
}

void S_MenuUiGame::StartCooldown() {
    // Blocks UseTransform until the tween below completes. The countdown's fill image is reused,
    // so it is refilled to 1 first, while the number is hidden.
    isReloading = true;
    if (textTimeReloadTransform) textTimeReloadTransform->gameObject().SetActive(false);
    if (fillTransform) {
        fillTransform->SetFillAmount(1.0f);
        fillTransform->gameObject().SetActive(true);
    }
    twCooldown_ = engine::TweenService::Current()
                      .FloatFromTo(&gameObject(), 1.0f, 0.0f, timeWait,
                                   [this](float v) {
                                       if (fillTransform) fillTransform->SetFillAmount(v);
                                   })
                      .WithEase(engine::Ease::Linear)
                      .OnComplete([this] {
                          isReloading = false;
                          if (fillTransform) fillTransform->gameObject().SetActive(false);
                          // Brings the button up to date with a permission that changed while the
                          // player was transformed.
                          ApplyTransformAllowance();
                      });
}

void S_MenuUiGame::SetInteractableBtnTransform(bool status) {
    isCanUseTransform = status;
    ApplyTransformAllowance();
}

void S_MenuUiGame::ApplyTransformAllowance() {
    // While transformed the button is left as it is, so withdrawing the permission does not block
    // the way back. The wish stays in isCanUseTransform and is applied when the cool-down ends.
    if (btn_Transform && isPlayer) btn_Transform->interactable = isCanUseTransform;
}

// --- clock ---------------------------------------------------------------------------------

void S_MenuUiGame::StartTime() {
    if (P_ClockCounter* clock = Hub().clockCounter) clock->SetEnabled(true);
}

void S_MenuUiGame::EndTime() {
    if (P_ClockCounter* clock = Hub().clockCounter) clock->SetEnabled(false);
}

void S_MenuUiGame::RestartTime() {
    if (P_ClockCounter* clock = Hub().clockCounter) clock->Restart();
}

void S_MenuUiGame::RestartNEndTime() {
    // The clock is disabled last, so it ends up stopped whatever Restart does to its running
    // state.
    RestartTime();
    EndTime();
}

// --- panels --------------------------------------------------------------------------------

void S_MenuUiGame::RateButton() {
    StaticClass::RateApp();
}

void S_MenuUiGame::AudioClick() {
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) audio->PlayOneShotInDictionary("popupscreen");
}

void S_MenuUiGame::ActivateMenu(engine::Object* _menuToActivate) {
    AudioClick();
    SetActive(_menuToActivate, true);
}

void S_MenuUiGame::DeactivateMenu(engine::Object* _menuToDeactivate) {
    AudioClick();
    SetActive(_menuToDeactivate, false);
}

void S_MenuUiGame::SetAcInput(bool status) {
    SetActive(UiMove, status);
}

void S_MenuUiGame::SetActiveUiMove() {
    // Only hides the controls; SetAcInput(true) brings them back.
    SetActive(UiMove, false);
}

void S_MenuUiGame::FakeLoadingScreenGeneral(std::function<void()> _actionAfterLoad) {
    StartRoutine(Ie_FakeLoading(std::move(_actionAfterLoad)));
}

// The action is taken by value so that the routine owns it across the frames, after the caller has
// returned.
engine::Routine S_MenuUiGame::Ie_FakeLoading(std::function<void()> action) {
    // This is the hub's panel, not the LoadingScreen member of this class.
    engine::Object* panel = Hub().LoadingScreen;
    SetActive(panel, true);
    // The wait counts frames, not seconds, so its length follows the frame rate: 10 frames are
    // about 0.17 s at 60 frames per second.
    for (int i = 0; i < kFakeLoadingFrames; ++i) co_await engine::NextFrame();
    SetActive(panel, false);
    if (action) action();
}
