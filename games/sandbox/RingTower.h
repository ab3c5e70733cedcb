#pragma once
// The 3D sandbox's tower: `tiers` rings stacked downwards every `spacing` units below this object, each
// with a gap of `gapDegrees` turned to a random place (the lowest ring is whole, so the ball always lands),
// coloured from the palette. Tiers are built when the component wakes, as children with ring meshes and
// matching colliders, so a body on this object takes them as its shape.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace lt {

class SceneObject;

class RingTower final : public Component {
public:
    int tiers = 6;
    float spacing = 2.5f;
    float innerRadius = 0.8f;
    float outerRadius = 2.2f;
    float thickness = 0.35f;
    float gapDegrees = 70;
    int segments = 48;
    std::vector<Color> palette{Color::hex(0x26C6DA), Color::hex(0xAB47BC), Color::hex(0xFFA726), Color::hex(0x9CCC65)};
    int seed = 3;
    bool colliders = true; ///< off for drawing-only towers (benchmarks)

    static void describe(TypeBuilder<RingTower>& t);
    void awake() override { build(); }

    /// Builds the tiers (once); returns the tier objects, top first.
    const std::vector<SceneObject*>& build();

    static constexpr int kMaxTiers = 200;

private:
    std::vector<SceneObject*> built_;
    bool done_ = false;
};

} // namespace lt
