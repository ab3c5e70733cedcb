#pragma once
// The image widget ("Image" in scene documents): a sprite (or plain colour) drawn into its rectangle as a
// simple, nine-slice, tiled or filled picture. Borders and tiles are measured in sprite pixels scaled by
// the canvas's referencePixelsPerUnit / sprite.pixelsPerUnit (times pixelsPerUnitMultiplier's inverse).
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Graphic.h"

namespace lt {

class UiImage : public Graphic {
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;

    static void describe(TypeBuilder<UiImage>& t);

    /// Sizes the rectangle to the sprite's size in canvas units.
    void setNativeSize();
    Vec2 preferredSize() const override;
    TexturePtr mainTexture() const override { return sprite ? sprite->texture : nullptr; }

protected:
    void populateMesh(MeshBuilder& out, const Rect& rect, const GraphicEnv& env) override;
    bool stateChanged() override;

private:
    float pixelScale(float referencePpu) const;
    struct State {
        const Sprite* sprite = nullptr;
        Vec4 border{0};
        Rect spriteRect;
        Color color;
        ImageType type{};
        bool preserveAspect = false, fillCenter = true, fillClockwise = true;
        FillMethod fillMethod{};
        int fillOrigin = 0;
        float fillAmount = 1, ppuMultiplier = 1;
        std::uint64_t textureVersion = 0;
        bool operator==(const State&) const = default;
    };
    State state_;
    bool hasState_ = false;
};

} // namespace lt
