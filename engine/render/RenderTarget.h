#pragma once
// An offscreen picture that a Renderer draws into and that can then be drawn as a texture (render
// textures, video frames, screenshots at any resolution).
#include "engine/assets/Texture.h"

namespace lt {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    /// The target's colour as a texture for materials. Its CPU image has the target's size but is not
    /// kept in step with the GPU copy; use Renderer::readPixels for the drawn pixels.
    const TexturePtr& texture() const { return texture_; }

protected:
    RenderTarget(int width, int height);
    int width_;
    int height_;
    TexturePtr texture_;
};

using RenderTargetPtr = std::shared_ptr<RenderTarget>;

} // namespace lt
