#pragma once
// Static forms of the dispatcher's operations, reaching the scene's P_EventDispatcher.
#include <any>

#include "Scripts/EventDispatcher/P_EventAction.h"
#include "Scripts/EventDispatcher/P_EventID.h"

class EventDispatcherExtension {
public:
    static void AddListener(P_EventID id, const P_EventAction& action);
    // Never makes a dispatcher: with none in the scene there is nothing to remove
    // (listeners tidy up while their scene is being torn down).
    static void RemoveListener(P_EventID id, const P_EventAction& action);
    static void CallEvent(P_EventID id, const std::any& param = {});
};
