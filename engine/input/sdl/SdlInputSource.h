#pragma once
// Desktop input through SDL's event queue, polled at the start of each input phase:
// the left mouse button is finger 0, touch-screen fingers are fingers 1 to 4, keys go
// to the keyboard state. What has no touch meaning (the right button's drag, the wheel,
// a game controller's sticks and buttons) and what the window says (quit, focus,
// resize, the screenshot key) are kept in `desktop` for the play loop and its controls.
// Losing focus cancels every finger it holds down.
#include <array>
#include <cstdint>

#include "engine/input/InputSystem.h"
#include "engine/math/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

enum class PadButton : std::uint8_t { South, East, West, North, Back, Start, LeftShoulder, RightShoulder, Count };

struct DesktopState {
    bool quit = false;
    bool focused = true;
    bool focusChanged = false;  // since the play loop last cleared it
    bool resized = false;
    bool screenshot = false;    // F12 pressed
    bool fullscreenToggle = false;  // F11 pressed

    bool rightDown = false;
    Vector2 pointer{0.0f};     // mouse, in drawable pixels, origin bottom-left
    Vector2 rightDrag{0.0f};   // pixels moved with the right button held, since last taken
    float wheel = 0.0f;        // notches since last taken, positive away from the user

    bool padConnected = false;
    Vector2 leftStick{0.0f};   // -1..1, y up
    Vector2 rightStick{0.0f};
    std::array<bool, static_cast<int>(PadButton::Count)> padHeld{};
    std::array<bool, static_cast<int>(PadButton::Count)> padPressed{};  // since last taken
};

class SdlInputSource final : public InputSource {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kFirstTouchFinger = 1;
    static constexpr int kTouchSlots = 4;  // the desktop controls use 5 to 7

    explicit SdlInputSource(SDL_Window* window) : window_(window) {}
    ~SdlInputSource() override;

    void Poll(InputSystem& input, double unscaledTime) override;
    // One event, as Poll would take it (tests and the paused loop call it).
    void Handle(InputSystem& input, const SDL_Event& event);
    // Cancels every finger held down (focus loss, pause).
    void CancelFingers(InputSystem& input);

    DesktopState desktop;

private:
    Vector2 ToPixels(float windowX, float windowY) const;
    Vector2 NormalisedToPixels(float x, float y) const;
    int TouchSlot(std::int64_t sdlFinger, bool create);
    void HandleWindow(InputSystem& input, const SDL_Event& event);
    void HandlePad(const SDL_Event& event);

    SDL_Window* window_;
    bool mouseDown_ = false;
    std::array<std::int64_t, kTouchSlots> touchIds_{};
    std::array<bool, kTouchSlots> touchUsed_{};
    std::array<Vector2, kTouchSlots> touchAt_{};
    void* pad_ = nullptr;
};

}  // namespace engine
