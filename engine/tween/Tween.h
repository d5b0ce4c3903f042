#pragma once
// A handle to one tween owned by the TweenService. Handles are small values: copy
// them freely, keep one in a field to kill the tween later. A handle whose tween
// has ended (completed or killed) is harmless: every call on it does nothing, and
// a later tween reusing the same slot is not reached through it.
//
//   tweens.MoveTo(transform(), goal, 0.5f)
//       .WithEase(Ease::Linear)
//       .OnComplete([this] { Arrived(); });
//
// Options are meant to be set right after creation, before the tween's first frame.
// A handle must not outlive the engine whose service made it.
#include <cstdint>
#include <functional>

#include "engine/core/InlineCallback.h"

#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Object;
class TweenService;
struct TweenSlot;
struct TweenCompletion;

class Tween {
public:
    Tween() = default;

    // Waiting out its delay, playing or paused; false once it completed or was killed.
    bool IsActive() const;
    bool IsPaused() const;

    Tween& WithEase(Ease ease);
    // Plays in all (1 by default); kInfiniteLoops (or any negative count) never ends.
    Tween& WithLoops(int plays, LoopMode mode = LoopMode::Restart);
    // Seconds before the tween starts; its start value is read when the delay is over.
    Tween& WithDelay(float seconds);
    // Runs on the unscaled clock, so time scale 0 does not hold it.
    Tween& WithUnscaledTime(bool unscaled = true);
    // The object KillTweensOf(target) reaches this tween by; its destruction kills the
    // tween. Transform tweens are reached by their transform's object as well.
    Tween& WithTarget(Object* target);
    // The end value is an offset from the start value rather than a value.
    Tween& WithRelativeEnd(bool relative = true);
    // Called after every update of the value (also the last one).
    Tween& OnUpdate(InlineCallback call);
    // Called once when the last play ends, or on Kill(true).
    Tween& OnComplete(InlineCallback call);
    Tween& SetPaused(bool paused);

    // Ends the tween where it is; with complete, jumps to its end value and calls
    // OnComplete first.
    void Kill(bool complete = false);

    // `co_await tween.Completion();` in a routine: goes on once the tween has ended,
    // completed or killed (checked with the routines' waits, once per frame).
    TweenCompletion Completion() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenService;
    Tween(TweenService* service, std::uint32_t slot, std::uint32_t generation)
        : service_(service), slot_(slot), generation_(generation) {}
    TweenSlot* Live() const;

    TweenService* service_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

struct TweenCompletion {
    Tween tween;
    bool await_ready() const { return !tween.IsActive(); }
    void await_suspend(Routine::Handle h) {
        detail::SuspendOn(h, WaitKind::Until, 0, &Check, this);
    }
    void await_resume() const noexcept {}
    static bool Check(void* self) { return !static_cast<TweenCompletion*>(self)->tween.IsActive(); }
};

inline TweenCompletion Tween::Completion() const {
    return TweenCompletion{*this};
}
// The same as `co_await tween.Completion()`.
inline TweenCompletion WaitForTween(Tween tween) {
    return TweenCompletion{tween};
}

}  // namespace engine
