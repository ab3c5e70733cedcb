/*
 * Clamps both sides to at least 1 before sizing the texture: 0x5 becomes 1x5.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace lt {

RenderTarget::RenderTarget(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      texture_(std::make_shared<Texture>(Image(width_, height_), "render target")) {}

} // namespace lt
