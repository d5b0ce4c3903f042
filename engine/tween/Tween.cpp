/*
 * Turns calls on a handle into changes to the service's slot. Each call looks the slot up again
 * through Live and holds no pointer afterwards, so a null result simply skips the change and the
 * chain goes on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenService.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

TweenSlot* Tween::Live() const {
    return service_ ? service_->Find(*this) : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPaused() const {
    const TweenSlot* s = Live();
    return s && s->paused;
}

Tween& Tween::WithEase(Ease ease) {
    if (TweenSlot* s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::WithLoops(int plays, LoopMode mode) {
    if (TweenSlot* s = Live()) {
        // Negative counts become kInfiniteLoops, and 0 is raised to 1.
        s->plays = plays < 0 ? kInfiniteLoops : std::max(1, plays);
        s->loopMode = mode;
    }
    return *this;
}

Tween& Tween::WithDelay(float seconds) {
    // Ignored once the tween has started; negative seconds count as no delay.
    if (TweenSlot* s = Live(); s && !s->started) s->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::WithUnscaledTime(bool unscaled) {
    if (TweenSlot* s = Live()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::WithTarget(Object* target) {
    if (TweenSlot* s = Live()) s->target = target;
    return *this;
}

Tween& Tween::WithRelativeEnd(bool relative) {
    // Also fixed at the start, unlike ease and loops, which can change mid-play.
    if (TweenSlot* s = Live(); s && !s->started) s->relative = relative;
    return *this;
}

Tween& Tween::OnUpdate(InlineCallback call) {
    if (TweenSlot* s = Live()) s->onUpdate = std::move(call);
    return *this;
}

Tween& Tween::OnComplete(InlineCallback call) {
    if (TweenSlot* s = Live()) s->onComplete = std::move(call);
    return *this;
}

Tween& Tween::SetPaused(bool paused) {
    if (TweenSlot* s = Live()) s->paused = paused;
    return *this;
}

void Tween::Kill(bool complete) {
    // The handle itself is passed on, so finding the slot is left to the service.
    if (service_) service_->Kill(*this, complete);
}

}  // namespace engine
