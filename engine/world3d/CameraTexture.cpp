/*
 * Keeps the camera's render target at the requested size and passes it on. start() and
 * lateUpdate() both run apply(), so a missing renderer, a new size or a new display is dealt with
 * on a later pass.
 */
#include "engine/world3d/CameraTexture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SceneCamera.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/world3d/MeshRenderer.h"

#include <algorithm>

namespace lt {

bool CameraTexture::apply() {
    auto* cam = object().getComponent<SceneCamera>();
    auto* pass = engine().service<SceneRenderer>();
    if (!cam || !pass) return false;
    // A width of 0 becomes 1, and 9000 becomes 4096.
    const int w = std::clamp(width, 1, kMaxSize), h = std::clamp(height, 1, kMaxSize);
    if (!target_ || target_->width() != w || target_->height() != h) {
        RenderTargetPtr t = pass->renderer().createRenderTarget(w, h);
        if (!t) {
            if (!warned_) logger().warning("CameraTexture: no picture of " + std::to_string(w) + "x" + std::to_string(h) + " for " + object().path());
            warned_ = true;
            return false;
        }
        // Replaced only once the new target exists, so a failed resize leaves the camera its old
        // one.
        target_ = std::move(t);
    }
    if (cam->targetTexture != target_) cam->targetTexture = target_;
    if (SceneObject* d = display.get()) {
        const TexturePtr& tex = target_->texture();
        if (auto* raw = d->getComponent<RawImage>(); raw && raw->texture != tex) raw->texture = tex;
        if (auto* mesh = d->getComponent<MeshRenderer>(); mesh && mesh->texture != tex) mesh->texture = tex;
    }
    return true;
}

} // namespace lt
