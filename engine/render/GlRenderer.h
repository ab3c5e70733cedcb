#pragma once
// Renderer on the window's GL context (GLES 3.0 or GL 3.3 core).
//
// Alpha convention: every GPU texture holds PREMULTIPLIED colour. Images (straight alpha, as decoded)
// are premultiplied on upload, so bilinear filtering never bleeds the colour of fully transparent texels
// into an edge; shaders output premultiplied colour and blend with (1, 1 - srcAlpha). Render targets hold
// premultiplied colour too, so a render texture draws like any other; readPixels() converts back to
// straight alpha.
//
// Orientation: all textures, render targets included, store their top row first (v = 0 at the top). To
// keep that true for targets, drawing into a target flips clip-space y; viewports and clips are still given
// with the origin at the bottom-left of the picture.
//
// Damage tracking (off unless asked for): the window's picture is kept from one frame to the next, and the
// first list a frame draws into the window redraws only the rectangle where it differs from the last
// frame's (FrameDamage), scissored, everything in it drawn in order: the same pixels as a full redraw. A
// frame that repeats the last draws nothing. Where the window's buffer keeps its content across swaps (the
// offscreen driver's pbuffer) or tells its age (EGL buffer age), the redraw goes straight into it;
// otherwise into a picture of the renderer's own that is copied to the window before each swap. Anything
// else drawn into the window (a second list, a clear without a list) is drawn whole and makes the next
// frame a full redraw, as do a new window size and switching the tracking on.
#include "engine/render/BlendRuns.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lt {

class Window;

enum class DamageTracking {
    Off,            ///< every frame is drawn whole
    On,             ///< redraws what changed, into the window itself where it keeps its content or tells
                    ///< its buffers' age; elsewhere every frame is drawn whole
    ThroughPicture, ///< redraws what changed, always into the renderer's own picture, copied to the window
};

class GlRenderer final : public Renderer {
public:
    /// Uses the window's context, which must be current. Check ok() before drawing.
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// False when the built-in shader failed to compile or link (logged).
    bool ok() const { return ok_; }

    void beginFrame() override;
    void setTarget(RenderTarget* target) override;
    IVec2 targetSize() const override;
    void clear(const Color& color) override;
    void draw(DrawList& list) override;
    Image readPixels() override;
    void present() override;
    void endFrame() override;
    RenderTargetPtr createRenderTarget(int width, int height) override;
    ShaderId createShader(const ShaderSource& source) override;

    /// Waits until the GPU has carried out every command so far (for timing and frame pacing).
    void finish();

    /// Switches damage tracking (see above); the next frame is drawn whole.
    void setDamageTracking(DamageTracking mode);
    DamageTracking damageTracking() const { return tracking_; }
    /// The next frame into the window is drawn whole.
    void invalidateFrame();

    /// GPU textures currently alive (uploaded textures and render targets), for leak checks.
    std::size_t liveTextureCount() const;

    struct State; // shared with render targets so that they can release themselves

private:
    /// Binds the texture (uploading it when needed); which of its texels are opaque, null when unknown
    /// (a render target's picture).
    const OpacityMap* applyTexture(const TexturePtr& texture);
    /// Carries out a clear that was asked for and not yet made unnecessary by an opaque cover.
    void flushClear();
    void clearNow(const Color* color);
    bool coversTarget(const DrawList& list, const RenderView& view, const Batch& b, IVec2 size);
    /// The list's first batch (a picture covering the target) without the largest rectangles later opaque draws of
    /// its view paint over, its pieces in cutVertices_ / cutIndices_ (copies of the list's arrays plus the
    /// pieces); nothing when no such rectangle hides any of it.
    std::optional<Batch> cutCover(const DrawList& list, const RenderView& view, IVec2 size);
    void drawList(DrawList& list);
    void useView(const RenderView& view, std::uint32_t program);
    /// Scissors to `rect`, within the damaged rectangle while one is redrawn.
    void applyScissor(const PixelRect& rect);
    /// Scissors to the clip when there is one, else only to the damaged rectangle (or not at all).
    void scissorTo(const std::optional<PixelRect>& clip);
    /// The framebuffer that stands for the window: its own, or the kept picture.
    unsigned windowFramebuffer() const;
    /// Something was drawn into the window past the damage tracking: the next frame is drawn whole.
    void windowTouched();
    /// The rectangle to redraw for a frame that differs from the last one by `changed`.
    PixelRect redrawArea(const PixelRect& changed);
    void collectGarbage();

    Window& window_;
    std::shared_ptr<State> state_;
    bool ok_ = false;
    IVec2 windowSize_{0};
    RenderTarget* target_ = nullptr;
    std::vector<std::uint8_t> scratch_;
    std::vector<DrawRun> runs_; // the current batch split by blending
    std::vector<PixelRect> holes_;
    std::vector<Vertex> cutVertices_;
    std::vector<std::uint32_t> cutIndices_;
    // A clear is kept back until the first draw: a full-screen opaque picture drawn first makes it pointless.
    std::optional<Color> pendingClear_;

    // Damage tracking.
    enum class Keep { Window, Aged, Picture }; // where the last frame's pixels survive
    DamageTracking tracking_ = DamageTracking::Off;
    Keep keep_ = Keep::Picture;
    FrameDamage damage_;
    RenderTargetPtr picture_;
    bool windowListDrawn_ = false;         // this frame's first window list is drawn
    bool inTrackedDraw_ = false;
    std::optional<PixelRect> scissor_;     // the rectangle being redrawn
    PixelRect frameChange_;                // how this frame differs from the last (Aged)
    std::vector<PixelRect> changeHistory_; // the same for the frames before, newest first (Aged)
};

} // namespace lt
