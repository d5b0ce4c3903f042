/*
 * Holds posted calls until they are due, then runs them from Pump by due time and, for equal
 * times, in posting order.
 */
#include "platform/remoteconfig/HandOverQueue.h"

#include <algorithm>

namespace platform {

void HandOverQueue::Post(double delaySeconds, std::function<void()> call) {
    if (!call) return;
    const double now = Now();
    pending.push_back({now, now + std::max(0.0, delaySeconds), nextOrder++, std::move(call)});
}

void HandOverQueue::Pump() {
    // A Pump made from inside a running call returns at once.
    if (pumping || pending.empty()) return;
    pumping = true;
    const double now = Now();
    running.clear();
    for (auto it = pending.begin(); it != pending.end();) {
        // A call posted at 2.0 with no delay waits until Now() is past 2.0, so it never runs at
        // the clock reading it was posted at.
        if (it->due <= now && it->posted < now) {
            running.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(running.begin(), running.end(), [](const Item& a, const Item& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    // Moved out first: a call may post more answers, which then wait for the next Pump.
    std::vector<Item> batch;
    batch.swap(running);
    for (auto& item : batch) item.call();
    batch.clear();
    // Gives the emptied vector's storage back for reuse.
    running.swap(batch);
    pumping = false;
}

}  // namespace platform
