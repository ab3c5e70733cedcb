#pragma once
// How many target pixels a batch paints, for the fill counters in RenderStats and for benchmarks that
// look at where a frame's fill goes. The figure is the triangles' area after clipping to the view's
// viewport and the batch's scissor, so overlapping triangles count twice (overdraw is what costs).
#include "engine/render/DrawList.h"

#include <span>

namespace lt {

/// Pixels covered by `batch` of the finished `list` drawn into a target of `targetSize`. Triangles that
/// reach behind a perspective camera (w <= 0) are left out.
double batchCoverage(const DrawList& list, const Batch& batch, IVec2 targetSize);
/// The same for a batch whose indices point into other arrays than the list's (a rewritten copy).
double batchCoverage(const DrawList& list, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                     const Batch& batch, IVec2 targetSize);

} // namespace lt
