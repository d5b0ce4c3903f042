#pragma once
// CRTP base of every tick component: `class S_Fan : public S_TickOf<S_Fan>`. An operation
// counts as overridden when Derived (or a class between it and S_Tick) declares it, which
// the member pointer's class tells at compile time. A class derived further from Derived
// inherits Derived's answer; it overrides OverriddenTicks() itself if it adds operations.
#include <type_traits>

#include "Scripts/Tickmanager/S_Tick.h"

template <class Derived>
class S_TickOf : public S_Tick {
public:
    static constexpr unsigned Overrides() {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::OnUpdate), void (S_Tick::*)()>)
            mask |= kOnUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::OnFixedUpdate), void (S_Tick::*)()>)
            mask |= kOnFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::OnLateUpdate), void (S_Tick::*)()>)
            mask |= kOnLateUpdate;
        return mask;
    }

    unsigned OverriddenTicks() const override { return Overrides(); }
};
