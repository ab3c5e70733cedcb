/*
 * Cuts a closed outline into convex pieces. The points are first cleaned and turned
 * counter-clockwise, because the ear, convexity and shared-edge tests rely on that winding. An
 * outline that is already convex and small enough returns as it is; others are clipped into
 * triangles, which are then merged across common edges. Until the final copy, pieces hold indices
 * into the cleaned points, so shared corners match exactly.
 */
#include "engine/physics2d/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace lt {

namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turn at b on the way a -> b -> c: positive for a left (counter-clockwise) turn.
float turn(Vec2 a, Vec2 b, Vec2 c) { return cross(b - a, c - b); }

// Inside or on the boundary: a corner lying on a would-be ear's edge makes that ear invalid (the
// triangle would cover area outside the polygon). Points at the triangle's own corners do not count.
bool blocksEar(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The slack makes a point a hair outside an edge block the ear too.
    constexpr float kEps = 1e-9f;
    if (p == a || p == b || p == c) return false;
    return turn(a, b, p) >= -kEps && turn(b, c, p) >= -kEps && turn(c, a, p) >= -kEps;
}

// Each point is measured against the last one kept, not its direct predecessor. With weld 1 and x
// values 0, 0.6, 1.2, the 0.6 is dropped but 1.2 stays, being 1.2 away from 0.
std::vector<Vec2> weldAndSimplify(const std::vector<Vec2>& in, float weld) {
    std::vector<Vec2> pts;
    const float w2 = weld * weld;
    for (Vec2 p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || glm::dot(p - pts.back(), p - pts.back()) > w2) pts.push_back(p);
    }
    while (pts.size() > 1 && glm::dot(pts.front() - pts.back(), pts.front() - pts.back()) <= w2) pts.pop_back();
    // Drop exactly collinear corners: they add vertices without adding shape.
    bool changed = true;
    // Passes repeat because a removal changes the neighbours' angles, and the erase makes the
    // inner loop step over the point that moved into slot i.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            const float scale = glm::length(b - a) * glm::length(c - b);
            // Scaling by both edge lengths makes this a limit on the sine of the turn, whatever
            // the polygon's size. The dot test keeps spikes: (0,0), (2,0), (1,0) is collinear too,
            // but its dot product is -2.
            if (std::fabs(turn(a, b, c)) <= 1e-6f * scale && glm::dot(b - a, c - b) > 0) {
                pts.erase(pts.begin() + std::ptrdiff_t(i));
                changed = true;
            }
        }
    }
    return pts;
}

