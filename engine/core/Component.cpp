/*
 * Connects a component to its object and engine: routines and delayed calls are filed under the
 * component's address, which the engine also uses to drop them when the object is destroyed.
 * SetEnabled raises the enable callbacks itself. The methods that check object_ do nothing on an
 * unattached component, while transform(), engine() and lifeToken() need an attached one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
const std::shared_ptr<LifeToken>& Component::lifeToken() const { return object_->lifeToken(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so when the object wakes later, Engine::Wake reads it and raises
    // OnEnable then.
    if (!object_ || !awoken_ || !object_->activeInHierarchy()) return;
    if (enabled && !live_) {
        // Set before the callback, so an OnEnable that switches the component off again still gets
        // its OnDisable.
        live_ = true;
        OnEnable();
        object_->engine().QueueStart(*this);
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine cannot run on an object that is switched off.
    if (!object_ || !object_->activeInHierarchy() || object_->destroying()) return {};
    return object_->engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (object_) object_->engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (object_) object_->engine().routines().StopAllOf(this);
}

void Component::Invoke(std::string_view name, float seconds, std::function<void()> call) {
    if (!object_ || object_->destroying()) return;
    Engine& e = object_->engine();
    // The due time is on the scaled clock: at half time scale, 2 seconds take about 4 real ones.
    e.invokes().Add(this, name, e.time().time + seconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    if (object_) object_->engine().invokes().Cancel(this, name);
}

void Component::CancelInvoke() {
    if (object_) object_->engine().invokes().CancelAll(this);
}

bool Component::IsInvoking(std::string_view name) const {
    return object_ && object_->engine().invokes().IsPending(this, name);
}

void Component::RegisterMessage(std::string_view name, std::function<void(const MessageArg&)> handler) {
    messages_.push_back({std::string(name), std::move(handler)});
}

}  // namespace engine
