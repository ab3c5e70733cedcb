#pragma once
// Splits a simple polygon (convex or not, either winding) into convex pieces of at most `maxVertices`
// vertices: ear clipping into triangles, then greedy merging of neighbours while the union stays convex.
// Self-intersecting input never loops forever: when no ear can be found, a convex corner (or any
// corner) is clipped anyway so that every point ends up in some piece.
#include "engine/core/Math.h"

#include <vector>

namespace lt {

/// Signed area (positive for counter-clockwise points).
float polygonArea(const std::vector<Vec2>& points);

/// Convex pieces, each counter-clockwise; points closer than `weld` to their predecessor are dropped.
std::vector<std::vector<Vec2>> decomposeConvex(const std::vector<Vec2>& points, int maxVertices,
                                               float weld = 1e-4f);

} // namespace lt
