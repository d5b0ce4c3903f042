#pragma once
// Pointer events the event system routes to interface elements. A component
// receives them by deriving from PointerEventReceiver and overriding what it needs;
// EventTrigger attaches callbacks instead.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Object;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};
    Object* pointerPress = nullptr;  // element that took the press
    Object* pointerDrag = nullptr;   // element that takes the drag
    bool dragging = false;
    // A receiver may hand the drag on (nested scroll views): it sets this to false.
    bool used = false;
};

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag, InitializePotentialDrag, Scroll };

class PointerEventReceiver : public Component {
public:
    virtual bool Handles(PointerEventType type) const;
    virtual void OnPointerDown(PointerEventData& e) {}
    virtual void OnPointerUp(PointerEventData& e) {}
    virtual void OnPointerClick(PointerEventData& e) {}
    virtual void OnBeginDrag(PointerEventData& e) {}
    virtual void OnDrag(PointerEventData& e) {}
    virtual void OnEndDrag(PointerEventData& e) {}
    virtual void OnInitializePotentialDrag(PointerEventData& e) {}
    virtual void OnScroll(PointerEventData& e) {}

    void Dispatch(PointerEventType type, PointerEventData& e);

protected:
    // Which events this receiver answers; a subclass lists what it overrides.
    std::uint32_t handledEvents = 0xffu;
};

inline constexpr std::uint32_t PointerBit(PointerEventType t) { return 1u << static_cast<int>(t); }

// Callbacks per event type, for elements wired by scene assembly.
class EventTrigger : public PointerEventReceiver {
public:
    EventTrigger() { handledEvents = 0; }
    void Add(PointerEventType type, std::function<void(PointerEventData&)> callback);
    bool Handles(PointerEventType type) const override;
    void OnPointerDown(PointerEventData& e) override { Fire(PointerEventType::Down, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(PointerEventType::Up, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(PointerEventType::Click, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(PointerEventType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(PointerEventType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(PointerEventType::EndDrag, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(PointerEventType::InitializePotentialDrag, e); }
    void OnScroll(PointerEventData& e) override { Fire(PointerEventType::Scroll, e); }

private:
    void Fire(PointerEventType type, PointerEventData& e);
    struct Entry {
        PointerEventType type;
        std::function<void(PointerEventData&)> callback;
    };
    std::vector<Entry> entries_;
};

// A clickable element: click listeners run on a press released over it while interactable.
class Button : public PointerEventReceiver {
public:
    // It takes its own press and release, so they never reach a backdrop or a pad behind it.
    Button() {
        handledEvents = PointerBit(PointerEventType::Click) | PointerBit(PointerEventType::Down) |
                        PointerBit(PointerEventType::Up);
    }
    bool interactable = true;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void OnPointerClick(PointerEventData& e) override;
    // Runs the listeners as a tap would (tests, keyboard shortcuts).
    void Click();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
