#pragma once
// Scene singleton base: `Instance()` hands out the recorded instance of T, finding it
// among the loaded scenes, or making an object for it, on first use. Subclasses do not
// record themselves when they wake; the first call of Instance() does.
//
// No lock: everything runs on the engine's main thread. A mutex would also deadlock
// when T's own Awake (run inside AddComponent below) asks for Instance().
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

template <class T>
class S_SingletonBaby : public engine::Component {
public:
    // The live instance, found or made. Null only when no engine is running.
    static T* Instance() {
        if (T* found = FindInstance()) return found;
        engine::Engine* e = engine::Engine::Current();
        if (!e) return nullptr;
        engine::Object& o = e->CreateObject(std::string(TypeName()));
        T* made = o.AddComponent<T>();
        // Its Awake may already have recorded it through Instance(); the same one either way.
        if (!_instance) _instance = made;
        return _instance.get();
    }

    // The live instance if one is recorded or present; never makes one. For callers
    // that only tidy up (removing listeners while a scene is torn down).
    static T* FindInstance() {
        if (T* live = _instance.get()) return live;
        engine::Engine* e = engine::Engine::Current();
        if (!e) return nullptr;
        if (T* found = e->FindObjectOfType<T>()) _instance = found;
        return _instance.get();
    }

    // The type's own name, for the object made on demand ("S_PoolManager").
    static constexpr std::string_view TypeName() {
        std::string_view f = __PRETTY_FUNCTION__;
        // "... [with T = S_PoolManager; ...]" (g++) or "... [T = S_PoolManager]" (clang)
        const auto start = f.find("T = ") + 4;
        const auto end = f.find_first_of(";]", start);
        return f.substr(start, end - start);
    }

private:
    static inline engine::Ref<T> _instance;
};
