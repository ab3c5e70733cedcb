/*
 * Draws a texture as one tinted quad and detects when its inputs have changed.
 */
#include "engine/ui/RawImage.h"

namespace lt {

// Stores the new values as it compares, so each change is reported once. Textures compare by
// pointer: new contents in the same texture do not count.
bool RawImage::stateChanged() {
    if (lastTexture_ == texture.get() && lastUv_ == uvRect && lastColor_ == color) return false;
    lastTexture_ = texture.get();
    lastUv_ = uvRect;
    lastColor_ = color;
    return true;
}

void RawImage::populateMesh(MeshBuilder& out, const Rect& r, const GraphicEnv&) {
    if (r.width <= 0 || r.height <= 0) return;
    const Rgba8 c = Rgba8::from(color);
    // Texture rows run top first: v = 1 - y.
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width;
    // A uvRect with y 0.25 and height 0.5 gives v0 = 0.75 and v1 = 0.25.
    const float v0 = 1 - uvRect.y, v1 = 1 - (uvRect.y + uvRect.height);
    auto v = [&](float x, float y, float u, float vv) {
        Vertex p;
        p.position = {x, y, 0};
        p.uv = {u, vv};
        p.color = c;
        return p;
    };
    out.quad(v(r.x, r.y, u0, v0), v(r.x + r.width, r.y, u1, v0), v(r.x + r.width, r.y + r.height, u1, v1),
             v(r.x, r.y + r.height, u0, v1));
}

} // namespace lt
