#pragma once
// Which pixels of a frame can differ from the frame drawn before it, for redrawing only those.
//
// An interface repeats most of its picture from one frame to the next. FrameDamage keeps a copy of the
// last frame's list (its views, batches with their material, texture and texture generation, clip, and
// triangles) and compares the next one with it: batches in order (a run added or dropped in the middle
// only disturbs what lies between the matching ends), and within two batches of the same state their
// triangles one by one (or, when their numbers differ, the matching ends). Every triangle, view clear or
// batch that has no identical partner counts with its bounds, in the old frame and in the new; the damage
// is the rectangle around all of them.
//
// Redrawing exactly the damaged rectangle (scissored, everything in it drawn in order) gives the pixels a
// full redraw gives: a pixel outside it sees the same draws, in the same order, in both frames.
#include "engine/render/DrawList.h"

#include <memory>
#include <optional>
#include <vector>

namespace lt {

/// The smallest rectangle holding both; an empty one adds nothing.
PixelRect unite(const PixelRect& a, const PixelRect& b);
/// What both share (empty when nothing).
PixelRect intersect(const PixelRect& a, const PixelRect& b);

class FrameDamage {
public:
    /// Compares the finished `list`, drawn over a clear to `clear` (none: drawn over what was there) into a
    /// target of `size`, with the frame given last and remembers it. Returns the target pixels (origin
    /// bottom-left) that may differ: empty when the frame repeats the last one; the whole target the first
    /// time, after invalidate(), and when the size or the clear changed.
    PixelRect update(const DrawList& list, const std::optional<Color>& clear, IVec2 size);
    /// The next update reports the whole target: what the target holds is no longer the last frame.
    void invalidate() { valid_ = false; }
    bool valid() const { return valid_; }
    /// After update: the pixels each batch of the list can paint (in the list's batch order), so that a
    /// redraw of a part can leave out the batches wholly outside it.
    const std::vector<PixelRect>& batchBounds() const { return batchBounds_; }

private:
    struct BatchRecord {
        std::uint32_t view = 0;
        Material material; ///< without its texture, which is held weakly below
        std::weak_ptr<Texture> texture;
        bool textured = false;
        std::uint64_t generation = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
        std::optional<PixelRect> clip;
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    struct Frame {
        IVec2 size{0};
        std::optional<Color> clear;
        std::vector<RenderView> views;
        std::vector<BatchRecord> batches;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    void record(const DrawList& list, const std::optional<Color>& clear, IVec2 size, Frame& out) const;
    bool sameState(const BatchRecord& a, const BatchRecord& b) const;
    bool sameTriangle(const BatchRecord& a, std::uint32_t ta, const BatchRecord& b, std::uint32_t tb) const;
    PixelRect triangleBounds(const Frame& f, const BatchRecord& b, std::uint32_t triangle) const;
    void addBatch(const Frame& f, const BatchRecord& b, std::uint32_t fromTriangle, std::uint32_t toTriangle);
    void compareBatches(const BatchRecord& a, const BatchRecord& b);

    Frame last_, next_;
    bool valid_ = false;
    PixelRect damage_;
    std::vector<PixelRect> batchBounds_;
};

} // namespace lt
