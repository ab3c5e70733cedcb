#pragma once
// What a renderer did, for tests, benchmarks and the on-screen log.
#include <cstdint>

namespace lt {

struct RenderStats {
    std::uint64_t frames = 0;          ///< present() calls
    std::uint64_t drawLists = 0;       ///< draw() calls
    std::uint64_t batches = 0;         ///< draw calls issued (or that would be)
    std::uint64_t triangles = 0;
    std::uint64_t textureUploads = 0;  ///< full uploads of a texture's pixels
    std::uint64_t clears = 0;          ///< colour clears carried out (a clear an opaque cover hides is not)
    std::uint64_t opaqueBatches = 0;   ///< draw calls made without blending
    /// Pixels painted with and without blending, overdraw counted (see FillArea.h); counted by the GL
    /// renderer while Renderer::countFill(true).
    std::uint64_t blendedPixels = 0;
    std::uint64_t opaquePixels = 0;
    /// With damage tracking: pixels of the window redrawn (the changed rectangles), and window frames whose
    /// list repeated the last one and drew nothing.
    std::uint64_t damagedPixels = 0;
    std::uint64_t unchangedFrames = 0;
};

} // namespace lt
