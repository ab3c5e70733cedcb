#pragma once
// A light infinitely far away shining along its object's forward (+z) axis: the sun of the 3D scenes.
// Only the first enabled light lights the meshes (see RenderSettings).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace lt {

class DirectionalLight final : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    static void describe(TypeBuilder<DirectionalLight>& t) {
        t.field("color", &DirectionalLight::color).field("intensity", &DirectionalLight::intensity);
    }
    void onEnable() override;
    void onDisable() override;

    /// Unit vector from a lit surface towards the light (the opposite of where it shines).
    Vec3 towardsLight() const;
};

} // namespace lt
