#pragma once
// Splitting a batch by what blending its triangles need. Rounded panels and buttons are nine-slices
// whose middle is opaque, and invisible hit areas are quads with alpha 0: drawing the first without
// blending and the second not at all paints the same pixels for less fill work.
#include "engine/assets/Image.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lt {

/// Which texels of a picture are fully opaque, answered for any rectangle in constant time.
class OpacityMap {
public:
    /// Forgets the picture: nothing is known to be opaque.
    void clear();
    /// Reads the alpha of a straight-alpha picture. Pictures larger than `maxTexels` only record whether
    /// every texel is opaque (a table per texel would cost more memory than it saves).
    void build(const Image& image, std::size_t maxTexels = 512 * 512);
    /// Marks a picture as opaque everywhere (the plain white used for untextured draws).
    void setAllOpaque(int width, int height);

    bool allOpaque() const { return all_; }
    /// True when every texel in columns [x0, x1] and rows [y0, y1] (top row 0, clamped to the picture)
    /// has alpha 1.
    bool opaque(int x0, int y0, int x1, int y1) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    bool all_ = false;
    std::vector<std::uint32_t> sums_; ///< summed-area table of non-opaque texels, (width+1) x (height+1)
};

/// A sub-range of a batch's indices drawn with one blending choice.
struct DrawRun {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool blend = true;
};

/// Splits an alpha-blended batch of the built-in sprite shader (its indices into `vertices`) into runs,
/// keeping the triangles' order:
/// a triangle whose tints are opaque and whose texture coordinates only reach opaque texels (bilinear
/// neighbours included) is drawn without blending; one whose tints all have alpha 0 is left out. `texels`
/// describes the batch's texture (null: nothing is known, every triangle blends); `repeat` says the
/// texture wraps, so coordinates beyond its edges need all of it opaque. Replaces `out`.
void splitBlendRuns(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Batch& batch,
                    const OpacityMap* texels, bool repeat, std::vector<DrawRun>& out);

} // namespace lt
