#pragma once
// Turns a sprite (or a plain colour) and a rectangle into triangles: simple, nine-slice, tiled and
// filled shapes, the image kinds the widget layer and sprite renderers draw.
#include "engine/core/EnumNames.h"
#include "engine/assets/Texture.h"
#include "engine/render/MeshBuilder.h"

namespace lt {

enum class ImageType { Simple, Sliced, Tiled, Filled };
LT_ENUM_NAMES(ImageType, Simple, Sliced, Tiled, Filled)

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
LT_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

/// Where a fill starts, read per method:
///  Horizontal: 0 left, 1 right.  Vertical: 0 bottom, 1 top.
///  Radial90 (pivot at a corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
///  Radial180 (pivot at an edge's middle) and Radial360 (pivot at the centre): 0 bottom, 1 left, 2 top, 3 right.
using FillOrigin = int;

struct SpriteShape {
    const Sprite* sprite = nullptr; ///< null: untextured, the colour alone
    Rect rect;                      ///< where the picture goes, in local units (y up)
    Color color = Color::white();
    ImageType type = ImageType::Simple;
    float z = 0;
    /// Local units per sprite pixel for nine-slice borders and tile sizes (1 on a canvas at reference
    /// scale; 1 / pixelsPerUnit for a world sprite).
    float pixelScale = 1;
    bool fillCenter = true; ///< nine-slice: draw the middle cell
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;   ///< 0..1
    bool fillClockwise = true;
};

/// Appends the shape's triangles, positions transformed by `transform`. Degenerate input (empty rect, zero
/// fill) appends nothing.
void appendSprite(MeshBuilder& out, const SpriteShape& shape, const Mat4& transform = Mat4(1.f));

/// Texture coordinates of a sprite's rectangle: min is the top-left corner, max the bottom-right (v grows
/// downwards, rows top first). The whole unit square when the sprite has no texture.
void spriteUvRect(const Sprite* sprite, Vec2& uvMin, Vec2& uvMax);

} // namespace lt
