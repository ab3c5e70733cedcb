/*
 * Decides for each triangle of a batch whether it needs blending, can be drawn opaque or can be
 * skipped. An OpacityMap is first filled from a picture's alpha, then classify() asks it about the
 * texels a triangle can sample, and splitBlendRuns() joins neighbouring triangles with equal
 * answers. Wherever opacity cannot be shown, the answer falls back to blending.
 */
#include "engine/render/BlendRuns.h"

#include <algorithm>
#include <cmath>

namespace lt {

void OpacityMap::clear() {
    width_ = height_ = 0;
    all_ = false;
    sums_.clear();
}

void OpacityMap::setAllOpaque(int width, int height) {
    clear();
    width_ = width;
    height_ = height;
    all_ = true;
}

void OpacityMap::build(const Image& image, std::size_t maxTexels) {
    clear();
    if (image.empty()) return;
    width_ = image.width;
    height_ = image.height;
    const std::uint8_t* px = image.pixels.data();
    const std::size_t n = std::size_t(width_) * std::size_t(height_);
    // ANDing the alphas leaves 255 only if each one is 255, since any lower value clears a bit.
    unsigned all = 255;
    for (std::size_t i = 0; i < n; ++i) all &= px[i * 4 + 3];
    all_ = all == 255;
    // Without a table, opaque() answers from all_ alone, so a large picture with one translucent
    // texel counts as nowhere opaque.
    if (all_ || n > maxTexels) return;
    const std::size_t stride = std::size_t(width_) + 1;
    // The extra first row and column stay zero, so lookups at the picture's edge need no special
    // case.
    sums_.assign(stride * (std::size_t(height_) + 1), 0);
    for (int y = 0; y < height_; ++y) {
        std::uint32_t row = 0;
        for (int x = 0; x < width_; ++x) {
            row += px[(std::size_t(y) * width_ + x) * 4 + 3] != 255;
            // Each entry counts the non-opaque texels above and to the left of it: this row's
            // count so far plus the entry one row up.
            sums_[(y + 1) * stride + x + 1] = sums_[y * stride + x + 1] + row;
        }
    }
}

bool OpacityMap::opaque(int x0, int y0, int x1, int y1) const {
    if (all_) return true;
    if (sums_.empty()) return false;
    x0 = std::clamp(x0, 0, width_ - 1), x1 = std::clamp(x1, 0, width_ - 1);
    y0 = std::clamp(y0, 0, height_ - 1), y1 = std::clamp(y1, 0, height_ - 1);
    if (x1 < x0 || y1 < y0) return true;
    const std::size_t s = std::size_t(width_) + 1;
    // Takes the strips above and to the left off the corner sum and adds back their overlap, which
    // was removed twice. Unsigned wrap-around on the way cancels out.
    const std::uint32_t inside = sums_[(y1 + 1) * s + x1 + 1] - sums_[y0 * s + x1 + 1] - sums_[(y1 + 1) * s + x0] +
                                 sums_[y0 * s + x0];
    return inside == 0;
}

namespace {

enum class Kind { Blend, Opaque, Invisible };

// Texels a bilinear fetch can touch for coordinates in [t0, t1] over `size` texels: the ones either side
// of every sample point, with a little slack for interpolation error.
void texelSpan(float t0, float t1, int size, int& first, int& last) {
    // Texel centres lie at half steps, hence the 0.5. For size 4 and coordinates 0.25 to 0.75 this
    // gives floor(0.499) = 0 and floor(2.501) + 1 = 3.
    first = int(std::floor(t0 * float(size) - 0.5f - 1e-3f));
    last = int(std::floor(t1 * float(size) - 0.5f + 1e-3f)) + 1;
}

Kind classify(const Vertex& a, const Vertex& b, const Vertex& c, const OpacityMap* texels, bool repeat) {
    // Tested before the texture, so a triangle with zero tint is skipped even when nothing is
    // known about its texels.
    if (a.color.a == 0 && b.color.a == 0 && c.color.a == 0) return Kind::Invisible;
    if (!texels || a.color.a != 255 || b.color.a != 255 || c.color.a != 255) return Kind::Blend;
    if (texels->allOpaque()) return Kind::Opaque;
    const int w = texels->width(), h = texels->height();
    int x0, x1, y0, y1;
    texelSpan(std::min({a.uv.x, b.uv.x, c.uv.x}), std::max({a.uv.x, b.uv.x, c.uv.x}), w, x0, x1);
    texelSpan(std::min({a.uv.y, b.uv.y, c.uv.y}), std::max({a.uv.y, b.uv.y, c.uv.y}), h, y0, y1);
    // A clamped texture repeats its edge texels beyond it, which the clamped query already covers; a
    // repeating one would fetch from the far side.
    if (repeat && (x0 < 0 || y0 < 0 || x1 >= w || y1 >= h)) return Kind::Blend;
    return texels->opaque(x0, y0, x1, y1) ? Kind::Opaque : Kind::Blend;
}

} // namespace

void splitBlendRuns(std::span<const Vertex> verts, std::span<const std::uint32_t> idx, const Batch& batch,
                    const OpacityMap* texels, bool repeat, std::vector<DrawRun>& out) {
    out.clear();
    const std::uint32_t end = batch.firstIndex + batch.indexCount;
    for (std::uint32_t i = batch.firstIndex; i + 3 <= end; i += 3) {
        const Kind k = classify(verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]], texels, repeat);
        if (k == Kind::Invisible) continue;
        const bool blend = k == Kind::Blend;
        // Runs join only if their indices touch. Opaque, opaque, invisible, opaque from index 0
        // gives runs {0, 6} and {9, 3}, because the gap must not be drawn.
        if (!out.empty() && out.back().blend == blend && out.back().firstIndex + out.back().indexCount == i)
            out.back().indexCount += 3;
        else
            out.push_back({i, 3, blend});
    }
}

} // namespace lt
