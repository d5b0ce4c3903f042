#pragma once
// Runs routines on the frame loop. Each started routine is an entry holding its
// chain (the routine and any routine it awaits); only the innermost one waits.
// Entries live in slots that are reused, so steady-state waiting allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    int activeCount() const { return activeCount_; }

    // Frame-loop phases. BeginFrame comes first, so that a wait begun during this
    // frame's updates is not over before the next frame.
    void BeginFrame(std::int64_t frame) { frame_ = frame; }
    void ResumePhysicsStep();
    void ResumeFrame(double gameTime, double realTime);
    void ResumeEndOfFrame();

    // Called by the waits through detail::SuspendOn.
    void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double until,
                 bool (*predicate)(void*), void* context);

    static RoutineScheduler* Current();

private:
    struct Entry {
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        WaitKind kind = WaitKind::None;
        double until = 0;
        bool (*predicate)(void*) = nullptr;
        void* context = nullptr;
        std::int64_t mark = 0;  // frame or phase serial at suspension
        bool running = false;
        bool stopRequested = false;
        bool active = false;
    };

    void Resume(std::uint32_t slot);
    void Release(std::uint32_t slot);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint32_t nextGeneration_ = 1;
    int activeCount_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t physicsSerial_ = 0;
    std::int64_t endOfFrameSerial_ = 0;
};

}  // namespace engine
