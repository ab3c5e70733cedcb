/*
 * Records meshes as commands over shared arrays, then sorts and merges them into batches.
 * addMesh() stamps each command with the current view and clip, so those must be set before the
 * mesh they apply to. finish() reads the recorded arrays without changing them and rebuilds the
 * output arrays from scratch, which is why recording can go on afterwards and finish() can run
 * again.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>

namespace lt {

// order_ is left alone because finish() resizes and refills it.
void DrawList::clear() {
    views_.clear();
    materials_.clear();
    clips_.clear();
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    currentView_ = 0;
    currentClip_ = -1;
    batches_.clear();
    outVertices_.clear();
    outIndices_.clear();
    finished_ = false;
}

// The current clip is not reset and carries over to the new view.
std::uint32_t DrawList::addView(const RenderView& view) {
    views_.push_back(view);
    currentView_ = static_cast<std::uint32_t>(views_.size() - 1);
    return currentView_;
}

void DrawList::setView(std::uint32_t index) {
    assert(index < views_.size() && "lt::DrawList::setView(): no such view");
    currentView_ = index;
}

void DrawList::setClip(const PixelRect& rect) {
    // Only the last entry is compared, so the current clip is the last one in either case. Setting
    // the same rectangle again after clearClip() reuses its entry.
    if (clips_.empty() || !(clips_.back() == rect)) clips_.push_back(rect);
    currentClip_ = static_cast<std::int32_t>(clips_.size() - 1);
}

void DrawList::clearClip() { currentClip_ = -1; }

void DrawList::addMesh(const Material& material, SortKey key, std::span<const Vertex> vertices,
                       std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty()) return;
#ifndef NDEBUG
    for (std::uint32_t i : indices) assert(i < vertices.size() && "lt::DrawList::addMesh(): index out of range");
#endif
    // Sprite-heavy frames repeat one material many times in a row: share its entry.
    if (materials_.empty() || !(materials_.back() == material)) materials_.push_back(material);
    Command c;
    c.key = key.packed();
    c.view = currentView_;
    c.seq = static_cast<std::uint32_t>(commands_.size());
    c.material = static_cast<std::uint32_t>(materials_.size() - 1);
    c.clip = currentClip_;
    // Offsets rather than pointers, as the arrays may move while they grow. The indices stay
    // relative to the mesh's own vertices until finish() shifts them.
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(c);
    finished_ = false;
}

void DrawList::finish() {
    // Positions are sorted instead of the commands, which stay in recording order.
    order_.resize(commands_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // seq makes the sort total, so plain sort is stable in effect.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Command& x = commands_[a];
        const Command& y = commands_[b];
        if (x.view != y.view) return x.view < y.view;
        if (x.key != y.key) return x.key < y.key;
        return x.seq < y.seq;
    });

    batches_.clear();
    outVertices_.clear();
    outIndices_.clear();
    outVertices_.reserve(vertices_.size());
    outIndices_.reserve(indices_.size());
    const Command* prev = nullptr;
    for (std::uint32_t ci : order_) {
        const Command& c = commands_[ci];
        const auto base = static_cast<std::uint32_t>(outVertices_.size());
        const auto firstIndex = static_cast<std::uint32_t>(outIndices_.size());
        outVertices_.insert(outVertices_.end(), vertices_.begin() + c.firstVertex,
                            vertices_.begin() + c.firstVertex + c.vertexCount);
        // A mesh placed after 4 vertices has its indices 0, 1, 2 turned into 4, 5, 6.
        for (std::uint32_t i = 0; i < c.indexCount; ++i) outIndices_.push_back(base + indices_[c.firstIndex + i]);

        const bool sameClip = prev && (prev->clip == c.clip ||
                                       (prev->clip >= 0 && c.clip >= 0 && clips_[prev->clip] == clips_[c.clip]));
        // Only neighbours in sorted order merge, since joining others would change what is drawn
        // on top. Materials are also compared by value, because recording A, B, A stores A twice.
        const bool merge = prev && prev->view == c.view && sameClip &&
                           (prev->material == c.material || materials_[prev->material] == materials_[c.material]);
        if (merge) {
            // Enough to extend the batch, as this command's indices were appended right behind it.
            batches_.back().indexCount += c.indexCount;
        } else {
            Batch b;
            b.view = c.view;
            // Points into materials_, which may move when it grows: after another addMesh() or
            // clear(), run finish() again before using the batches.
            b.material = &materials_[c.material];
            if (c.clip >= 0) b.clip = clips_[c.clip];
            b.firstIndex = firstIndex;
            b.indexCount = c.indexCount;
            batches_.push_back(b);
        }
        prev = &c;
    }
    finished_ = true;
}

} // namespace lt
