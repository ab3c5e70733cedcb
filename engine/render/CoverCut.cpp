/*
 * Works out which pixels a rectangle covers and cuts such rectangles out of a quad drawn beneath
 * them. Both entry points rely on findQuad(), which projects six indices to target pixels and
 * rejects whatever is not an axis-aligned rectangle. coveredPixels() rounds that rectangle to
 * whole pixels, giving rectangles in the form that cutHoles() takes as holes. cutHoles() lays a
 * grid along the hole edges and emits the visible cells as new quads, leaving the source list
 * untouched.
 */
#include "engine/render/CoverCut.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

// The four corners of two triangles forming an axis-aligned rectangle in target pixels: bottom-left,
// bottom-right, top-right, top-left as indices into the list's vertices, with the rectangle's bounds.
struct Quad {
    std::uint32_t corner[4];
    float x0, y0, x1, y1;
};

std::optional<Quad> findQuad(const DrawList& list, std::uint32_t first, std::uint32_t count, const Mat4& vp,
                             const PixelRect& viewport) {
    if (count != 6) return std::nullopt;
    const auto& idx = list.indices();
    const auto& verts = list.vertices();
    Vec2 px[6];
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = 0; k < 6; ++k) {
        const Vec4 c = vp * Vec4(verts[idx[first + k]].position, 1.f);
        // A vertex at or behind the camera plane has no usable projection, so the whole quad is
        // refused.
        if (c.w <= 0) return std::nullopt;
        // Maps -1..1 to the viewport: in one starting at 0 and 100 pixels wide, 0.5 lands on 75.
        px[k] = {float(viewport.x) + (c.x / c.w + 1) * 0.5f * float(viewport.width),
                 float(viewport.y) + (c.y / c.w + 1) * 0.5f * float(viewport.height)};
        x0 = std::min(x0, px[k].x), y0 = std::min(y0, px[k].y), x1 = std::max(x1, px[k].x), y1 = std::max(y1, px[k].y);
    }
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return std::nullopt;
    // ~0u marks a corner that no vertex has claimed yet.
    Quad q{{~0u, ~0u, ~0u, ~0u}, x0, y0, x1, y1};
    const float eps = 1e-3f;
    for (int k = 0; k < 6; ++k) {
        const bool left = std::fabs(px[k].x - x0) < eps, right = std::fabs(px[k].x - x1) < eps;
        const bool bottom = std::fabs(px[k].y - y0) < eps, top = std::fabs(px[k].y - y1) < eps;
        if (!(left || right) || !(bottom || top)) return std::nullopt; // not on a corner
        // The vertex is known to lie on one vertical and one horizontal edge, so two tests pick
        // the corner, counter-clockwise from bottom-left.
        const int c = bottom ? (left ? 0 : 1) : (right ? 2 : 3);
        const std::uint32_t v = idx[first + k];
        // Two triangles name six vertices for four corners. Separate vertices may share a corner
        // only at exactly the same position, since points at different depths can project to one
        // pixel position.
        if (q.corner[c] != ~0u && !(verts[q.corner[c]].position == verts[v].position)) return std::nullopt;
        q.corner[c] = v;
    }
    for (std::uint32_t c : q.corner)
        if (c == ~0u) return std::nullopt;
    // Two triangles over four corners cover the rectangle exactly when their areas add up to it.
    double area = 0;
    for (int t = 0; t < 6; t += 3) {
        const Vec2 a = px[t], b = px[t + 1], c = px[t + 2];
        area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    const double want = double(x1 - x0) * (y1 - y0);
    if (std::fabs(area - want) > 1e-3 * want) return std::nullopt;
    return q;
}

} // namespace

std::optional<PixelRect> coveredPixels(const DrawList& list, std::uint32_t firstIndex, std::uint32_t indexCount,
                                       const Mat4& viewProjection, const PixelRect& viewport,
                                       const std::optional<PixelRect>& clip) {
    const std::optional<Quad> q = findQuad(list, firstIndex, indexCount, viewProjection, viewport);
    if (!q) return std::nullopt;
    // Pixel k's centre is k + 0.5: the ones inside [x0, x1) run from ceil(x0 - 0.5) to ceil(x1 - 0.5) - 1.
    int x0 = int(std::ceil(q->x0 - 0.5f + 1e-3f)), x1 = int(std::ceil(q->x1 - 0.5f - 1e-3f));
    // The slack drops pixels whose centre lies right on an edge, so coverage is never overstated
    // there. Edges 10 and 20 give rows 10 to 19, while 10.5 and 20.5 give 11 to 19.
    int y0 = int(std::ceil(q->y0 - 0.5f + 1e-3f)), y1 = int(std::ceil(q->y1 - 0.5f - 1e-3f));
    // Nothing is drawn outside the viewport, so a rectangle reaching past it covers only the part
    // within.
    x0 = std::max(x0, viewport.x), y0 = std::max(y0, viewport.y);
    x1 = std::min(x1, viewport.x + viewport.width), y1 = std::min(y1, viewport.y + viewport.height);
    if (clip) {
        x0 = std::max(x0, clip->x), y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->width), y1 = std::min(y1, clip->y + clip->height);
    }
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

