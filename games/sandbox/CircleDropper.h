#pragma once
// Drops balls into the 2D sandbox: one every `interval` seconds from a random place along the top, up to
// `maxCircles`; the oldest is removed when a new one would pass the limit. Random choices come from
// `seed`, so every run drops the same balls.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace lt {

class SceneObject;

class CircleDropper final : public Component {
public:
    float interval = 0.5f;
    int maxCircles = 12;
    float minRadius = 0.2f;
    float maxRadius = 0.35f;
    float spreadX = 1.5f; ///< drops fall from x in [-spreadX, spreadX] around this object
    float bounciness = 0.3f;
    std::vector<Color> palette{Color::hex(0xFF7043), Color::hex(0xFFCA28), Color::hex(0x66BB6A), Color::hex(0x29B6F6)};
    int seed = 7;

    static void describe(TypeBuilder<CircleDropper>& t);
    void start() override;
    void update() override;

    /// Drops one ball now; returns it.
    SceneObject* drop();
    std::size_t count() const { return circles_.size(); }

private:
    float random01();

    std::vector<Handle<SceneObject>> circles_;
    Handle<SceneObject> material_;
    float clock_ = 0;
    std::uint32_t rng_ = 1;
    int made_ = 0;
};

} // namespace lt
