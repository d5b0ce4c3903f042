#pragma once
// Base of everything attached to an object: lifecycle callbacks, routines,
// delayed calls by name, named message handlers.
//
// Lifecycle (see ARCHITECTURE.md): Awake once when the object is first active in
// the hierarchy (even if the component is disabled); OnEnable / OnDisable as
// "enabled and active in hierarchy" turns on / off; Start once before the first
// Update, at the next frame's update phase; Update / LateUpdate each frame and
// FixedUpdate each physics step while enabled and active; OnDestroy on destruction
// for components that had woken.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class Object;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

using MessageArg = std::variant<std::monostate, int, float, std::string>;

// The per-frame methods a component class overrides, worked out when it is added, so
// the frame loops only walk components that do something in their phase.
enum ComponentPhase : std::uint8_t {
    kFixedUpdatePhase = 1,
    kUpdatePhase = 2,
    kLateUpdatePhase = 4,
    kAllComponentPhases = 7
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    // Routines: run on the frame loop until they finish, are stopped, or the object
    // is deactivated or destroyed (disabling the component does not stop them).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls by name on the game clock. They still fire after the object was
    // deactivated; only destruction or cancelling drops them.
    void Invoke(std::string_view name, float seconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Named handlers reached through Object::SendMessage (animation clip events use them).
    void RegisterMessage(std::string_view name, std::function<void(const MessageArg&)> handler);

    const std::shared_ptr<LifeToken>& lifeToken() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contacts, sent by physics to the components of both objects.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class Object;
    friend class Engine;

    struct MessageHandler {
        std::string name;
        std::function<void(const MessageArg&)> handler;
    };

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool startQueued_ = false;
    std::uint8_t phases_ = kAllComponentPhases;
    std::vector<MessageHandler> messages_;
};

// Names T's phase methods from a class of its own, so that a method T overrides tells
// its declaring class through the member pointer's type (the base's empty ones say
// Component). A method made private in T does not compile here: keep overrides
// protected or public.
template <class T>
struct PhaseProbe : T {
    using T::FixedUpdate;
    using T::LateUpdate;
    using T::Update;
};

template <class T>
constexpr std::uint8_t PhasesOf() {
    using Base = void (Component::*)();
    if constexpr (std::is_final_v<T>) {
        return kAllComponentPhases;  // cannot be looked into: walked in every phase
    } else {
        using P = PhaseProbe<T>;
        std::uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&P::FixedUpdate), Base>) mask |= kFixedUpdatePhase;
        if constexpr (!std::is_same_v<decltype(&P::Update), Base>) mask |= kUpdatePhase;
        if constexpr (!std::is_same_v<decltype(&P::LateUpdate), Base>) mask |= kLateUpdatePhase;
        return mask;
    }
}

}  // namespace engine
