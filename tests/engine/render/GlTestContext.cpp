/*
 * Sets up one offscreen window and GL renderer per test process, with small drawing helpers on
 * top. A test must see that the context's window exists before drawing, because renderToImage and
 * plainSpriteShader use the renderer without checking it. A DrawList then goes through a fresh
 * target into an Image, which pixelAt reads with y pointing up.
 */
#include "tests/engine/render/GlTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

namespace lt::test {

GlTestContext& GlTestContext::get() {
    static GlTestContext ctx = [] {
        GlTestContext c;
        // SDL picks its video driver from the environment when video starts, so both changes must
        // come before Window::create.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("DISPLAY");
        WindowConfig cfg;
        cfg.width = 64;
        cfg.height = 128;
        cfg.hidden = true;
        cfg.vsync = false;
        c.window = Window::create(cfg, &c.error);
        if (c.window) c.renderer = std::make_unique<GlRenderer>(*c.window);
        return c;
    }();
    return ctx;
}

Pixel pixelAt(const Image& img, int x, int y) {
    // The image keeps its top row first, so y is flipped: in an image 8 high, y = 4 reads row 3.
    const std::uint8_t* p = img.at(x, img.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

RenderView pixelView(int width, int height) {
    RenderView v;
    v.viewProjection = glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f);
    return v;
}

Image renderToImage(DrawList& list, int width, int height, Color background) {
    GlRenderer& r = *GlTestContext::get().renderer;
    r.beginFrame();
    RenderTargetPtr target = r.createRenderTarget(width, height);
    // An empty image tells the caller that no target could be made.
    if (!target) return {};
    r.setTarget(target.get());
    r.clear(background);
    r.draw(list);
    Image img = r.readPixels();
    // The target is released on return, so the renderer must let go of the raw pointer first, and
    // only after the pixels are read.
    r.setTarget(nullptr);
    return img;
}

TexturePtr solidTexture(int w, int h, std::array<std::uint8_t, 4> rgba) {
    Image img(w, h);
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) img.pixels[std::size_t(i) * 4 + c] = rgba[c];
    return std::make_shared<Texture>(std::move(img));
}

bool near(const Pixel& a, const Pixel& b, int tolerance) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}

ShaderId plainSpriteShader() {
    static const ShaderId id = GlTestContext::get().renderer->createShader({"plain sprite", R"(
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)", R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)"});
    return id;
}

} // namespace lt::test
