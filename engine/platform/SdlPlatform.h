#pragma once
// The desktop platform: an SDL2 window with its GL renderer, SDL input turned into engine input events,
// window size and full-screen requests, and the real-time frame loop. Headless runs that still want
// pictures use SDL's offscreen video driver and draw into an offscreen target of any size.
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace lt {

class Window;
class GlRenderer;

struct PlatformConfig {
    std::string title;
    int windowWidth = 450;  ///< portrait, the 375:812 shape
    int windowHeight = 975;
    /// Draw into an offscreen target of this size instead of the window (headless screenshots).
    std::optional<IVec2> offscreenSize;
    /// No visible window: SDL's offscreen driver (no display needed).
    bool hidden = false;
    /// Redraw only what changed from one frame to the next (see GlRenderer); off draws every frame whole.
    bool damageTracking = true;
};

class SdlPlatform {
public:
    /// Opens the window and renderer and connects them to `engine` (screen size, resolution requests).
    static std::unique_ptr<SdlPlatform> create(Engine& engine, const PlatformConfig& config, std::string* error);
    ~SdlPlatform();

    Renderer& renderer();
    /// The offscreen target frames are drawn into (null when drawing to the window).
    const RenderTargetPtr& offscreenTarget() const { return offscreen_; }
    /// Moves pending SDL events into the engine's input; false once the window was closed.
    bool pumpEvents();
    /// Prepares the frame's target; call before Engine::runFrame (whose Render phase draws).
    void beginFrame();
    /// Shows the frame (windowed only).
    void endFrame();
    /// Writes what the last frame drew as a PNG (call between runFrame and endFrame).
    bool saveScreenshot(const std::string& path);

    /// Real-time loop: pumps events, runs frames with the measured time and presents, paced to the target
    /// frame rate (60 Hz when none is set) whether or not the swap waits for the display, until the window closes, the engine asks to quit or `keepGoing` says no.
    void run(const std::function<bool()>& keepGoing = {});

    /// Screen position (window coordinates, y down) to engine screen pixels (y up).
    Vec2 toScreen(int x, int y) const;

private:
    explicit SdlPlatform(Engine& engine);
    void translate(const SDL_Event& e);
    void applyResolution(int w, int h, bool full);
    void updateScreen();

    Engine& engine_;
    PlatformConfig config_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    RenderTargetPtr offscreen_;
    bool closed_ = false;
};

} // namespace lt
