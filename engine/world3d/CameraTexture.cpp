/*
 * Runs from both start() and lateUpdate(), so apply() compares before it creates: the target is
 * replaced only when the clamped size differs, while the camera and the display are brought up to
 * date on each successful call.
 */
#include "engine/world3d/CameraTexture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/TextureDisplay.h"
#include "engine/world3d/MeshRenderer.h"

#include <algorithm>

namespace lt {

bool CameraTexture::apply() {
    auto* cam = object().getComponent<SceneCamera>();
    auto* pass = engine().service<SceneRenderer>();
    if (!cam || !pass) return false;
    const int w = std::clamp(width, 1, kMaxSize), h = std::clamp(height, 1, kMaxSize);
    if (!target_ || target_->width() != w || target_->height() != h) {
        RenderTargetPtr t = pass->renderer().createRenderTarget(w, h);
        if (!t) {
            // Logged once per component, since a failing creation is tried again at the next
            // lateUpdate(). Returning here leaves an earlier target_ and the camera's use of it
            // untouched.
            if (!warned_) logger().warning("CameraTexture: no picture of " + std::to_string(w) + "x" + std::to_string(h) + " for " + object().path());
            warned_ = true;
            return false;
        }
        target_ = std::move(t);
    }
    if (cam->targetTexture != target_) cam->targetTexture = target_;
    if (SceneObject* d = display.get()) {
        const TexturePtr& tex = target_->texture();
        // The display's raw image (interface) and mesh, whichever it has.
        for (TextureDisplay* shown : d->getComponents<TextureDisplay>()) shown->showTexture(tex);
    }
    // True even without a display; the camera then still draws into the target.
    return true;
}

} // namespace lt
