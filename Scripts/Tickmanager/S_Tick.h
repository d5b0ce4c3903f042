#pragma once
// A component whose per-frame work is driven by S_TickManager instead of the engine.
// Derive through S_TickOf<YourClass>: it works out, when the class is compiled, which
// of OnUpdate, OnFixedUpdate and OnLateUpdate the class overrides, and the manager calls
// only those. Overrides must be public so that it can see them.
#include "engine/core/Engine.h"

template <class Derived>
class S_TickOf;

class S_Tick : public engine::Component {
public:
    enum TickKind : unsigned {
        kOnUpdate = 1u << 0,
        kOnFixedUpdate = 1u << 1,
        kOnLateUpdate = 1u << 2,
    };

    bool isRegister = false;

    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnSlowUpdate() {}  // never called by the manager

    // The TickKind bits of the operations this class overrides.
    virtual unsigned OverriddenTicks() const = 0;

protected:
    // Registration happens at wake or enable, whichever comes first; overriders call these.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    template <class Derived>
    friend class S_TickOf;
    S_Tick() = default;

    void Register();
};
