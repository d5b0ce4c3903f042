#pragma once
// A second movement source built on the interface's on-screen joystick: the joystick
// jumps to where the finger lands and follows it. Nothing in the game listens to it yet;
// the touch pad steers the player.
#include "Scripts/Gameplay/UserInput/P_Receiver.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Camera;
class Canvas;
class EventSystem;
class Joystick;
class Object;
class RectTransform;
}  // namespace engine

class JoyStickController : public engine::PointerEventReceiver {
public:
    JoyStickController() {
        handledEvents = engine::PointerBit(engine::PointerEventType::Down) |
                        engine::PointerBit(engine::PointerEventType::Up) |
                        engine::PointerBit(engine::PointerEventType::Drag);
    }

    static inline P_Receiver<engine::Vector2> OnChangeMoveInput;

    engine::Object* JoyStickMain = nullptr;
    engine::Object* JoyStickParent = nullptr;
    engine::RectTransform* JoyStickRect = nullptr;
    engine::Joystick* _mJoyStick = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    engine::Canvas* _mCanvas = nullptr;
    engine::Camera* _mCamera = nullptr;
    bool isTouch = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnApplicationPause(bool paused) override;

    // The joystick's direction, each axis snapped when the joystick snaps it.
    engine::Vector2 InputVector() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ReleaseJoystick();
};
