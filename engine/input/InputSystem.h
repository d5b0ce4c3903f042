#pragma once
// This frame's touches, pointer and keys. Devices, timelines and the autopilot
// feed raw finger and key events at any time; the input phase of the frame turns
// them into touch phases (began, moved, stationary, ended, cancelled) that hold
// for the whole frame. Windowed, the mouse is finger 0.
#include <array>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;
class InputRecorder;
class InputSystem;

// Something that feeds events: a window, a timeline, the autopilot. Polled at the
// start of every input phase, in the order added.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputSystem& input, double unscaledTime) = 0;
};

class InputSystem : public Subsystem {
public:
    explicit InputSystem(Engine& engine);
    std::uint32_t phases() const override { return PhaseBit(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

    // Raw events, taken in at the next input phase in the order given.
    void Finger(int fingerId, FingerAction action, Vector2 position);
    void Key(KeyCode key, bool down);

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[index]; }
    const std::vector<Touch>& touches() const { return touches_; }

    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return released_[Index(key)]; }

    // The primary pointer (finger 0) went down this frame.
    bool primaryPointerDown() const { return primaryDown_; }
    Vector2 pointerPosition() const { return pointerPosition_; }

    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);

    // Everything fed from now on is also written to the recorder.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // Screen size in pixels (the window's, or the headless configuration's).
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

private:
    struct RawEvent {
        bool isKey;
        int fingerId;
        FingerAction action;
        Vector2 position;
        KeyCode key;
        bool down;
    };
    struct FingerState {
        int fingerId;
        Vector2 position;
        Vector2 lastFramePosition;
        bool began;     // went down since the last input phase
        bool released;  // went up (or was cancelled) since the last input phase
        bool cancelled;
        bool endShown;  // this frame showed its end: gone at the next input phase
    };
    static int Index(KeyCode k) { return static_cast<int>(k); }

    Engine& engine_;
    std::vector<InputSource*> sources_;
    std::vector<RawEvent> pending_;
    std::vector<RawEvent> processing_;
    std::vector<FingerState> fingers_;
    std::vector<Touch> touches_;
    std::array<bool, static_cast<int>(KeyCode::Count)> held_{};
    std::array<bool, static_cast<int>(KeyCode::Count)> pressed_{};
    std::array<bool, static_cast<int>(KeyCode::Count)> released_{};
    bool primaryDown_ = false;
    Vector2 pointerPosition_{0.0f};
    Vector2 screenSize_{1920.0f, 1080.0f};
    InputRecorder* recorder_ = nullptr;
};

// Static access for game code, on the current engine.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButtonDown(int button);
    static Vector2 mousePosition();
};

class Screen {
public:
    static float width();
    static float height();
};

}  // namespace engine
