/*
 * Runs the store review in two steps: RequestReviewFlow obtains the review information through a
 * callback, and the routine Ie_ShowReview waits for it, launches the review and then requests
 * information for the next time. Callbacks and routine meet only in member flags, which the
 * routine polls with WaitUntil. The callbacks reach the component through an engine::Ref and give
 * up when it yields null.
 */
#include "API/Common/RateAppExt.h"

#include "API/Common/StaticClass.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"

engine::InstanceSlot<RateAppExt> RateAppExt::instance;

RateAppExt* RateAppExt::Instance() {
    // Tried in order: the registered component, one in the scene that has not registered yet, and
    // last a new object. The result is null when there is no current engine, so callers test it.
    if (instance) return instance;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    if (auto* found = e->FindObjectOfType<RateAppExt>()) return found;
    engine::Object& object = e->CreateObject("(Singleton) RateAppExt");
    engine::Object::DontDestroyOnLoad(&object);
    return object.AddComponent<RateAppExt>();
}

// Fetches the review information ahead of time, so a later ShowInAppReview can find it ready.
void RateAppExt::FirstLoadReview() {
    if (RateAppExt* ext = Instance()) ext->RequestReviewFlow();
}

void RateAppExt::Awake() {
    // The first component to wake keeps the slot; a later one leaves it alone, which is why
    // OnDestroy compares before clearing.
    if (!instance) instance = this;
    reviewManager = platform::ReviewService::Current();
}

void RateAppExt::OnDisable() {
    // Switching the object off ends the show routine; a later call starts afresh.
    showPending = false;
    // Has to be cleared along with showPending: ShowInAppReview returns at once while either is
    // set, and the ended routine no longer resets them.
    isShowingIAR = false;
}

void RateAppExt::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RateAppExt::Update() {
    // Developers show the review from the keyboard.
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) ShowInAppReview();
}

void RateAppExt::RequestReviewFlow() {
    if (!reviewManager) {
        engine::LogError("Request review fail: no review service");
        return;
    }
    engine::Ref<RateAppExt> self(this);
    reviewManager->RequestReviewFlow(
        [self](platform::ReviewErrorCode code, std::optional<platform::ReviewInfo> info) {
            RateAppExt* ext = self.get();
            if (!ext) return;
            // Both conditions are needed, so that isReviewAvailable is raised only together with
            // stored information.
            if (code != platform::ReviewErrorCode::NoError || !info) {
                ext->isReviewAvailable = false;
                engine::LogError("Request review fail {}", platform::ReviewErrorCodeName(code));
                return;
            }
            ext->_playReviewInfo = info;
            ext->isReviewAvailable = true;
            engine::Log("Request successfull");
        });
}

void RateAppExt::ShowInAppReview() {
    if (isShowingIAR) return;
    // Stands before the showPending test on purpose of effect: a repeated call while the routine
    // still waits sends a new request, which can free the routine after an earlier request failed.
    if (!_playReviewInfo) RequestReviewFlow();
    // One show at a time: a second call while the first waits for its review
    // information would otherwise launch the review twice.
    if (showPending) return;
    showPending = true;
    showRoutine = StartRoutine(Ie_ShowReview());
}

engine::Routine RateAppExt::Ie_ShowReview() {
    co_await engine::WaitUntil([this] { return isReviewAvailable; });
    isShowingIAR = true;
    // Reset before the launch, so that a callback arriving while LaunchReviewFlow is still running
    // is not overwritten.
    launchDone = false;
    launchCode = platform::ReviewErrorCode::NoError;
    if (reviewManager && _playReviewInfo) {
        engine::Ref<RateAppExt> self(this);
        reviewManager->LaunchReviewFlow(*_playReviewInfo, [self](platform::ReviewErrorCode code) {
            if (RateAppExt* ext = self.get()) {
                ext->launchCode = code;
                ext->launchDone = true;
            }
        });
    } else {
        // No callback will come on this path, so the result is filled in here; otherwise the wait
        // below would not end.
        launchCode = platform::ReviewErrorCode::ErrorUnknown;
        launchDone = true;
    }
    co_await engine::WaitUntil([this] { return launchDone; });
    // The information is used up whether the launch succeeded or not. It is cleared before the new
    // request, whose callback may set both members again.
    _playReviewInfo.reset();
    isReviewAvailable = false;
    RequestReviewFlow();
    isShowingIAR = false;
    showPending = false;
    if (launchCode != platform::ReviewErrorCode::NoError) {
        engine::LogError("Fail to show review: {}", platform::ReviewErrorCodeName(launchCode));
        co_return;
    }
    engine::Log("Show review success full");
    engine::Prefs::SetInt(StaticClass::RATE, 1);
}
