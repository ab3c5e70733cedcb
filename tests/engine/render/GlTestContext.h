#pragma once
// A hidden window and GL renderer shared by the tests of one binary, on Mesa's offscreen EGL driver so
// no display is needed; plus helpers to draw into a small target and read pixels back.
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace lt::test {

struct GlTestContext {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;
    /// The shared context, created on first use.
    static GlTestContext& get();
};

using Pixel = std::array<int, 4>;
/// Pixel at (x, y) with y counted from the bottom, as drawn.
Pixel pixelAt(const Image& img, int x, int y);
/// A view whose units are the target's pixels, origin bottom-left.
RenderView pixelView(int width, int height);
/// Draws `list` into a fresh target of the given size cleared to `background` and reads it back.
Image renderToImage(DrawList& list, int width, int height, Color background = Color::black());
/// A texture filled with one straight-alpha colour.
TexturePtr solidTexture(int w, int h, std::array<std::uint8_t, 4> rgba);
/// Whether two colours are within `tolerance` per channel.
bool near(const Pixel& a, const Pixel& b, int tolerance = 3);
/// The built-in sprite shader's twin under another id: it draws the same pixels, but the renderer takes
/// none of its blending shortcuts for it, so what it draws is the reference those shortcuts must match.
ShaderId plainSpriteShader();

} // namespace lt::test
