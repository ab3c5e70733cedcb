/*
 * Opens an SDL window with a GL context and probes whether the age of its back buffer can be
 * queried. create() fills the Window step by step and returns it only once a context exists and
 * its functions have loaded; on failure the destructor releases whatever was reached. The
 * remaining methods pass the stored handles straight to SDL, except bufferAge(), which goes
 * through the EGL entry point found during creation.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace lt {
namespace {

struct ContextAttempt {
    int profile;
    int major;
    int minor;
    bool es;
};

// GLES first: it is what the phones run, so desktop runs exercise the same shaders.
constexpr ContextAttempt kAttempts[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
};

// The few EGL calls needed to ask for buffer age, looked up at run time (no EGL library is linked; on GLX
// they are missing or answer nothing).
using EglGetCurrentDisplay = void* (*)();
using EglGetCurrentSurface = void* (*)(std::int32_t);
using EglQueryString = const char* (*)(void*, std::int32_t);
using EglQuerySurface = unsigned (*)(void*, void*, std::int32_t, std::int32_t*);
constexpr std::int32_t kEglDraw = 0x3059, kEglExtensions = 0x3055, kEglBufferAge = 0x313D;

// Matches whole names in a space-separated list: a bare strstr would also accept a longer name
// that merely contains this one, such as "EGL_EXT_buffer_age2". The start of the list is tested
// first, so p[-1] never reads before it. A null list counts as having no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

void fail(std::string* error, const std::string& what) {
    if (error) *error = what;
}

} // namespace

std::unique_ptr<Window> Window::create(const WindowConfig& config, std::string* error) {
    std::unique_ptr<Window> w(new Window());
    // The video subsystem is started only when it is not already running, and ownsVideo_ makes the
    // destructor stop it only in that case.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            fail(error, std::string("SDL video init failed: ") + SDL_GetError());
            return nullptr;
        }
        w->ownsVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Gathers the failure of each attempt; it is reported only when none succeeds.
    std::string reasons;
    for (const ContextAttempt& a : kAttempts) {
        // SDL reads these attributes when it creates the window and context, so they are set
        // before both. The reset drops what the previous attempt asked for.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      config.width, config.height, flags);
        if (!w->window_) {
            reasons += std::string(" window: ") + SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (!w->context_) {
            reasons += std::string(" context: ") + SDL_GetError();
            SDL_DestroyWindow(w->window_);
            w->window_ = nullptr;
            continue;
        }
        w->gl_.es = a.es;
        std::string loadError;
        // A context whose functions do not load counts as a failed attempt. Both handles go back
        // to null so that the check after the loop and the destructor never see a destroyed one.
        if (!w->gl_.load(&loadError)) {
            reasons += " " + loadError;
            SDL_GL_DeleteContext(w->context_);
            SDL_DestroyWindow(w->window_);
            w->context_ = nullptr;
            w->window_ = nullptr;
            continue;
        }
        break;
    }
    if (!w->context_) {
        fail(error, "no GLES 3.0 or GL 3.3 context:" + reasons);
        return nullptr; // the destructor releases the video subsystem
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made this window's.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    const char* driver = SDL_GetCurrentVideoDriver();
    w->keepsContent_ = driver && std::strcmp(driver, "offscreen") == 0;
    auto currentDisplay = reinterpret_cast<EglGetCurrentDisplay>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
    auto currentSurface = reinterpret_cast<EglGetCurrentSurface>(SDL_GL_GetProcAddress("eglGetCurrentSurface"));
    auto queryString = reinterpret_cast<EglQueryString>(SDL_GL_GetProcAddress("eglQueryString"));
    auto querySurface = SDL_GL_GetProcAddress("eglQuerySurface");
    // All four functions must be found before any is called. Without a current EGL display or
    // surface, or without the extension, the three EGL fields stay unset and bufferAge() answers
    // -1.
    if (currentDisplay && currentSurface && queryString && querySurface) {
        void* display = currentDisplay();
        void* surface = display ? currentSurface(kEglDraw) : nullptr;
        if (surface && hasExtension(queryString(display, kEglExtensions), "EGL_EXT_buffer_age")) {
            w->eglDisplay_ = display;
            w->eglSurface_ = surface;
            w->eglQuerySurface_ = querySurface;
        }
    }
    w->alive_ = std::make_shared<int>(0);
    return w;
}

Window::~Window() {
    // Released first, while the context still exists. The context then goes before its window and
    // the video subsystem last; the checks cover a creation that stopped early.
    alive_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

IVec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// In pixels, whereas size() is in window units: with high-DPI enabled, an 800x600 window on a 2x
// display can have a 1600x1200 drawable.
IVec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// SDL's desktop fullscreen flag includes the SDL_WINDOW_FULLSCREEN bit, so this one test covers
// both kinds of fullscreen.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

// An age of 1 means the back buffer holds the previous frame, 2 the one before that, and 0 that
// its content is undefined. -1 means the age is not known, because the query is unavailable or
// failed.
int Window::bufferAge() const {
    if (!eglQuerySurface_) return -1;
    std::int32_t age = 0;
    if (!reinterpret_cast<EglQuerySurface>(eglQuerySurface_)(eglDisplay_, eglSurface_, kEglBufferAge, &age)) return -1;
    return age;
}

} // namespace lt
