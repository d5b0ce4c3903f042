/*
 * Drives the active state of an object tree and the component callbacks that follow from it.
 * SetActive and a change of parent both end in RefreshActiveInHierarchy, which calls
 * ApplyActivation only when the effective state differs; that in turn walks down to the children.
 * Callbacks may change the same object while this runs, so state is set before a callback and
 * checked again after it.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

Object::Object(Engine& engine, Scene* scene, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), scene_(scene), transform_(*this) {}

// Holders of the shared token can still read it once the object is gone, and learn of its end from
// this flag.
Object::~Object() { life_->alive = false; }

void Object::SetLayer(int layer) {
    if (layer >= 0 && layer < 32) layer_ = layer;
}

void Object::Attach(std::unique_ptr<Component> component, std::uint8_t phases) {
    Component& c = *component;
    c.object_ = this;
    c.phases_ = phases;
    components_.push_back(std::move(component));
    engine_->RegisterComponent(c);
    if (!activeInHierarchy_ || destroying_) return;
    if (engine_->batching()) {
        engine_->QueueWake(*this);
        return;
    }
    c.awoken_ = true;
    c.Awake();
    // Awake may have switched the component or its object off, or a nested activation may have
    // made it live already, so the state is checked again.
    if (c.enabled_ && activeInHierarchy_ && !c.live_ && c.object_ == this) {
        // Set before OnEnable, so that a deactivation from inside it finds the component live and
        // sends OnDisable.
        c.live_ = true;
        c.OnEnable();
        engine_->QueueStart(c);
    }
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void Object::MoveToScene(Scene* scene) {
    // The whole subtree goes along, so it is kept or unloaded together.
    scene_ = scene;
    for (Transform* c : transform_.children()) c->gameObject().MoveToScene(scene);
}

void Object::OnParentChanged() {
    // A child follows its parent's scene.
    if (Transform* p = transform_.parent(); p && p->gameObject().scene_ != scene_) MoveToScene(p->gameObject().scene_);
    RefreshActiveInHierarchy();
}

void Object::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    // An object switched on under an inactive parent stays inactive: only activeSelf_ changes and
    // no callback runs.
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    ApplyActivation(now);
}

void Object::ApplyActivation(bool nowActive) {
    activeInHierarchy_ = nowActive;
    if (nowActive) {
        if (engine_->batching()) {
            engine_->QueueWake(*this);
        } else {
            engine_->Wake(*this);
        }
    } else {
        // Indexed because OnDisable may add a component and move the vector's storage.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            engine_->routines().StopAllOf(&c);
            if (c.live_) {
                c.live_ = false;
                c.OnDisable();
            }
            // OnDisable switched the object back on: that switch has brought the rest along.
            if (activeInHierarchy_ != nowActive) return;
        }
    }
    // Children follow, unless they were switched off themselves. A callback that flipped
    // this object again has already brought the children along with it.
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        if (activeInHierarchy_ != nowActive) return;
        Object& child = transform_.children()[i]->gameObject();
        bool childNow = nowActive && child.activeSelf_;
        if (child.activeInHierarchy_ != childNow) child.ApplyActivation(childNow);
    }
}

void Object::SendMessage(std::string_view message, const MessageArg& arg) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        for (const auto& h : c.messages_)
            if (h.name == message) h.handler(arg);
    }
}

void Object::Destroy(Object* object) {
    if (!object || object->destroying_) return;
    object->engine_->QueueDestroy(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // The move starts at the root, since a child's scene follows its parent's.
    Object& root = object->transform_.root()->gameObject();
    root.MoveToScene(&root.engine_->persistentScene());
}

}  // namespace engine
