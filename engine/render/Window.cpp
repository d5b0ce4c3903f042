#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options) {
    Close();
    constexpr const char* kNoDisplay = "no display (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
    // Asked before SDL probes the drivers, which print their own complaints.
    if (!options.offscreen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error_ = kNoDisplay;
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
            error_ = std::string("no display (") + SDL_GetError() + ")";
            return false;
        }
        ownsVideo_ = true;
    }
    // Without a desktop SDL falls back to drawing nowhere; a player would see nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.offscreen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error_ = kNoDisplay;
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no OpenGL ES 3 context (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // Adaptive sync first, then plain vsync; without either the frame cap paces alone.
    vsync_ = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    return true;
}

void Window::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // SDL's video stays up until the process ends: quitting it unloads the X and desktop
    // bus libraries it opened, and what they still hold could no longer be told apart
    // from our own leaks.
    ownsVideo_ = false;
}

Vector2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}

float Window::pixelScale() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    if (!window_) return 1.0f;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::MakeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::SetFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace engine
