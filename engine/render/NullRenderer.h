#pragma once
// A renderer for headless runs: accepts every call, draws nothing, counts what it would have drawn.
#include "engine/render/Renderer.h"

namespace lt {

class NullRenderer final : public Renderer {
public:
    /// `size` stands in for the window's drawable size.
    /// `size`: the window it stands in for (what targetSize() answers without a target).
    explicit NullRenderer(IVec2 size = {0, 0}) : windowSize_(size) {}

    void setWindowSize(IVec2 size) { windowSize_ = size; }

    void beginFrame() override { target_ = nullptr; }
    void setTarget(RenderTarget* target) override { target_ = target; }
    IVec2 targetSize() const override;
    void clear(const Color&) override { ++stats_.clears; }
    void draw(DrawList& list) override;
    /// Always empty: nothing is drawn.
    Image readPixels() override { return {}; }
    void present() override { ++stats_.frames; }
    RenderTargetPtr createRenderTarget(int width, int height) override;
    ShaderId createShader(const ShaderSource&) override { return ++shaders_; }

private:
    IVec2 windowSize_;
    RenderTarget* target_ = nullptr;
    ShaderId shaders_ = kSpriteShader;
};

} // namespace lt
