/*
 * Turns raw finger and key events into per-frame input state. Finger and Key only queue events,
 * and record them when a recorder is set; RunPhase then polls the sources, applies the queue in
 * order and rebuilds the touch list. What the static Input and Screen calls read therefore changes
 * once per frame, not as events arrive. Without a current engine those calls return neutral
 * values.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputRecorder.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    pending_.reserve(64);
    processing_.reserve(64);
    fingers_.reserve(10);
    touches_.reserve(10);
}

void InputSystem::Finger(int fingerId, FingerAction action, Vector2 position) {
    pending_.push_back({false, fingerId, action, position, KeyCode::None, false});
    if (recorder_) recorder_->RecordFinger(engine_.time().unscaledTime, fingerId, action, position);
}

void InputSystem::Key(KeyCode key, bool down) {
    // These two values are dropped before being queued or recorded, so they never index the key
    // arrays.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    pending_.push_back({true, 0, FingerAction::Down, {}, key, down});
    if (recorder_) recorder_->RecordKey(engine_.time().unscaledTime, key, down);
}

void InputSystem::AddSource(InputSource* source) {
    // A source added twice would be polled twice a frame and feed its events double.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source) { std::erase(sources_, source); }

void InputSystem::RunPhase(FramePhase) {
    // Polling comes first so that events fed by the sources still join this frame's batch. The
    // size is read again on each pass, so a source added during a poll is reached too.
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Poll(*this, engine_.time().unscaledTime);
    pressed_.fill(false);
    released_.fill(false);
    primaryDown_ = false;

    // Fingers whose end was shown last frame are gone now.
    std::erase_if(fingers_, [](const FingerState& f) { return f.endShown; });
    // Taken before the events are applied, so the delta spans all of this frame's moves together.
    for (auto& f : fingers_) f.lastFramePosition = f.position;

    // Swapping lets both buffers keep their capacity from frame to frame.
    processing_.swap(pending_);
    pending_.clear();
    for (const RawEvent& e : processing_) {
        if (e.isKey) {
            int k = Index(e.key);
            // Comparing with held_ ignores repeated downs. A down and an up in one batch set both
            // pressed and released, and the key ends up not held.
            if (e.down && !held_[k]) pressed_[k] = true;
            if (!e.down && held_[k]) released_[k] = true;
            held_[k] = e.down;
            continue;
        }
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const FingerState& f) { return f.fingerId == e.fingerId; });
        switch (e.action) {
            case FingerAction::Down:
                // A Down for a released finger starts a new touch in place of the old entry; for a
                // finger still down it only updates the position.
                if (it == fingers_.end() || it->released) {
                    if (it != fingers_.end()) fingers_.erase(it);
                    fingers_.push_back({e.fingerId, e.position, e.position, true, false, false, false});
                } else {
                    it->position = e.position;
                }
                break;
            case FingerAction::Move:
                if (it != fingers_.end() && !it->released) it->position = e.position;
                break;
            case FingerAction::Up:
            case FingerAction::Cancel:
                if (it != fingers_.end() && !it->released) {
                    it->position = e.position;
                    it->released = true;
                    it->cancelled = e.action == FingerAction::Cancel;
                }
                break;
        }
    }
    processing_.clear();

    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastFramePosition;
        // Checked before released, so Began is never skipped. Down at (10, 10) and Up at (12, 10)
        // in one batch give Began at (12, 10) with no delta, then Ended on the next frame if no
        // new Down comes first.
        if (f.began) {
            // A finger that went down and up within one frame shows its end next frame.
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2(0.0f);
            f.began = false;
            if (f.fingerId == 0) primaryDown_ = true;
        } else if (f.released) {
            t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
            // The entry stays for the rest of this frame and is erased at the start of the next
            // RunPhase.
            f.endShown = true;
        } else {
            t.phase = t.deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Finger 0 drives the pointer, and nothing here resets the position once that finger is
        // gone.
        if (f.fingerId == 0) pointerPosition_ = f.position;
        touches_.push_back(t);
    }
}

namespace {
InputSystem* Current() {
    Engine* e = Engine::Current();
    return e ? &e->GetSubsystem<InputSystem>() : nullptr;
}
}  // namespace

int Input::touchCount() {
    auto* s = Current();
    return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    auto* s = Current();
    // An index out of range gives a default Touch rather than reading past the list.
    return s && index >= 0 && index < s->touchCount() ? s->GetTouch(index) : Touch{};
}
bool Input::GetKey(KeyCode key) { return Current() && Current()->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Current() && Current()->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Current() && Current()->GetKeyUp(key); }
// Only button 0 can be down: it stands for finger 0 beginning its touch this frame.
bool Input::GetMouseButtonDown(int button) { return button == 0 && Current() && Current()->primaryPointerDown(); }
Vector2 Input::mousePosition() { return Current() ? Current()->pointerPosition() : Vector2(0.0f); }
float Screen::width() { return Current() ? Current()->screenSize().x : 0.0f; }
float Screen::height() { return Current() ? Current()->screenSize().y : 0.0f; }

}  // namespace engine
