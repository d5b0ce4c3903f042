#pragma once
// Lets one component announce a game-wide event by identifier and others react without
// holding references to each other (the sky changes when the player moves on).
#include <any>
#include <deque>
#include <map>
#include <vector>

#include "Scripts/EventDispatcher/P_EventAction.h"
#include "Scripts/EventDispatcher/P_EventID.h"
#include "Scripts/Pattern/S_SingletonBaby.h"

class P_EventDispatcher : public S_SingletonBaby<P_EventDispatcher> {
public:
    // Event -> its listeners in the order they were added. An entry stays once made,
    // even when its last listener is removed.
    std::map<P_EventID, std::vector<P_EventAction>> events;

    void AddListener(P_EventID id, const P_EventAction& action);
    // Removes the most recently added listener equal to `action`.
    void RemoveListener(P_EventID id, const P_EventAction& action);
    // Calls the event's listeners in order; nothing when it has none.
    void CallEvent(P_EventID id, const std::any& param = {});

private:
    // The listeners of each call in progress, by nesting depth: a listener may add or
    // remove listeners, or raise another event, while it is being called.
    std::deque<std::vector<P_EventAction>> calling;
    std::size_t depth = 0;
};
