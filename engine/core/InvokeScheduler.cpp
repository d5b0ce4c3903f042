/*
 * Keeps calls in a vector of reusable slots: running or cancelling a call marks its slot inactive,
 * and a later Add takes the first such slot. RunDue picks due calls one at a time against the
 * given time. pending_ counts the active slots, so code that flips active must adjust it too.
 */
#include "engine/core/InvokeScheduler.h"

#include <limits>

namespace engine {

void InvokeScheduler::Add(Component* owner, std::string_view name, double due, std::function<void()> call) {
    Call* slot = nullptr;
    for (auto& c : calls_)
        if (!c.active) {
            slot = &c;
            break;
        }
    // Grows only when no slot is free, so the vector is as long as the largest number of calls
    // that waited at once.
    if (!slot) slot = &calls_.emplace_back();
    slot->owner = owner;
    slot->name.assign(name);
    slot->due = due;
    slot->order = nextOrder_++;
    slot->call = std::move(call);
    slot->active = true;
    ++pending_;
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
    // No break on a match: a name added twice for one owner is cancelled twice.
    for (auto& c : calls_)
        if (c.active && c.owner == owner && c.name == name) {
            c.active = false;
            c.call = nullptr;
            --pending_;
        }
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c.active && c.owner == owner) {
            c.active = false;
            c.call = nullptr;
            --pending_;
        }
}

bool InvokeScheduler::IsPending(const Component* owner, std::string_view name) const {
    for (const auto& c : calls_)
        if (c.active && c.owner == owner && c.name == name) return true;
    return false;
}

void InvokeScheduler::RunDue(double gameTime) {
    // Repeatedly pick the earliest due call: calls are few, and a call may schedule
    // or cancel others while it runs.
    std::uint64_t ceiling = nextOrder_;  // calls scheduled from here on wait for the next frame
    for (;;) {
        std::size_t best = calls_.size();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (!c.active || c.due > gameTime || c.order >= ceiling) continue;
            // Due 2.0 with order 7 runs before due 2.0 with order 9, but after due 1.5 with order
            // 8.
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.order < calls_[best].order))
                best = i;
        }
        if (best == calls_.size()) return;
        // The call leaves its slot before it runs, because it may call Add, which can reuse this
        // slot or move the vector's storage.
        auto call = std::move(calls_[best].call);
        calls_[best].active = false;
        calls_[best].call = nullptr;
        --pending_;
        if (call) call();
    }
}

}  // namespace engine
