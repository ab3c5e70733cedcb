#pragma once
// Makes the camera on this object draw into a picture of its own (a minimap, a picture-in-picture) and
// shows that picture on the `display` object: in its RawImage and/or as its MeshRenderer's texture. The
// picture is made as soon as the scene render pass is installed (it needs the renderer) and is kept while
// the component lives, so the camera never falls back to drawing on the screen.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTarget.h"

namespace lt {

class CameraTexture final : public Component {
public:
    int width = 256;  ///< pixels, 1..kMaxSize
    int height = 256;
    Handle<SceneObject> display;

    static constexpr int kMaxSize = 4096;

    static void describe(TypeBuilder<CameraTexture>& t) {
        t.field("width", &CameraTexture::width).field("height", &CameraTexture::height).field("display", &CameraTexture::display);
    }
    void start() override { apply(); }
    void lateUpdate() override { apply(); }

    /// Makes the picture when it is missing or has the wrong size, gives it to the camera and the display;
    /// false while there is no camera or no render pass yet.
    bool apply();
    const RenderTargetPtr& target() const { return target_; }

private:
    RenderTargetPtr target_;
    bool warned_ = false;
};

} // namespace lt
