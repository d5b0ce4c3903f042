#pragma once
// Weak reference to an object or component: false once the target is destroyed.
// For long-lived references that may outlive their target; references inside one
// scene are plain pointers set by scene assembly.
#include <memory>

namespace engine {

// Shared by an object and all its components; flips when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) token_ = target->lifeToken();
    }

    T* get() const { return alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    bool alive() const {
        auto t = token_.lock();
        return t && t->alive;
    }
    void reset() {
        target_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace engine
