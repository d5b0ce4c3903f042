#pragma once
// The kit's singleton base: waking records the instance (the last one to wake wins),
// keeps its object across scene loads when configured to, then calls SetUp().
#include "engine/core/Engine.h"

template <class T>
class Singleton : public engine::Component {
public:
    // The recorded instance while its object lives; null before any has woken.
    static T* Instance() { return instance.get(); }

    // Configured: keep this object (its root) across scene loads.
    bool isDontDestroyOnLoad = false;

protected:
    void Awake() final {
        instance = static_cast<T*>(this);
        if (isDontDestroyOnLoad) engine::Object::DontDestroyOnLoad(&gameObject());
        SetUp();
    }
    // The subclass's own wake-up work.
    virtual void SetUp() {}

private:
    static inline engine::Ref<T> instance;
};
