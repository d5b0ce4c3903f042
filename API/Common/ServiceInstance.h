#pragma once
// How a service manager that lives for the whole run takes its place: the first
// one to wake registers itself and keeps its root object across scene loads;
// a later one removes its own root object.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// True when `self` is now the registered instance; false when it was a later one
// (its root is then on its way out and it should do nothing more).
template <class T, class Slot>
bool RegisterServiceInstance(T* self, Slot& ins) {
    engine::Object* root = &self->transform().root()->gameObject();
    if (ins && ins != self) {
        engine::Object::Destroy(root);
        return false;
    }
    ins = self;
    engine::Object::DontDestroyOnLoad(root);
    return true;
}
