#pragma once
// Leaving out what a later opaque rectangle paints over. The picture behind an interface (a full-screen
// background) is mostly hidden by opaque panel and button middles drawn after it; on a software rasteriser
// every hidden pixel still costs its shading. Cutting those rectangles out of the background quad draws
// the same picture for less fill.
#include "engine/render/DrawList.h"

#include <optional>
#include <span>
#include <vector>

namespace lt {

/// The pixels (target pixels, origin bottom-left, whole pixels) an axis-aligned rectangle of triangles
/// [first, first + count) of `list` covers: the pixel centres inside it, clipped to `clip` when given.
/// Nothing when the triangles are not two forming one axis-aligned rectangle.
std::optional<PixelRect> coveredPixels(const DrawList& list, std::uint32_t firstIndex, std::uint32_t indexCount,
                                       const Mat4& viewProjection, const PixelRect& viewport,
                                       const std::optional<PixelRect>& clip);

/// Rewrites the batch's quad (two triangles forming an axis-aligned rectangle of one colour) without the
/// `holes`: appends the remaining pieces to `vertices` and `indices` (texture coordinates and positions
/// interpolated from the quad's corners) and returns how many indices it added. 0 when the batch is not
/// such a quad, when no hole touches it or when the holes hide all of it: nothing is appended then, and
/// drawing the quad whole stays right.
std::uint32_t cutHoles(const DrawList& list, const Batch& quad, const Mat4& viewProjection, const PixelRect& viewport,
                       std::span<const PixelRect> holes, std::vector<Vertex>& vertices,
                       std::vector<std::uint32_t>& indices);

} // namespace lt
