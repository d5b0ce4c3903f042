#pragma once
// The game's menu and in-game controls: the handlers the buttons and panels are wired
// to (new game and continue, the revival answer, restart, home, map switches, the next
// map after a win, the map reset, the sound switches, the zoom, the transform with its
// countdown and cool-down, pause) and the 10-frame fake loading panel.
//
// Pause has several owners (popups, the pause button, tutorials); the game runs again
// only when the last of them lets go.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
class Text;
class VirtualCamera;
}  // namespace engine

class S_MenuUiGame : public engine::Component {
public:
    static constexpr int kFakeLoadingFrames = 10;

    enum class PauseHolder : std::uint8_t { Popup = 1, Menu = 2, Tutorial = 4 };

    // --- configured ---
    engine::Object* UiMove = nullptr;
    engine::Object* mapSelectUi = nullptr;
    engine::Object* settingUi = nullptr;
    engine::Object* LoadingScreen = nullptr;
    engine::Image* loadingSlider = nullptr;
    std::array<engine::RectTransform*, 2> buttonMusics{};
    std::array<engine::Image*, 2> imgButtonTurns{};
    std::array<engine::Text*, 2> imgTextButtonTurns{};
    std::array<std::string, 2> listSpriteSFX{"sfx_off", "sfx_on"};
    std::array<std::string, 2> listSpriteOnOffs{"music_off", "music_on"};
    float fovToIncrease = 2.0f;
    float lerpSpeed = 0.3f;
    int increaseAmount = 3;
    float defaultCamFOVValue = 0.0f;
    float largestValue = 0.0f;
    engine::VirtualCamera* framingTransposer = nullptr;
    engine::Button* btn_Transform = nullptr;
    engine::Image* uiButtonTransform = nullptr;
    std::array<std::string, 2> listSpriteTransforms{"transform_off", "transform_on"};
    engine::Image* fillTransform = nullptr;
    engine::Text* textTimeReloadTransform = nullptr;
    float timeReload = 20.0f;
    float timeWait = 20.0f;

    // --- state ---
    bool isPlayer = true;
    bool isReloading = false;
    bool isCanUseTransform = true;
    engine::Tween twTransform;
    // Set after the delayed start has run for the current menu entry.
    bool isStarted = false;
    // How many times the menu state asked for the delayed start this scene.
    int menuEntries = 0;

    void StartGame();
    void NewGame(engine::Object* _newGameMenu);
    void StartNewGame();
    void ClickNewGame();
    void LogEventNewGame();
    void WatchAd(bool _adAccept);
    void Restart();
    void Home();
    void ConnectMap(int idMap);
    void TurnOffMapselect();
    void SetLvUp();
    void ResetMap();
    void ShowInter();
    void ShowInterLoadGame();
    void LoadSceneAgain();
    void PlayAgain();
    void SetPause(bool _setPause);
    void HoldPause(PauseHolder holder, bool hold);
    bool IsPaused() const { return pauseHolds_ != 0; }
    void MuteMusic();
    void MuteSound();
    void ChangeCamFOV();
    void UseTransform();
    void SetInteractableBtnTransform(bool status);
    void StartTime();
    void EndTime();
    void RestartTime();
    void RestartNEndTime();
    void RateButton();
    void AudioClick();
    void ActivateMenu(engine::Object* _menuToActivate);
    void DeactivateMenu(engine::Object* _menuToDeactivate);
    void SetAcInput(bool status);
    void SetActiveUiMove();
    void FakeLoadingScreenGeneral(std::function<void()> _actionAfterLoad);
    void CheckSave() {}
    void ResetData() {}
    void OpenPauseMenu() {}
    void ClosePauseMenu() {}
    void ShowDebug() {}

protected:
    void OnDestroy() override;

private:
    engine::Routine Ie_StartGame();
    engine::Routine Ie_FakeLoading(std::function<void()> action);
    engine::Routine Ie_ConnectMap(int idMap);
    void RunConnect(int idMap);
    void ShowSwitch(int index, bool on);
    void StartCooldown();
    void ApplyTransformAllowance();
    void ShowFullWithReset(std::string placement, std::function<void(bool)> after = {});
    void ResetBoosters();
    void ResetAllAudio();
    void LogLevelStart(const std::string& mapId);
    void PlayFromMapStart();
    std::uint8_t pauseHolds_ = 0;
    float transformStart_ = 0.0f;
    engine::Tween twCooldown_;
};
