/*
 * Connects an Engine to SDL2. create() builds the window, the renderer and the optional offscreen
 * target in that order and hooks them into the engine, and the destructor takes them down in
 * reverse. run() repeats one cycle: pumpEvents() sends SDL events through translate() into the
 * engine's Input, beginFrame() and endFrame() bracket Engine::runFrame(), and the thread sleeps
 * until the pacer's next deadline. The engine's Screen is shared state: updateScreen() writes its
 * size and the pointer conversions read it, so it has to be refreshed after a size change.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/core/FramePacer.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace lt {

namespace {
Key mapKey(SDL_Keycode k) {
    // These three ranges map by offset, so SDLK_c becomes Key::A + 2. That needs A to Z, Num0 to
    // Num9 and F1 to F12 to stay consecutive in Key. Keypad digits have other keycodes and end up
    // as Unknown.
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return Key::Unknown;
    }
}
} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(Engine& engine, const PlatformConfig& config, std::string* error) {
    // The environment changes affect the whole process and stay in place afterwards. They come
    // before the window is made because SDL reads the driver name when its video part starts.
    if (config.hidden) {
        // No display: Mesa's EGL through SDL's offscreen driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("DISPLAY");
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on an early
    // return destroys the half-built platform, which is why the destructor has to cope with a null
    // renderer, window and target.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform(engine));
    p->config_ = config;
    WindowConfig wc;
    wc.title = config.title;
    wc.width = config.windowWidth;
    wc.height = config.windowHeight;
    wc.hidden = config.hidden;
    wc.vsync = !config.hidden;
    p->window_ = Window::create(wc, error);
    if (!p->window_) return nullptr;
    p->renderer_ = std::make_unique<GlRenderer>(*p->window_);
    if (!p->renderer_->ok()) {
        if (error) *error = "the GL renderer could not start";
        return nullptr;
    }
    if (config.damageTracking) p->renderer_->setDamageTracking(DamageTracking::On);
    if (config.offscreenSize) {
        p->offscreen_ = p->renderer_->createRenderTarget(config.offscreenSize->x, config.offscreenSize->y);
        if (!p->offscreen_) {
            if (error) *error = "the offscreen target could not be made";
            return nullptr;
        }
    }
    SDL_StartTextInput();
    // The callback holds a plain pointer to the platform. Moving the unique_ptr leaves the object
    // where it is, and the destructor removes the callback before the object goes away.
    engine.screen().onSetResolution([raw = p.get()](int w, int h, bool full) { raw->applyResolution(w, h, full); });
    // The display's modes, smallest first, as the resolution list of the screen.
    engine.screen().resolutions.clear();
    const int display = 0;
    // SDL lists modes from largest to smallest, hence the backward walk. An error code is
    // negative, so the loop then does not run and the fallback below supplies the configured
    // window size.
    for (int i = SDL_GetNumDisplayModes(display) - 1; i >= 0; --i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0) engine.screen().resolutions.push_back({m.w, m.h});
    }
    if (engine.screen().resolutions.empty()) engine.screen().resolutions.push_back({config.windowWidth, config.windowHeight});
    engine.setService<Renderer>(p->renderer_.get());
    p->updateScreen();
    return p;
}

SdlPlatform::SdlPlatform(Engine& engine) : engine_(engine) {}

SdlPlatform::~SdlPlatform() {
    // Detached first, so that no resolution request can reach a platform that is being torn down.
    engine_.screen().onSetResolution({});
    // Unregisters the renderer only while it is still the registered one; a different renderer set
    // since then stays in place.
    if (engine_.service<Renderer>() == renderer_.get()) engine_.setService<Renderer>(nullptr);
    // The target came from the renderer and the renderer was built on the window, so they are
    // released in the opposite order.
    offscreen_.reset();
    renderer_.reset();
    window_.reset();
}

Renderer& SdlPlatform::renderer() { return *renderer_; }

void SdlPlatform::updateScreen() {
    Screen& s = engine_.screen();
    // An offscreen target decides the engine's screen size even when the window is resized; only
    // the full-screen flag still comes from the window.
    const IVec2 size = offscreen_ ? IVec2(offscreen_->width(), offscreen_->height()) : window_->drawableSize();
    s.width = size.x;
    s.height = size.y;
    s.fullScreen = window_->fullscreen();
}

void SdlPlatform::applyResolution(int w, int h, bool full) {
    window_->setFullscreen(full);
    // The requested size counts only in windowed mode. updateScreen() then reads back the size
    // really obtained instead of trusting w and h.
    if (!full) window_->setSize(w, h);
    updateScreen();
}

Vec2 SdlPlatform::toScreen(int x, int y) const {
    const IVec2 win = window_->size();
    const Screen& s = engine_.screen();
    // Window units and drawable pixels differ on high-density displays. With a 450x975 window and
    // a 900x1950 screen, the point (100, 200) becomes (200, 1950 - 400) = (200, 1550). A window of
    // zero size uses scale 1 to avoid dividing by zero.
    const float sx = win.x > 0 ? float(s.width) / float(win.x) : 1.f;
    const float sy = win.y > 0 ? float(s.height) / float(win.y) : 1.f;
    return {float(x) * sx, float(s.height) - float(y) * sy};
}

void SdlPlatform::translate(const SDL_Event& e) {
    Input& in = engine_.input();
    switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreen();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events. Those are dropped here and under motion,
        // because the finger events below already deliver them and one tap would otherwise count
        // twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        in.push({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, 0,
                 toScreen(e.button.x, e.button.y), Key::Unknown, {}, {}});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        in.push({InputEvent::Kind::PointerMove, 0, toScreen(e.motion.x, e.motion.y), Key::Unknown, {}, {}});
        break;
    case SDL_MOUSEWHEEL: in.push({InputEvent::Kind::Scroll, 0, {}, Key::Unknown, {}, Vec2(e.wheel.x, e.wheel.y)}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const Screen& s = engine_.screen();
        // Finger coordinates are fractions of the window with y down, so they scale straight to
        // screen pixels without toScreen().
        const Vec2 p{e.tfinger.x * float(s.width), float(s.height) - e.tfinger.y * float(s.height)};
        const auto kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                          : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                   : InputEvent::Kind::PointerMove;
        // The added 1 keeps fingers apart from the mouse: finger 0 becomes pointer 1 and finger
        // 2003 becomes 4.
        in.push({kind, 1 + int(e.tfinger.fingerId % 1000), p, Key::Unknown, {}, {}}); // 0 is the mouse
        break;
    }
    case SDL_KEYDOWN:
        // A held key gives a single KeyDown. Repeated characters still arrive as SDL_TEXTINPUT.
        if (e.key.repeat) break;
        [[fallthrough]];
    case SDL_KEYUP: {
        const Key k = mapKey(e.key.keysym.sym);
        if (k != Key::Unknown)
            in.push({e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, k, {}, {}});
        break;
    }
    case SDL_TEXTINPUT: in.push({InputEvent::Kind::Text, 0, {}, Key::Unknown, e.text.text, {}}); break;
    default: break;
    }
}

bool SdlPlatform::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
    // Closing only sets a flag, so the rest of the queue is still translated, and later calls keep
    // returning false.
    return !closed_;
}

void SdlPlatform::beginFrame() {
    renderer_->beginFrame();
    if (offscreen_) renderer_->setTarget(offscreen_.get());
}

void SdlPlatform::endFrame() {
    if (config_.hidden) renderer_->endFrame();
    else renderer_->present();
}

bool SdlPlatform::saveScreenshot(const std::string& path) { return lt::saveScreenshot(*renderer_, path); }

void SdlPlatform::run(const std::function<bool()>& keepGoing) {
    using clock = std::chrono::steady_clock;
    // The pacer counts nanoseconds from this point on a steady clock, which changes to the system
    // time cannot disturb.
    const auto origin = clock::now();
    const auto sinceOrigin = [&] {
        return Nanos(std::chrono::duration_cast<std::chrono::nanoseconds>(clock::now() - origin).count());
    };
    FramePacer pacer;
    // Events come first, so a close seen now prevents another frame. keepGoing is asked last, only
    // when the other two checks pass, and an empty one means no limit.
    while (pumpEvents() && !engine_.quitRequested() && (!keepGoing || keepGoing())) {
        // The swap below may return at once (no vsync): the pacer's beat, not the swap, sets the rate.
        const Nanos dt = pacer.frameStarted(sinceOrigin(), engine_.time().targetFrameRate);
        if (engine_.time().frameCount > 0) engine_.countPacedFrame(pacer.lastDropped());
        beginFrame();
        engine_.runFrame(dt);
        endFrame();
        // Sleeping to an absolute deadline takes the frame's own work out of the wait; a deadline
        // already past returns at once.
        std::this_thread::sleep_until(origin + std::chrono::nanoseconds(pacer.nextFrameAt()));
    }
}

} // namespace lt
