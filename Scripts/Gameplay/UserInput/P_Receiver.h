#pragma once
// A static hand-over point for values published every frame (the touch areas' vectors).
// A receiver is installed by assignment, replacing the others, or added beside them.
// A receiver bound to a component is skipped, and dropped at the next install, once its
// object is destroyed: a receiver left behind by an unloaded scene is never called.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

template <class... Args>
class P_Receiver {
public:
    using Function = std::function<void(Args...)>;

    // Replaces every receiver. `owner` may be null for a receiver bound to nothing.
    void Set(const engine::Component* owner, Function call) {
        entries_.clear();
        Add(owner, std::move(call));
    }
    // Adds beside the receivers already installed.
    void Add(const engine::Component* owner, Function call) {
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
        if (!call) return;
        Entry e;
        if (owner) {
            e.owner = owner->lifeToken();
            e.owned = true;
        }
        e.call = std::move(call);
        entries_.push_back(std::move(e));
    }
    void Clear() { entries_.clear(); }

    bool HasReceivers() const {
        for (const Entry& e : entries_)
            if (e.Live()) return true;
        return false;
    }

    void Invoke(Args... args) const {
        // Receivers are installed at start, never from inside a receiver.
        for (const Entry& e : entries_)
            if (e.Live()) e.call(args...);
    }

private:
    struct Entry {
        std::weak_ptr<engine::LifeToken> owner;
        bool owned = false;
        Function call;

        bool Live() const {
            if (!owned) return true;
            auto token = owner.lock();
            return token && token->alive;
        }
    };
    std::vector<Entry> entries_;
};
