#pragma once
// A whole texture (a video frame, a render target, a downloaded picture) drawn into the rectangle.
// uvRect picks the part shown in normalised texture coordinates with y up from the bottom of the picture.
#include "engine/scene/TextureDisplay.h"
#include "engine/ui/Graphic.h"

namespace lt {

class RawImage final : public Graphic, public TextureDisplay {
public:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};

    static void describe(TypeBuilder<RawImage>& t) {
        t.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
    }
    TexturePtr mainTexture() const override { return texture; }
    void showTexture(const TexturePtr& t) override {
        if (texture != t) texture = t;
    }
    Vec2 preferredSize() const override {
        return texture ? Vec2(texture->width() * uvRect.width, texture->height() * uvRect.height) : Vec2(0);
    }

protected:
    void populateMesh(MeshBuilder& out, const Rect& r, const GraphicEnv&) override;
    bool stateChanged() override;

private:
    const Texture* lastTexture_ = nullptr;
    Rect lastUv_{-1, -1, -1, -1};
    Color lastColor_{-1, -1, -1, -1};
};

} // namespace lt
