#pragma once
// What the engine draws with. GlRenderer draws through the window's GL context; NullRenderer draws
// nothing and only counts, for the headless loop.
//
// A frame: beginFrame(), then for each target: setTarget(), clear(), draw(list)...; present() shows the
// window's frame. readPixels() reads the current target back, so a screenshot is taken before present().
#include "engine/assets/Image.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTarget.h"

#include <string>

namespace lt {

/// A shader beyond the built-in sprite one. Sources are GLSL ES 3.0 bodies without a #version line.
/// Vertex inputs: a_position (vec3), a_uv (vec2), a_color (vec4, straight alpha), a_uv1 (vec4); uniforms:
/// u_viewProj (mat4), u_texture (sampler2D, premultiplied), u_params[4] (vec4). The fragment shader writes
/// premultiplied colour to o_color.
struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

/// The sprite shader's vertex stage: hands the fragment stage `v_uv`, `v_color` (premultiplied) and
/// `v_uv1`. Shaders that only change how a sprite's pixels are coloured take it as their vertex stage.
const char* spriteVertexStage();

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame on the window, which becomes the target; picks up a changed window size.
    virtual void beginFrame() = 0;
    /// Directs the following clears and draws to `target`, or to the window when null. The target must
    /// come from this renderer.
    virtual void setTarget(RenderTarget* target) = 0;
    /// Size of the current target in pixels.
    virtual IVec2 targetSize() const = 0;
    /// Clears the whole current target (colour and depth).
    virtual void clear(const Color& color) = 0;
    /// Draws a list; finishes it first when it was not.
    virtual void draw(DrawList& list) = 0;
    /// Reads the current target: top row first, straight alpha. Empty when the renderer cannot read.
    virtual Image readPixels() = 0;
    /// Shows the window's frame.
    virtual void present() = 0;
    /// Ends a frame that is not shown (drawn only to an offscreen target): hands the queued work to the
    /// driver and frees what the frame let go, as `present` does for a shown one.
    virtual void endFrame() {}

    /// A new offscreen target of the given size (at least 1x1); null when it cannot be made.
    virtual RenderTargetPtr createRenderTarget(int width, int height) = 0;
    /// Compiles a shader; its id or kSpriteShader when it does not compile (logged).
    virtual ShaderId createShader(const ShaderSource& source) = 0;

    const RenderStats& stats() const { return stats_; }
    /// Measures the pixels each draw paints into stats().blendedPixels / opaquePixels (costs a little CPU
    /// per triangle, so it is off unless a benchmark or test asks).
    void countFill(bool on) { countFill_ = on; }

protected:
    RenderStats stats_;
    bool countFill_ = false;
};

} // namespace lt
