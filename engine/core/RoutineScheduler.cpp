/*
 * Keeps a table of started coroutines and decides when each one continues. A wait reaches Suspend
 * through detail::SuspendOn, which stores the innermost coroutine and its condition in the entry;
 * the phase functions scan the table and pass due entries to Resume. Resume releases an entry once
 * its root has finished, and the slot is then reused. An entry that is executing is not destroyed
 * on the spot: stopping it sets a flag that Resume acts on when control returns.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Engine.h"

namespace engine {

RoutineScheduler* RoutineScheduler::Current() {
    Engine* e = Engine::Current();
    return e ? &e->routines() : nullptr;
}

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double until, bool (*predicate)(void*), void* context) {
    auto& p = h.promise();
    // Awaiting a routine copies scheduler and slot into the child, so a wait at any depth lands in
    // the entry of the routine that was started.
    if (p.scheduler) p.scheduler->Suspend(p.slot, h, kind, until, predicate, context);
}
double GameTime() {
    Engine* e = Engine::Current();
    return e ? e->time().time : 0.0;
}
double RealTime() {
    Engine* e = Engine::Current();
    return e ? e->time().unscaledTime : 0.0;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    // Clears what the slot's former routine left, such as its wait and its stop flag.
    e = Entry{};
    e.root = routine.Release();
    e.leaf = e.root;
    e.owner = owner;
    // A new generation makes old handles to a reused slot fail: a handle with slot 3, generation 7
    // no longer matches once slot 3 holds generation 8. Zero is skipped on wraparound because it
    // means no routine.
    e.generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    e.active = true;
    ++activeCount_;
    e.root.promise().scheduler = this;
    e.root.promise().slot = slot;
    // Built before Resume, which may release the entry or grow entries_ and leave e dangling. A
    // routine that ends without waiting returns a handle that is already not running.
    RoutineHandle handle{slot, e.generation};
    Resume(slot);
    return handle;
}

void RoutineScheduler::Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double until,
                               bool (*predicate)(void*), void* context) {
    Entry& e = entries_[slot];
    e.leaf = leaf;
    e.kind = kind;
    e.until = until;
    e.predicate = predicate;
    e.context = context;
    // The mark is taken from the counter that the matching phase compares against; a frame number
    // could not tell apart two physics steps within one frame.
    switch (kind) {
        case WaitKind::PhysicsStep: e.mark = physicsSerial_; break;
        case WaitKind::EndOfFrame: e.mark = endOfFrameSerial_; break;
        default: e.mark = frame_; break;
    }
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    {
        Entry& e = entries_[slot];
        e.kind = WaitKind::None;
        e.running = true;
        auto leaf = e.leaf;
        leaf.resume();  // may start routines and grow entries_: re-fetch below
    }
    Entry& e = entries_[slot];
    e.running = false;
    if (e.stopRequested || e.root.done()) Release(slot);
}

void RoutineScheduler::Release(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.active) return;
    // The entry is cleared and its slot freed before the frame is destroyed, because destructors
    // of the routine's locals may call back into the scheduler and must find the entry already
    // gone.
    auto root = e.root;
    e = Entry{};
    freeSlots_.push_back(slot);
    --activeCount_;
    // Destroying the root frame destroys every routine it was awaiting.
    if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = entries_[handle.slot];
    if (e.running) {
        // A routine stopping itself is still executing in its frame, so destruction waits until it
        // next suspends or ends. IsRunning reports false from this point on.
        e.stopRequested = true;
    } else {
        Release(handle.slot);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && handle.slot < entries_.size() && entries_[handle.slot].active &&
           entries_[handle.slot].generation == handle.generation && !entries_[handle.slot].stopRequested;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Release can run destructors that start routines, so the size and the entry are read again on
    // each pass.
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.active || e.owner != owner) continue;
        if (e.running) {
            e.stopRequested = true;
        } else {
            Release(i);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].active) continue;
        if (entries_[i].running) {
            entries_[i].stopRequested = true;
        } else {
            Release(i);
        }
    }
}

void RoutineScheduler::ResumePhysicsStep() {
    // Advancing the serial first separates old waits from new ones: a wait marked 4 is due at
    // serial 5, while one begun during this scan is marked 5 and stays for the next step.
    ++physicsSerial_;
    const auto count = static_cast<std::uint32_t>(entries_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.active && !e.running && e.kind == WaitKind::PhysicsStep && e.mark < physicsSerial_) Resume(i);
    }
}

void RoutineScheduler::ResumeFrame(double gameTime, double realTime) {
    const std::int64_t frame = frame_;
    // Entries appended while the scan runs lie beyond this count; a routine started into a reused
    // slot is held back by its mark instead.
    const auto count = static_cast<std::uint32_t>(entries_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.active || e.running || e.mark >= frame) continue;
        bool due = false;
        switch (e.kind) {
            case WaitKind::Frame: due = true; break;
            // The deadline is absolute: Wait(2.0f) begun at game time 10 stores 12, so a frame at
            // 11.99 passes it by and one at 12.01 resumes it.
            case WaitKind::Seconds: due = gameTime >= e.until; break;
            case WaitKind::Realtime: due = realTime >= e.until; break;
            case WaitKind::Until: due = e.predicate(e.context); break;
            // Physics-step and end-of-frame waits stay suspended here; their own phases resume
            // them.
            default: break;
        }
        if (due) Resume(i);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++endOfFrameSerial_;
    const auto count = static_cast<std::uint32_t>(entries_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.active && !e.running && e.kind == WaitKind::EndOfFrame && e.mark < endOfFrameSerial_) Resume(i);
    }
}

}  // namespace engine
