#pragma once
// Routines: C++20 coroutines that wait on the frame loop.
//
//   engine::Routine Ie_DelayDie() {
//       co_await engine::Wait(2.0f);        // game clock
//       co_await engine::NextFrame();
//       co_await Ie_Other();                // runs another routine to its end
//   }
//   StartRoutine(Ie_DelayDie());
//
// A routine started with StartRoutine runs at once up to its first wait. Waiting
// never allocates: the wait lives in the coroutine frame.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/RoutineFramePool.h"

namespace engine {

class RoutineScheduler;

struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::coroutine_handle<> parent;

        // Frames come from the pool, so starting a routine again does not allocate.
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                return parent ? parent : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game code never throws; a throw inside a routine is a programming error.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside a routine runs it to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        auto& child = handle_.promise();
        child.scheduler = awaiting.promise().scheduler;
        child.slot = awaiting.promise().slot;
        child.parent = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind : std::uint8_t { None, Frame, Seconds, Realtime, Until, EndOfFrame, PhysicsStep };

namespace detail {
// Records what the routine's chain waits for; implemented by the scheduler.
void SuspendOn(Routine::Handle h, WaitKind kind, double until, bool (*predicate)(void*), void* context);
double GameTime();
double RealTime();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, WaitKind::Frame, 0, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::SuspendOn(h, WaitKind::EndOfFrame, 0, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::SuspendOn(h, WaitKind::PhysicsStep, 0, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Seconds of game clock (scaled; stands still while time scale is 0).
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::SuspendOn(h, WaitKind::Seconds, detail::GameTime() + seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Seconds of the unscaled clock.
struct WaitRealtime {
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::SuspendOn(h, WaitKind::Realtime, detail::RealTime() + seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Until the predicate holds; checked once per frame after the updates. No wait at all
// when it already holds.
//
// The predicate must be trivially destructible (capture `this`, pointers, numbers):
// g++ 12 destroys the temporary operand of `co_await` twice, which frees anything
// the predicate owns (a captured shared_ptr, string, function) while it is still in use.
template <class Predicate>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "WaitUntil: capture this, pointers or numbers only (see the comment above)");
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    Predicate predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle h) {
        detail::SuspendOn(h, WaitKind::Until, 0, &Check, this);
    }
    void await_resume() const noexcept {}
    static bool Check(void* self) { return static_cast<WaitUntil*>(self)->predicate(); }
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Until the predicate stops holding.
template <class Predicate>
auto WaitWhile(Predicate p) {
    return WaitUntil([p]() mutable { return !p(); });
}

}  // namespace engine
