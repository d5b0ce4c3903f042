#pragma once
// Keeps the pairs of colliders in contact from one step to the next and turns the
// differences into events: trigger enter and exit, collision enter. Each side hears
// about the other through the components of its own object, and only while that
// object is active and not being destroyed. Pairs are keyed by the colliders'
// stable serials, so a collider that leaves physics and comes back before the next
// step, still touching, makes no events.
#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

namespace engine {

class Collider;

// One touching pair seen this step, `a` with the lower serial.
struct ObservedContact {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    Vector3 relativeVelocity{0.0f};  // b's velocity minus a's
    int pointCount = 0;
    Vector3 points[Collision::kMaxContacts];
    Vector3 normals[Collision::kMaxContacts];  // pointing towards a
    float separations[Collision::kMaxContacts] = {};
};

class ContactTracker {
public:
    ContactTracker();

    bool IsTouching(const Collider& a, const Collider& b, bool trigger) const;
    // Sorts `observed`, compares it with the previous step and sends the events.
    void Update(std::vector<ObservedContact>& observed);
    // The collider is going away for good: its pairs end now. With `tellOthers`, the
    // other side of each trigger pair hears that it was left.
    void Forget(const Collider& collider, bool tellOthers);
    int pairCount() const { return static_cast<int>(current_.size()); }

private:
    struct Pair {
        std::uint64_t key = 0;  // lower serial << 32 | higher serial
        bool trigger = false;
        Collider* a = nullptr;
        Collider* b = nullptr;
    };
    enum class EventKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        Collider* a;
        Collider* b;
        int observed;  // index into the observed list (collision enter), else -1
    };

    static bool Less(const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
    }
    void Dispatch(const Event& e, const std::vector<ObservedContact>& observed);

    std::vector<Pair> current_;
    std::vector<Pair> next_;
    std::vector<Pair> forgotten_;
    std::vector<Event> events_;
};

}  // namespace engine
