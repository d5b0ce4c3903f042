#pragma once
// Routes fingers to interface elements: hit-tests canvases top-down on each new
// touch, sends pointer down / up / click and drag events up the hierarchy to the
// first receiver that handles them, and answers whether a finger is over the
// interface (so that it does not also steer the world).
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Engine;
class InputSystem;

class EventSystem : public Subsystem {
public:
    explicit EventSystem(Engine& engine);
    std::uint32_t phases() const override { return PhaseBit(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

    // Pixels a finger must travel before a drag begins.
    float dragThreshold = 10.0f;

    // Topmost raycast target under a screen point, or null.
    Object* Raycast(Vector2 screenPoint) const;
    // Whether the finger (any finger when -1) is currently over an interface element.
    bool IsPointerOverGameObject(int fingerId = -1) const;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    static EventSystem* current();

private:
    struct PointerState {
        int fingerId = -1;
        PointerEventData data;
        Ref<PointerEventReceiver> press;
        Ref<PointerEventReceiver> click;
        Ref<PointerEventReceiver> drag;
        Ref<Object> hitAtPress;
    };

    Object* RaycastUnder(Object& node, Vector2 point) const;
    static PointerEventReceiver* FindHandler(Object* from, PointerEventType type);
    PointerState* StateFor(int fingerId, bool create);

    Engine& engine_;
    InputSystem& input_;
    mutable std::vector<Canvas*> canvases_;
    std::array<PointerState, 10> pointers_;
};

}  // namespace engine
