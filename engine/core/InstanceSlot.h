#pragma once
// A singleton pointer ("Ins") kept in the current engine's registry instead of a
// static: it reads and assigns like a plain T*, but each engine has its own, and
// it reads null once the engine that held it is gone.
#include "engine/core/EngineServices.h"

namespace engine {

template <class T>
class InstanceSlot {
public:
    InstanceSlot& operator=(T* value) {
        EngineServices& services = EngineServices::Current();
        if (value || services.Find<Holder>()) services.Get<Holder>().value = value;
        return *this;
    }
    operator T*() const {
        const Holder* holder = EngineServices::Current().Find<Holder>();
        return holder ? holder->value : nullptr;
    }
    T* operator->() const { return *this; }

private:
    // Its own type per T, so each singleton has its own slot.
    struct Holder {
        T* value = nullptr;
    };
};

}  // namespace engine
