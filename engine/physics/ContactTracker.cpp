/*
 * Update runs once per step: it puts the observed contacts in key order, builds next_ from them,
 * compares that with current_, swaps the two and only then sends events. current_ must stay sorted
 * by Less, because IsTouching and Update search it by bisection; Forget therefore removes pairs
 * without reordering the rest. Pairs and events hold plain collider pointers and own nothing.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

std::uint64_t KeyOf(std::uint32_t x, std::uint32_t y) {
    // Ordering the serials gives a pair one key whichever way round it is passed: (7,3) and (3,7)
    // both give 3 in the high half and 7 in the low.
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// Contacts reach only objects that still take part: active and not on their way out.
template <class Fn>
void SendTo(Object& to, Fn&& fn) {
    if (!to.activeInHierarchy() || to.destroying()) return;
    const auto& list = to.components();
    // Handlers may add components or switch the object off, so the size is read anew on each pass
    // and the object is checked again before each call.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!to.activeInHierarchy() || to.destroying()) return;
        fn(*list[i]);
    }
}

// Builds one side's view. The observed normals point towards a and the velocity is b's minus a's,
// so side a takes them as they are and side b gets both negated.
Collision CollisionFor(const ObservedContact& c, bool sideA) {
    Collision out;
    out.collider = sideA ? c.b : c.a;
    out.relativeVelocity = sideA ? c.relativeVelocity : -c.relativeVelocity;
    out.contactCount = std::min(c.pointCount, Collision::kMaxContacts);
    for (int i = 0; i < out.contactCount; ++i) {
        ContactPoint& p = out.contacts[i];
        p.point = c.points[i];
        p.normal = sideA ? c.normals[i] : -c.normals[i];
        p.separation = c.separations[i];
        p.thisCollider = sideA ? c.a : c.b;
        p.otherCollider = sideA ? c.b : c.a;
    }
    return out;
}

}  // namespace

ContactTracker::ContactTracker() {
    current_.reserve(256);
    next_.reserve(256);
    events_.reserve(64);
}

// The trigger flag is part of the identity: a pair touching as solids is not found when asked for
// as a trigger.
bool ContactTracker::IsTouching(const Collider& a, const Collider& b, bool trigger) const {
    Pair probe;
    probe.key = KeyOf(a.serial_, b.serial_);
    probe.trigger = trigger;
    return std::binary_search(current_.begin(), current_.end(), probe, Less);
}

void ContactTracker::Update(std::vector<ObservedContact>& observed) {
    // Puts the lower serial in a. Velocity and normals are relative to the order of the two, so
    // they must flip along with the swap.
    for (ObservedContact& c : observed)
        if (c.a->serial_ > c.b->serial_) {
            std::swap(c.a, c.b);
            c.relativeVelocity = -c.relativeVelocity;
            for (int i = 0; i < c.pointCount; ++i) c.normals[i] = -c.normals[i];
        }
    // Sorting places repeats of a pair side by side and makes next_ come out sorted, which the
    // searches below need.
    std::sort(observed.begin(), observed.end(),
              [](const ObservedContact& x, const ObservedContact& y) {
                  const std::uint64_t kx = KeyOf(x.a->serial_, x.b->serial_);
                  const std::uint64_t ky = KeyOf(y.a->serial_, y.b->serial_);
                  return kx != ky ? kx < ky : x.trigger < y.trigger;
              });

    next_.clear();
    events_.clear();
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const ObservedContact& c = observed[i];
        Pair p;
        p.key = KeyOf(c.a->serial_, c.b->serial_);
        p.trigger = c.trigger;
        p.a = c.a;
        p.b = c.b;
        if (!next_.empty() && next_.back().key == p.key && next_.back().trigger == p.trigger)
            continue;  // the same pair through another manifold
        // The event refers to the first observed entry of the pair, so contact points from its
        // later manifolds are not reported.
        next_.push_back(p);
        const bool known = std::binary_search(current_.begin(), current_.end(), p, Less);
        if (!known)
            events_.push_back({p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a,
                               p.b, static_cast<int>(i)});
    }
    // Only triggers report an end; solid pairs that part just drop out. Exits are queued after all
    // the enters.
    for (const Pair& p : current_)
        if (p.trigger && !std::binary_search(next_.begin(), next_.end(), p, Less))
            events_.push_back({EventKind::TriggerExit, p.a, p.b, -1});
    current_.swap(next_);

    // Handlers may switch objects on and off, or move things: the lists above are done.
    for (std::size_t i = 0; i < events_.size(); ++i) Dispatch(events_[i], observed);
}

void ContactTracker::Dispatch(const Event& e, const std::vector<ObservedContact>& observed) {
    Collider& a = *e.a;
    Collider& b = *e.b;
    switch (e.kind) {
        case EventKind::TriggerEnter:
            SendTo(a.gameObject(), [&](Component& c) { c.OnTriggerEnter(b); });
            SendTo(b.gameObject(), [&](Component& c) { c.OnTriggerEnter(a); });
            break;
        case EventKind::TriggerExit:
            SendTo(a.gameObject(), [&](Component& c) { c.OnTriggerExit(b); });
            SendTo(b.gameObject(), [&](Component& c) { c.OnTriggerExit(a); });
            break;
        case EventKind::CollisionEnter: {
            const ObservedContact& oc = observed[e.observed];
            // Both views are built before any handler runs, and side a is told first.
            const Collision forA = CollisionFor(oc, true);
            const Collision forB = CollisionFor(oc, false);
            SendTo(a.gameObject(), [&](Component& c) { c.OnCollisionEnter(forA); });
            SendTo(b.gameObject(), [&](Component& c) { c.OnCollisionEnter(forB); });
            break;
        }
    }
}

void ContactTracker::Forget(const Collider& collider, bool tellOthers) {
    const std::uint32_t serial = collider.serial_;
    std::size_t kept = 0;
    // Exits go out after the list is consistent, in pair order.
    forgotten_.clear();
    for (std::size_t i = 0; i < current_.size(); ++i) {
        const Pair& p = current_[i];
        // The serial may sit in either half of the key, as the collider can be the lower or the
        // higher of the pair.
        const bool involved = (p.key >> 32) == serial || (p.key & 0xffffffffu) == serial;
        if (!involved) {
            // Moving kept pairs down in place preserves their sorted order.
            current_[kept++] = p;
            continue;
        }
        if (tellOthers && p.trigger) forgotten_.push_back(p);
    }
    current_.resize(kept);
    for (const Pair& p : forgotten_) {
        Collider& other = p.a == &collider ? *p.b : *p.a;
        // The handlers need a non-const collider, so it is taken from the pair rather than from
        // the parameter.
        Collider& gone = p.a == &collider ? *p.a : *p.b;
        SendTo(other.gameObject(), [&](Component& c) { c.OnTriggerExit(gone); });
    }
    forgotten_.clear();
}

}  // namespace engine
