/*
 * Describes a sprite or plain colour as a SpriteShape and lets appendSprite() build its mesh.
 * stateChanged() compares a snapshot of everything the mesh depends on, and populateMesh() settles
 * the draw type, the scale and the aspect-corrected rectangle first.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace lt {

void UiImage::describe(TypeBuilder<UiImage>& t) {
    // "type" names the component in documents, so the image kind is "imageType" there.
    t.field("sprite", &UiImage::sprite).field("imageType", &UiImage::type);
    t.field("preserveAspect", &UiImage::preserveAspect).field("fillCenter", &UiImage::fillCenter);
    t.field("fillMethod", &UiImage::fillMethod).field("fillOrigin", &UiImage::fillOrigin);
    t.field("fillAmount", &UiImage::fillAmount).field("fillClockwise", &UiImage::fillClockwise);
    t.field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier);
}

// Canvas units per sprite pixel: reference 100, sprite 200 and multiplier 1 give 0.5, so a 10
// pixel border is 5 units wide. Zero or negative inputs fall back to 100 and 1, which keeps the
// divisor positive.
float UiImage::pixelScale(float referencePpu) const {
    const float ppu = sprite && sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    const float mul = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.f;
    return referencePpu / (ppu * mul);
}

Vec2 UiImage::preferredSize() const {
    if (!sprite) return {0, 0};
    // Native size at the reference scale (ppu 100 against the usual reference of 100).
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    // A 64 pixel sprite at 50 pixels per unit becomes 64 * 2 = 128 units.
    return sprite->rect.size() * (100.f / ppu);
}

void UiImage::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const Vec2 s = preferredSize();
    // Axis 0 is the width, axis 1 the height.
    rt->setSizeWithCurrentAnchors(0, s.x);
    rt->setSizeWithCurrentAnchors(1, s.y);
}

bool UiImage::stateChanged() {
    State s;
    s.sprite = sprite.get();
    if (sprite) {
        // Border and rectangle are copied because the sprite is compared by pointer, which would
        // miss an edit in place. The version does the same for the texture's contents.
        s.border = sprite->border;
        s.spriteRect = sprite->rect;
        if (sprite->texture) s.textureVersion = sprite->texture->version();
    }
    s.color = color;
    s.type = type;
    s.preserveAspect = preserveAspect;
    s.fillCenter = fillCenter;
    s.fillClockwise = fillClockwise;
    s.fillMethod = fillMethod;
    s.fillOrigin = fillOrigin;
    s.fillAmount = fillAmount;
    s.ppuMultiplier = pixelsPerUnitMultiplier;
    if (hasState_ && s == state_) return false;
    state_ = s;
    hasState_ = true;
    return true;
}

void UiImage::populateMesh(MeshBuilder& out, const Rect& rect, const GraphicEnv& env) {
    SpriteShape shape;
    shape.sprite = sprite.get();
    shape.rect = rect;
    shape.color = color;
    shape.type = type;
    // Changed before the aspect test below, so a sliced image without borders also honours
    // preserveAspect.
    if (type == ImageType::Sliced && (!sprite || !sprite->hasBorder())) shape.type = ImageType::Simple;
    shape.pixelScale = pixelScale(env.referencePixelsPerUnit);
    shape.fillCenter = fillCenter;
    shape.fillMethod = fillMethod;
    shape.fillOrigin = fillOrigin;
    shape.fillAmount = fillAmount;
    shape.fillClockwise = fillClockwise;
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 &&
        (shape.type == ImageType::Simple || shape.type == ImageType::Filled)) {
        // Largest rectangle of the sprite's aspect inside the rect, placed by the pivot.
        const float aspect = sprite->rect.width / sprite->rect.height;
        Rect r = rect;
        // Too wide, so the height decides. A square sprite in a 200 x 100 rect with x = -100 gets
        // w = 100 and pivotX = 0.5, and moves to x = -100 + 100 * 0.5 = -50.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            const float w = r.height * aspect;
            // The rect is relative to the pivot at the origin, so -x / width is the pivot's
            // fraction. An empty rect counts as centred.
            const float pivotX = rect.width > 0 ? -rect.x / rect.width : 0.5f;
            r.x += (rect.width - w) * pivotX;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            const float pivotY = rect.height > 0 ? -rect.y / rect.height : 0.5f;
            r.y += (rect.height - h) * pivotY;
            r.height = h;
        }
        shape.rect = r;
    }
    appendSprite(out, shape);
}

} // namespace lt
