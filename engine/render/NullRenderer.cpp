/*
 * Finishes and counts draw lists without touching a GPU, and hands out targets that carry just a
 * size and a CPU-side texture.
 */
#include "engine/render/NullRenderer.h"

namespace lt {
namespace {

// Gives make_shared a public constructor, since RenderTarget's is protected.
struct NullTarget final : RenderTarget {
    NullTarget(int w, int h) : RenderTarget(w, h) {}
};

} // namespace

IVec2 NullRenderer::targetSize() const { return target_ ? IVec2(target_->width(), target_->height()) : windowSize_; }

void NullRenderer::draw(DrawList& list) {
    if (!list.finished()) list.finish();
    ++stats_.drawLists;
    stats_.batches += list.batches().size();
    stats_.triangles += list.indices().size() / 3;
}

RenderTargetPtr NullRenderer::createRenderTarget(int width, int height) {
    return std::make_shared<NullTarget>(width, height);
}

} // namespace lt
