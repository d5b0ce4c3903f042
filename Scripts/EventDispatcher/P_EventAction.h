#pragma once
// A listener of P_EventDispatcher: a member function bound to its object, or a free
// function, taking the event's argument. Two actions are equal when they call the same
// function on the same target, so the action given to RemoveListener finds the one given
// to AddListener. A listener bound to a component is skipped once that component's
// object is destroyed, instead of being called on freed memory.
#include <any>
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"

class P_EventAction {
public:
    using Function = void (*)(const std::any& param);

    P_EventAction() = default;
    // A free function.
    P_EventAction(Function function) : thunk(&CallFree), function(function) {}

    // `P_EventAction::Bind<&S_Sky::ChangeSky>(this)`
    template <auto Method, class C>
    static P_EventAction Bind(C* target) {
        P_EventAction a;
        a.target = target;
        a.thunk = &CallMember<Method, C>;
        if constexpr (std::is_base_of_v<engine::Component, C>) {
            if (target) {
                a.owner = target->lifeToken();
                a.owned = true;
            }
        }
        return a;
    }

    explicit operator bool() const { return thunk != nullptr; }
    // False once the bound component's object is destroyed.
    bool alive() const {
        if (!thunk) return false;
        if (!owned) return true;
        auto token = owner.lock();
        return token && token->alive;
    }
    void operator()(const std::any& param) const {
        if (thunk) thunk(*this, param);
    }

    friend bool operator==(const P_EventAction& a, const P_EventAction& b) {
        return a.thunk == b.thunk && a.target == b.target && a.function == b.function;
    }

private:
    using Thunk = void (*)(const P_EventAction& self, const std::any& param);

    static void CallFree(const P_EventAction& self, const std::any& param) { self.function(param); }
    template <auto Method, class C>
    static void CallMember(const P_EventAction& self, const std::any& param) {
        (static_cast<C*>(self.target)->*Method)(param);
    }

    void* target = nullptr;
    Thunk thunk = nullptr;
    Function function = nullptr;
    std::weak_ptr<engine::LifeToken> owner;
    bool owned = false;
};
