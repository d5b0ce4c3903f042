/*
 * Keeps one listener list per event and calls a copy of it, so a listener removed during a call
 * still runs in that call. An action added twice runs twice, and each removal takes away one.
 */
#include "Scripts/EventDispatcher/P_EventDispatcher.h"

#include <algorithm>

void P_EventDispatcher::AddListener(P_EventID id, const P_EventAction& action) {
    if (!action) return;
    auto& listeners = events[id];
    // Listeners whose objects are gone are dropped here rather than kept forever.
    std::erase_if(listeners, [](const P_EventAction& a) { return !a.alive(); });
    listeners.push_back(action);
}

void P_EventDispatcher::RemoveListener(P_EventID id, const P_EventAction& action) {
    auto entry = events.find(id);
    if (entry == events.end()) return;
    auto& listeners = entry->second;
    // The reverse iterator must become a forward one for erase: for a match at index 2, base()
    // points at 3 and std::next brings it back to 2.
    auto last = std::find(listeners.rbegin(), listeners.rend(), action);
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
}

void P_EventDispatcher::CallEvent(P_EventID id, const std::any& param) {
    auto entry = events.find(id);
    if (entry == events.end() || entry->second.empty()) return;
    // Growing a deque at its end keeps references to the outer calls' snapshots valid.
    if (calling.size() <= depth) calling.emplace_back();
    std::vector<P_EventAction>& snapshot = calling[depth];
    snapshot.assign(entry->second.begin(), entry->second.end());
    ++depth;
    for (const P_EventAction& action : snapshot)
        if (action.alive()) action(param);
    --depth;
    snapshot.clear();
}
