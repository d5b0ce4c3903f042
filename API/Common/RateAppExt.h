#pragma once
// The store's in-app review: request a review flow, then show it. One
// component for the run, made on first use when the scene has none.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Routine.h"
#include "platform/review/ReviewService.h"

class RateAppExt : public engine::Component {
public:
    // The current engine's.
    static engine::InstanceSlot<RateAppExt> instance;

    // The review service client, taken when the component wakes.
    platform::ReviewService* reviewManager = nullptr;
    // A review flow is on screen.
    bool isShowingIAR = false;
    // What the last successful request handed back.
    std::optional<platform::ReviewInfo> _playReviewInfo;
    // A request succeeded and its information is held.
    bool isReviewAvailable = false;

    // The component; made on a new persistent object "(Singleton) RateAppExt" when none exists.
    static RateAppExt* Instance();
    static void FirstLoadReview();
    void RequestReviewFlow();
    void ShowInAppReview();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Ie_ShowReview();

    engine::RoutineHandle showRoutine;
    bool showPending = false;
    bool launchDone = false;
    platform::ReviewErrorCode launchCode = platform::ReviewErrorCode::NoError;
};