// Expects counter-clockwise points; the small negative limit lets nearly straight corners pass.
bool isConvex(const std::vector<Vec2>& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i)
        if (turn(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

using Piece = std::vector<int>; // vertex indices, counter-clockwise

// Joins two pieces that share the edge a -> b (in p) / b -> a (in q).
Piece joinAt(const Piece& p, const Piece& q, int a, int b) {
    // Walks p from b round to a, then adds the corners of q strictly between a and b. For p =
    // {0,1,2}, q = {0,2,3}, a = 2 and b = 0 this gives 0,1,2 and then 3.
    Piece out;
    auto ip = std::find(p.begin(), p.end(), b) - p.begin();
    for (std::size_t k = 0; k < p.size(); ++k) {
        int v = p[(std::size_t(ip) + k) % p.size()];
        out.push_back(v);
        if (v == a) break;
    }
    auto iq = std::find(q.begin(), q.end(), a) - q.begin();
    for (std::size_t k = 1; k < q.size(); ++k) {
        int v = q[(std::size_t(iq) + k) % q.size()];
        if (v == b) break;
        out.push_back(v);
    }
    return out;
}

} // namespace

// Shoelace sum: the unit square counter-clockwise from the origin gives (0 + 1 + 1 + 0) * 0.5 = 1,
// and -1 when reversed.
float polygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

std::vector<std::vector<Vec2>> decomposeConvex(const std::vector<Vec2>& input, int maxVertices, float weld) {
    std::vector<Vec2> pts = weldAndSimplify(input, weld);
    if (pts.size() < 3 || maxVertices < 3) return {};
    if (polygonArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (int(pts.size()) <= maxVertices && isConvex(pts)) return {pts};

    // Ear clipping into triangles.
    std::vector<int> ring(pts.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = int(i);
    std::vector<Piece> pieces;
    // A triangle without positive area yields no piece, but the caller still removes its corner.
    auto emit = [&](int a, int b, int c) {
        if (turn(pts[std::size_t(a)], pts[std::size_t(b)], pts[std::size_t(c)]) > 1e-9f) pieces.push_back({a, b, c});
    };
    // Each pass removes exactly one corner, so the loop ends after size - 3 passes.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::size_t chosen = n;
        for (std::size_t i = 0; i < n && chosen == n; ++i) {
            int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            Vec2 pa = pts[std::size_t(a)], pb = pts[std::size_t(b)], pc = pts[std::size_t(c)];
            if (turn(pa, pb, pc) <= 0) continue;
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                int v = ring[k];
                if (v == a || v == b || v == c) continue;
                if (blocksEar(pts[std::size_t(v)], pa, pb, pc)) empty = false;
            }
            if (empty) chosen = i;
        }
        if (chosen == n) {
            // No proper ear (self-intersecting input): clip a convex corner, or failing that any corner.
            for (std::size_t i = 0; i < n && chosen == n; ++i)
                if (turn(pts[std::size_t(ring[(i + n - 1) % n])], pts[std::size_t(ring[i])],
                         pts[std::size_t(ring[(i + 1) % n])]) > 0)
                    chosen = i;
            if (chosen == n) chosen = 0;
        }
        emit(ring[(chosen + n - 1) % n], ring[chosen], ring[(chosen + 1) % n]);
        ring.erase(ring.begin() + std::ptrdiff_t(chosen));
    }
    emit(ring[0], ring[1], ring[2]);

    // Merge neighbours across shared edges while the union stays convex and small enough.
    std::map<std::pair<int, int>, std::size_t> edgeOwner;
    std::vector<bool> dead(pieces.size(), false);
    // Edges are stored with their direction. Neighbouring counter-clockwise pieces run along a
    // common edge in opposite directions, so looking up {b, a} finds the piece across a -> b, and
    // an outline edge finds none.
    auto index = [&](std::size_t pi) {
        const Piece& p = pieces[pi];
        for (std::size_t k = 0; k < p.size(); ++k) edgeOwner[{p[k], p[(k + 1) % p.size()]}] = pi;
    };
    // The owner check leaves an entry alone when another piece has since claimed the same edge.
    auto unindex = [&](std::size_t pi) {
        const Piece& p = pieces[pi];
        for (std::size_t k = 0; k < p.size(); ++k) {
            auto it = edgeOwner.find({p[k], p[(k + 1) % p.size()]});
            if (it != edgeOwner.end() && it->second == pi) edgeOwner.erase(it);
        }
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) index(i);
    // Piece i keeps absorbing neighbours until none fits, restarting from its new outline after
    // each merge.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        bool merged = true;
        while (merged && !dead[i]) {
            merged = false;
            const Piece p = pieces[i];
            for (std::size_t k = 0; k < p.size() && !merged; ++k) {
                int a = p[k], b = p[(k + 1) % p.size()];
                auto it = edgeOwner.find({b, a});
                if (it == edgeOwner.end() || it->second == i || dead[it->second]) continue;
                const std::size_t j = it->second;
                Piece joined = joinAt(p, pieces[j], a, b);
                std::vector<Vec2> poly;
                for (int v : joined) poly.push_back(pts[std::size_t(v)]);
                // Pieces of m and n corners join into m + n - 2, so two triangles make a quad.
                if (int(joined.size()) > maxVertices || !isConvex(poly)) continue;
                // Both old outlines must leave the map before pieces[i] is overwritten, since
                // unindex reads them; index(i) then hands the outer edges of j to i.
                unindex(i);
                unindex(j);
                pieces[i] = std::move(joined);
                // Absorbed pieces are flagged rather than erased, because the map refers to pieces
                // by position.
                dead[j] = true;
                index(i);
                merged = true;
            }
        }
    }

    std::vector<std::vector<Vec2>> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (dead[i]) continue;
        std::vector<Vec2> poly;
        for (int v : pieces[i]) poly.push_back(pts[std::size_t(v)]);
        out.push_back(std::move(poly));
    }
    return out;
}

} // namespace lt
