/*
 * Forwards each call to the scene's dispatcher and drops it silently when the lookup returns null.
 * Adding and raising go through Instance, while removal uses FindInstance, which leaves an absent
 * dispatcher absent.
 */
#include "Scripts/EventDispatcher/EventDispatcherExtension.h"

#include "Scripts/EventDispatcher/P_EventDispatcher.h"

void EventDispatcherExtension::AddListener(P_EventID id, const P_EventAction& action) {
    if (P_EventDispatcher* d = P_EventDispatcher::Instance()) d->AddListener(id, action);
}

void EventDispatcherExtension::RemoveListener(P_EventID id, const P_EventAction& action) {
    if (P_EventDispatcher* d = P_EventDispatcher::FindInstance()) d->RemoveListener(id, action);
}

void EventDispatcherExtension::CallEvent(P_EventID id, const std::any& param) {
    if (P_EventDispatcher* d = P_EventDispatcher::Instance()) d->CallEvent(id, param);
}
