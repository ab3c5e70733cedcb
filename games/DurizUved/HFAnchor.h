#pragma once
// An anchor a picture button trails: it circles an ellipse about where it was laid out, so the buttons
// float about the board. Anchors and buttons share one parent space (anchored positions).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

class HFAnchor final : public lt::Component {
public:
    lt::Vec2 Radius{60, 40}; ///< canvas units
    float Speed = 0.6f;      ///< radians per second
    float Phase = 0;         ///< radians

    static void describe(lt::TypeBuilder<HFAnchor>& t);
    void start() override;
    void update() override;

private:
    lt::Vec2 _centre{0, 0};
    float _angle = 0;
};
