#pragma once
// The game's window: SDL2 with an OpenGL ES 3 context, resizable and high-DPI aware.
// Sizes in pixels are the drawable's (what GL renders into), which on a high-DPI
// screen is larger than the window's own size in screen points.
#include <string>

#include "engine/math/Math.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "fivetowers";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;     // tests and screenshots need no window on the desktop
    bool offscreen = false;  // accept SDL's drawing-nowhere driver when there is no display
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // False with a one-line reason in error() when there is no display or no GL ES 3.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    Vector2 drawableSize() const;
    // Drawable pixels per window point (2 on a doubled high-DPI screen).
    float pixelScale() const;
    bool vsync() const { return vsync_; }
    void Swap();
    // Makes this window's GL context the thread's current one (several windows in one process).
    void MakeCurrent();
    void SetFullscreen(bool on);

    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    bool vsync_ = false;
    std::string error_;
};

}  // namespace engine
