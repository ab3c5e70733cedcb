#pragma once
// Order of drawing inside one view: canvas order, then sorting order, then draw order; ties keep the
// order of submission.
#include <algorithm>
#include <cstdint>

namespace lt {

struct SortKey {
    int canvasOrder = 0;         ///< clamped to the 16-bit signed range
    int sortingOrder = 0;        ///< clamped to the 16-bit signed range
    std::uint32_t drawOrder = 0; ///< e.g. hierarchy order inside a canvas

    /// One integer whose unsigned order is the drawing order.
    std::uint64_t packed() const {
        auto bias = [](int v) { return static_cast<std::uint64_t>(std::clamp(v, -32768, 32767) + 32768); };
        return (bias(canvasOrder) << 48) | (bias(sortingOrder) << 32) | drawOrder;
    }
};

} // namespace lt
