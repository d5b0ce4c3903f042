#pragma once
// The boot scene's loader: loads the game scene in the background with its activation
// held back, fills the bar, waits for the remote configuration (at most
// kRemoteWaitSeconds of real time), lets the first app-open advertisement play, and then
// lets the game scene replace the boot scene.
#include <memory>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
struct AsyncOperation;
}  // namespace engine

class S_LoadingGame : public engine::Component {
public:
    engine::Image* fillAmount = nullptr;
    // Seconds of the second part of the fill; remote entry 0 replaces it.
    float timeLoad = 3.0f;
    engine::Tween loadingTween;
    // Releases the wait for the remote configuration; the bound below sets it.
    bool isLoadComlete = false;

    static constexpr int kGameScene = 1;
    static constexpr float kFirstFill = 0.2f;
    static constexpr float kFirstFillSeconds = 1.0f;
    static constexpr float kDefaultTimeLoad = 3.0f;
    // The remote configuration may never report (a failed dependency check): the boot
    // goes on with the shipped values after this much real time.
    static constexpr float kRemoteWaitSeconds = 10.0f;
    static constexpr float kBeforeActivationSeconds = 0.5f;

    // The scene load this loader holds back (null before it started).
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return operation_; }

protected:
    void Start() override;

private:
    // Shared with the tween callbacks.
    struct LoadState {
        bool isLoaded = false;
        bool loadedFirstOpen = false;
    };

    engine::Routine Ie_Load();
    engine::Routine Ie_WaitRemote();
    void StartSecondFill();
    float* FillField();
    static float ReadTimeLoad(float fallback);

    std::shared_ptr<engine::AsyncOperation> operation_;
    LoadState state_;
    // Stands in for the bar when the scene gives none.
    float fill_ = 0.0f;
};
