#pragma once
// Rectangular clipping of a subtree to this object's rectangle, through the draw list's scissor (and the
// same rectangle for hit tests). RectMask2D clips its children; Mask does the same and can hide its own
// graphic. Clipping is by the rectangle's screen-aligned bounds, not by the mask sprite's shape.
#include "engine/ui/UiBehaviour.h"

namespace lt {

class Clipper : public UiBehaviour {
protected:
    UiPart partKind() const override { return UiPart::Clipper; }
};

class RectMask2D final : public Clipper {
public:
    static void describe(TypeBuilder<RectMask2D>&) {}
};

class Mask final : public Clipper {
public:
    bool showMaskGraphic = true;
    static void describe(TypeBuilder<Mask>& t) { t.field("showMaskGraphic", &Mask::showMaskGraphic); }
};

} // namespace lt