std::uint32_t cutHoles(const DrawList& list, const Batch& batch, const Mat4& viewProjection, const PixelRect& viewport,
                       std::span<const PixelRect> holes, std::vector<Vertex>& vertices,
                       std::vector<std::uint32_t>& indices) {
    const std::optional<Quad> q = findQuad(list, batch.firstIndex, batch.indexCount, viewProjection, viewport);
    if (!q) return 0;
    const auto& verts = list.vertices();
    const Vertex& bl = verts[q->corner[0]];
    // The pieces copy colour and uv1 from the bottom-left corner, so a gradient or a varying uv1
    // would be lost; such quads are left whole.
    for (std::uint32_t c : q->corner)
        if (!(verts[c].color == bl.color) || !(verts[c].uv1 == bl.uv1)) return 0;
    // Edges of the pieces: the quad's own and every hole edge inside it, on whole pixels.
    std::vector<float> xs{q->x0, q->x1}, ys{q->y0, q->y1};
    std::vector<PixelRect> inside;
    for (const PixelRect& h : holes) {
        // A hole that merely shares an edge with the quad hides nothing and is dropped.
        if (float(h.x) >= q->x1 || float(h.x + h.width) <= q->x0 || float(h.y) >= q->y1 || float(h.y + h.height) <= q->y0)
            continue;
        // The hole is kept at full size, but only its edges strictly inside the quad become cuts.
        inside.push_back(h);
        for (float x : {float(h.x), float(h.x + h.width)})
            if (x > q->x0 && x < q->x1) xs.push_back(x);
        for (float y : {float(h.y), float(h.y + h.height)})
            if (y > q->y0 && y < q->y1) ys.push_back(y);
    }
    if (inside.empty()) return 0;
    std::sort(xs.begin(), xs.end());
    // Holes often share edges; removing equal values avoids cells of zero width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // Each hole edge within the quad is a grid line, so a cell lies wholly inside or wholly
    // outside any hole and testing its centre is enough.
    auto hidden = [&](float cx, float cy) {
        for (const PixelRect& h : inside)
            if (cx > float(h.x) && cx < float(h.x + h.width) && cy > float(h.y) && cy < float(h.y + h.height)) return true;
        return false;
    };
    // A point of the quad from pixel coordinates: positions, texture coordinates bilinear over the corners
    // (exact, the quad being a rectangle).
    const Vertex& br = verts[q->corner[1]];
    const Vertex& tr = verts[q->corner[2]];
    const Vertex& tl = verts[q->corner[3]];
    auto at = [&](float x, float y) {
        // s and t run from 0 to 1 across the quad in pixels. findQuad() rejected sizes below 1e-3,
        // so neither division is by zero.
        const float s = (x - q->x0) / (q->x1 - q->x0), t = (y - q->y0) / (q->y1 - q->y0);
        Vertex v = bl;
        v.position = glm::mix(glm::mix(bl.position, br.position, s), glm::mix(tl.position, tr.position, s), t);
        v.uv = glm::mix(glm::mix(bl.uv, br.uv, s), glm::mix(tl.uv, tr.uv, s), t);
        return v;
    };
    const std::size_t before = indices.size();
    // Works band by band from the bottom. For a quad of 0..100 both ways and a hole at x 20..60, y
    // 30..50, the bottom and top bands give one piece each and the middle band two: four pieces,
    // 24 indices.
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        const float cy = (ys[j] + ys[j + 1]) * 0.5f;
        for (std::size_t i = 0; i + 1 < xs.size();) {
            if (hidden((xs[i] + xs[i + 1]) * 0.5f, cy)) {
                ++i;
                continue;
            }
            std::size_t e = i + 1; // widest run of visible cells in this band
            while (e + 1 < xs.size() && !hidden((xs[e] + xs[e + 1]) * 0.5f, cy)) ++e;
            // Counting from the current end lets the pieces of several batches share one vertex
            // array.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back(at(xs[i], ys[j]));
            vertices.push_back(at(xs[e], ys[j]));
            vertices.push_back(at(xs[e], ys[j + 1]));
            vertices.push_back(at(xs[i], ys[j + 1]));
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            // Continues at the cell that ended the run, which is either hidden or past the last
            // column.
            i = e;
        }
    }
    // Only the indices added by this call are counted; if the holes hide every cell, that is 0 and
    // both arrays are unchanged.
    return static_cast<std::uint32_t>(indices.size() - before);
}

} // namespace lt
