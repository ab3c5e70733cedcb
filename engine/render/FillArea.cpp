/*
 * Projects each triangle of a batch to target pixels, cuts it to the viewport and scissor
 * rectangle and adds up the areas that remain. The short overload forwards the list's own arrays
 * to the longer one, which passes the polygon through clipEdge four times, swapping two buffers,
 * before polygonArea measures it.
 */
#include "engine/render/FillArea.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

// Sutherland-Hodgman against one axis-aligned edge: keeps the side where sign * (p[axis] - bound) >= 0.
int clipEdge(const Vec2* in, int n, Vec2* out, int axis, float bound, float sign) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % n];
        const float da = sign * (a[axis] - bound), db = sign * (b[axis] - bound);
        if (da >= 0) out[m++] = a;
        // One distance is negative and the other is not, so the divisor cannot be zero. With da =
        // 2 and db = -6 the new corner lies 2 / 8, a quarter of the way from a to b.
        if ((da >= 0) != (db >= 0)) out[m++] = a + (b - a) * (da / (da - db));
    }
    return m;
}

double polygonArea(const Vec2* p, int n) {
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    // The sum is signed by winding; fabs makes both windings count alike.
    return std::fabs(twice) * 0.5;
}

} // namespace

double batchCoverage(const DrawList& list, const Batch& batch, IVec2 targetSize) {
    return batchCoverage(list, list.vertices(), list.indices(), batch, targetSize);
}

double batchCoverage(const DrawList& list, std::span<const Vertex> verts, std::span<const std::uint32_t> idx,
                     const Batch& batch, IVec2 targetSize) {
    static const RenderView kDefaultView;
    const RenderView& view = batch.view < list.views().size() ? list.views()[batch.view] : kDefaultView;
    const PixelRect vp = view.viewport.empty() ? PixelRect{0, 0, targetSize.x, targetSize.y} : view.viewport;
    float x0 = float(vp.x), y0 = float(vp.y), x1 = float(vp.x + vp.width), y1 = float(vp.y + vp.height);
    if (batch.clip) {
        x0 = std::max(x0, float(batch.clip->x));
        y0 = std::max(y0, float(batch.clip->y));
        x1 = std::min(x1, float(batch.clip->x + batch.clip->width));
        y1 = std::min(y1, float(batch.clip->y + batch.clip->height));
    }
    if (x1 <= x0 || y1 <= y0) return 0;
    double total = 0;
    const std::uint32_t end = batch.firstIndex + batch.indexCount;
    for (std::uint32_t i = batch.firstIndex; i + 3 <= end; i += 3) {
        // Each cut adds at most one corner to a convex shape, so three corners become at most
        // seven.
        Vec2 a[8], b[8];
        bool behind = false;
        for (int k = 0; k < 3; ++k) {
            const Vec4 c = view.viewProjection * Vec4(verts[idx[i + k]].position, 1.f);
            if (c.w <= 0) behind = true;
            a[k] = {float(vp.x) + (c.x / c.w + 1) * 0.5f * float(vp.width),
                    float(vp.y) + (c.y / c.w + 1) * 0.5f * float(vp.height)};
        }
        if (behind) continue;
        int n = clipEdge(a, 3, b, 0, x0, 1);
        n = clipEdge(b, n, a, 0, x1, -1);
        n = clipEdge(a, n, b, 1, y0, 1);
        n = clipEdge(b, n, a, 1, y1, -1);
        if (n >= 3) total += polygonArea(a, n);
    }
    return total;
}

} // namespace lt
