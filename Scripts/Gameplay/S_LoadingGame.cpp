/*
 * Runs the boot sequence as one routine: start the scene load, fill the bar to a fifth, wait for
 * the remote configuration, fill the rest, then release the new scene. The second fill reports
 * back through state_, which its tween callbacks write and the routine polls. The remote wait has
 * to come before the fill time is read, or a fetched value would arrive too late to count.
 */
#include "Scripts/Gameplay/S_LoadingGame.h"

#include <vector>

#include "API/Ads/Scripts/AdManager.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/S_SavePref.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Graphic.h"

namespace {
// The remote entry holding the seconds of the second fill.
constexpr int kTimeLoadEntry = 0;
}  // namespace

void S_LoadingGame::Start() {
    StartRoutine(Ie_Load());
}

engine::Routine S_LoadingGame::Ie_Load() {
    engine::Log("StartScene");
    S_SavePref::RunMiniMap(false);
    operation_ = engine().LoadSceneAsync(kGameScene);
    // Held back at once; otherwise the game scene could replace this one before the bar and the
    // advertisement are done.
    if (operation_) operation_->allowSceneActivation = false;

    loadingTween.Kill();
    if (fillAmount) fillAmount->fillAmount = 0.0f;
    loadingTween = engine::TweenService::Current().FloatTo(&gameObject(), FillField(), kFirstFill, kFirstFillSeconds);
    co_await loadingTween.Completion();

    co_await Ie_WaitRemote();
    timeLoad = ReadTimeLoad(timeLoad);
    StartSecondFill();
    co_await engine::WaitUntil([this] { return state_.isLoaded; });

    // loadedFirstOpen stays true only if the advertisement had started by the end of the fill. The
    // wait also ends if the manager disappears.
    if (AdManager::Ins && AdManager::Ins->ShowFirstOpen() && state_.loadedFirstOpen)
        co_await engine::WaitUntil([] { return !AdManager::Ins || AdManager::Ins->ShowedFirstOpen(); });
    co_await engine::Wait(kBeforeActivationSeconds);
    if (AdManager::Ins) AdManager::Ins->ShowBanner(false);
    if (operation_) operation_->allowSceneActivation = true;
}

engine::Routine S_LoadingGame::Ie_WaitRemote() {
    if (!RemoteConfigManager::Ins) {
        engine::LogWarning("Loading: no remote configuration; going on with the shipped values");
        // With no manager nothing will ever report, so the wait is marked as over.
        isLoadComlete = true;
        co_return;
    }
    // Real time keeps the limit running even if the game clock is slowed or paused.
    const double deadline = engine().time().realtimeSinceStartup + kRemoteWaitSeconds;
    co_await engine::WaitUntil([this, deadline] {
        return isLoadComlete || (RemoteConfigManager::Ins && RemoteConfigManager::Ins->IsFetchComplete()) ||
               engine().time().realtimeSinceStartup >= deadline;
    });
    // Tells a real report from a timeout, since the wait above ends on either.
    if (isLoadComlete || (RemoteConfigManager::Ins && RemoteConfigManager::Ins->IsFetchComplete())) co_return;
    engine::LogWarning("Loading: the remote configuration did not report within {} s; going on with the values at hand",
                       kRemoteWaitSeconds);
    isLoadComlete = true;
}

float* S_LoadingGame::FillField() {
    // The tween writes through this pointer, so a scene without a bar still gets its timing from
    // fill_.
    return fillAmount ? &fillAmount->fillAmount : &fill_;
}

void S_LoadingGame::StartSecondFill() {
    // Assumed true until the fill completes without an advertisement having started.
    state_.loadedFirstOpen = true;
    loadingTween.Kill();
    loadingTween = engine::TweenService::Current()
                       .FloatTo(&gameObject(), FillField(), 1.0f, timeLoad)
                       .WithEase(engine::Ease::InOutSine)
                       .WithUnscaledTime()
                       .OnUpdate([this] {
                           // The app-open advertisement has closed (or is switched off): no reason to
                           // hold the player any longer.
                           if (AdManager::Ins && AdManager::Ins->ShowedFirstOpen()) {
                               // Killing the tween here ends the fill early, so isLoaded must be
                               // set by hand to release Ie_Load.
                               loadingTween.Kill();
                               state_.isLoaded = true;
                           }
                       })
                       .OnComplete([this] {
                           if (AdManager::Ins) {
                               // Read before the call below changes the manager's answer;
                               // afterwards a showing that never began would look like one to wait
                               // for.
                               if (!AdManager::Ins->ShowFirstOpen()) state_.loadedFirstOpen = false;
                               // An app-open advertisement that loads from now on no longer starts.
                               AdManager::Ins->ShowFirstOpen(true);
                           }
                           state_.isLoaded = true;
                       });
}

float S_LoadingGame::ReadTimeLoad(float fallback) {
    const std::string& text = RemoteConfigManager::GetEntryData(kTimeLoadEntry);
    std::vector<int> values;
    S_SavePref::AppendIntList(text, '|', values, "remote entry 0 (loading seconds)");
    // Exactly one value of zero or more is accepted: "5" gives 5 seconds, while "5|6" or "-1"
    // keeps the fallback.
    if (values.size() != 1 || values.front() < 0) {
        engine::LogWarning("Loading: remote entry 0 \"{}\" is not a number of seconds; using {} s", text, fallback);
        return fallback;
    }
    return static_cast<float>(values.front());
}
