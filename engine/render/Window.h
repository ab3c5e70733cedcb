#pragma once
// The application window with its GL context. Event handling belongs to the platform layer; this class
// only owns the SDL window, the context and the GL function table.
#include "engine/core/Math.h"
#include "engine/render/GlApi.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace lt {

struct WindowConfig {
    std::string title;
    int width = 450;   ///< portrait by default
    int height = 975;
    bool resizable = true;
    bool hidden = false;     ///< e.g. for offscreen rendering on a desktop
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    /// Opens a window with a GLES 3.0 context, falling back to desktop GL 3.3 core; null (and the reason in
    /// `error`) when neither can be had. Initialises SDL's video subsystem if needed.
    static std::unique_ptr<Window> create(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in window coordinates.
    IVec2 size() const;
    /// Size of the default framebuffer in pixels (differs from size() on high-density displays).
    IVec2 drawableSize() const;
    void setSize(int width, int height);
    void setFullscreen(bool fullscreen);
    bool fullscreen() const;
    void setTitle(const std::string& title);
    /// Shows the frame drawn into the default framebuffer.
    void swap();
    /// Makes this window's context current on the calling thread.
    void makeCurrent();
    /// Whether the default framebuffer keeps what was drawn into it across swap(): a pbuffer (the offscreen
    /// driver), whose swap shows nothing and leaves the picture as it is.
    bool keepsContent() const { return keepsContent_; }
    /// How many swaps ago the back buffer was last drawn (1: it holds the last frame; 0: its content is
    /// undefined); -1 when the platform does not tell (no EGL buffer age).
    int bufferAge() const;

    const GlApi& gl() const { return gl_; }
    SDL_Window* sdlWindow() const { return window_; }
    /// Shared token that expires when the context is destroyed, so GL objects that outlive the window can
    /// skip their deletion instead of calling into a dead context.
    std::weak_ptr<void> contextAlive() const { return alive_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    bool keepsContent_ = false;
    // EGL's current display and surface and eglQuerySurface, when the context is EGL's and has buffer age.
    void* eglDisplay_ = nullptr;
    void* eglSurface_ = nullptr;
    void* eglQuerySurface_ = nullptr;
    GlApi gl_;
    std::shared_ptr<void> alive_;
};

} // namespace lt
