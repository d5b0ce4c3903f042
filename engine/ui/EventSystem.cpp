/*
 * Turns touches into pointer events, keeping one slot per finger from press to release. A press is
 * hit-tested, then the hierarchy is climbed to pick separate receivers for press, click and drag.
 * Those choices stay fixed, so later moves and the release go to them wherever the finger has
 * gone. Only a possible click and the pointer-over query hit-test again. Canvases add and remove
 * themselves as they are enabled and disabled.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Object* ParentOf(Object* o) {
    Transform* p = o->transform().parent();
    return p ? &p->gameObject() : nullptr;
}
}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine), input_(engine.GetSubsystem<InputSystem>()) {
    canvases_.reserve(8);
}

EventSystem* EventSystem::current() {
    Engine* e = Engine::Current();
    return e ? &e->GetSubsystem<EventSystem>() : nullptr;
}

// Adding a canvas twice keeps its first place, which matters because list order breaks ties
// between equal sorting orders.
void EventSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

// Depth-first search in reverse drawing order. An inactive node hides its whole subtree, but a
// node's own rectangle does not limit its children: a child sticking out of its parent can still
// be hit.
Object* EventSystem::RaycastUnder(Object& node, Vector2 point) const {
    if (!node.activeInHierarchy()) return nullptr;
    // Later children draw over earlier ones, and children over their parent.
    const auto& children = node.transform().children();
    for (std::size_t i = children.size(); i-- > 0;)
        if (Object* hit = RaycastUnder(children[i]->gameObject(), point)) return hit;
    for (const auto& c : node.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (RectTransform* r = g->rectTransform(); r && r->ContainsScreenPoint(point)) return &node;
    }
    return nullptr;
}

Object* EventSystem::Raycast(Vector2 screenPoint) const {
    // Sorting orders may change at any time: an in-place insertion sort (ascending,
    // stable, allocation-free), then the walk goes from the top: the highest order,
    // and among equal orders the canvas that came last.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    // Orders 0, 5, 5 are tried from the end, so the later of the two fives gets the first chance.
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        Canvas* c = canvases_[i];
        if (!c->isActiveAndEnabled()) continue;
        if (Object* hit = RaycastUnder(c->gameObject(), screenPoint)) return hit;
    }
    return nullptr;
}

// Tests where the touches are now, not where they were pressed; any negative id matches every
// finger.
bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (const Touch& t : input_.touches())
        if ((fingerId < 0 || t.fingerId == fingerId) && Raycast(t.position)) return true;
    return false;
}

// Climbs from the hit object to the root and returns the first enabled receiver for this event
// type, in component order within an object. A null start gives null, so a press on empty space
// selects nobody.
PointerEventReceiver* EventSystem::FindHandler(Object* from, PointerEventType type) {
    for (Object* o = from; o; o = ParentOf(o)) {
        for (const auto& c : o->components()) {
            auto* r = dynamic_cast<PointerEventReceiver*>(c.get());
            if (r && r->isActiveAndEnabled() && r->Handles(type)) return r;
        }
    }
    return nullptr;
}

// A negative fingerId marks a free slot. The search for an existing slot comes first, so one
// finger never holds two.
EventSystem::PointerState* EventSystem::StateFor(int fingerId, bool create) {
    for (auto& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    if (!create) return nullptr;
    for (auto& p : pointers_)
        if (p.fingerId < 0) {
            p = PointerState{};
            p.fingerId = fingerId;
            return &p;
        }
    return nullptr;  // more fingers than anyone has
}

void EventSystem::RunPhase(FramePhase) {
    for (const Touch& t : input_.touches()) {
        if (t.phase == TouchPhase::Began) {
            PointerState* s = StateFor(t.fingerId, true);
            // With all ten slots taken the press is dropped, and the finger's later phases find no
            // slot and are skipped too.
            if (!s) continue;
            Object* hit = Raycast(t.position);
            s->data = PointerEventData{};
            s->data.pointerId = t.fingerId;
            s->data.position = s->data.pressPosition = t.position;
            s->hitAtPress = hit;
            // Each event type is looked up on its own: for a Button inside a ScrollRect, the
            // button takes press and click while the scroll view takes the drag.
            s->press = FindHandler(hit, PointerEventType::Down);
            s->click = FindHandler(hit, PointerEventType::Click);
            s->drag = FindHandler(hit, PointerEventType::Drag);
            s->data.pointerPress = s->press ? &s->press->gameObject() : nullptr;
            s->data.pointerDrag = s->drag ? &s->drag->gameObject() : nullptr;
            if (auto* p = s->press.get()) p->Dispatch(PointerEventType::Down, s->data);
            // The drag receiver was chosen for Drag alone, so the other drag events are checked
            // with Handles before they are sent.
            if (auto* d = s->drag.get(); d && d->Handles(PointerEventType::InitializePotentialDrag))
                d->Dispatch(PointerEventType::InitializePotentialDrag, s->data);
            continue;
        }
        PointerState* s = StateFor(t.fingerId, false);
        if (!s) continue;
        Vector2 previous = s->data.position;
        s->data.position = t.position;
        // The delta is taken from the last position seen, so the previous one must be read before
        // it is overwritten.
        s->data.delta = t.position - previous;
        if (t.phase == TouchPhase::Moved) {
            auto* d = s->drag.get();
            if (!d) continue;
            // At the default threshold of 10, a press at (100, 100) moved to (106, 108) has gone
            // exactly 10 pixels and starts the drag with delta (6, 8).
            if (!s->data.dragging && glm::length(t.position - s->data.pressPosition) >= dragThreshold) {
                s->data.dragging = true;
                // The first drag event carries the whole way since the press.
                s->data.delta = t.position - s->data.pressPosition;
                if (d->Handles(PointerEventType::BeginDrag)) d->Dispatch(PointerEventType::BeginDrag, s->data);
            }
            // The receiver is read again because BeginDrag code has just run. The move that starts
            // a drag also sends its first Drag.
            if (s->data.dragging && (d = s->drag.get())) d->Dispatch(PointerEventType::Drag, s->data);
            continue;
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Up goes to whoever took Down, even off the element or on a cancelled touch; a click
            // needs a real release and no drag.
            if (auto* p = s->press.get()) p->Dispatch(PointerEventType::Up, s->data);
            if (auto* c = s->click.get(); c && t.phase == TouchPhase::Ended && !s->data.dragging) {
                // A click needs the release over the element that took the press.
                Object* hit = Raycast(t.position);
                // Climbing from the hit lets a release over a child, such as a button's label,
                // count for the clickable parent.
                for (Object* o = hit; o; o = ParentOf(o))
                    if (o == &c->gameObject()) {
                        c->Dispatch(PointerEventType::Click, s->data);
                        break;
                    }
            }
            if (auto* d = s->drag.get(); d && s->data.dragging && d->Handles(PointerEventType::EndDrag))
                d->Dispatch(PointerEventType::EndDrag, s->data);
            *s = PointerState{};
        }
    }
}

}  // namespace engine
