#pragma once
// Sets the scene's ambient light colour while enabled (how scene documents author it); the colour stays
// after it is disabled, as scene settings do.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace lt {

class AmbientLight final : public Component {
public:
    Color color{0.35f, 0.35f, 0.38f, 1};

    static void describe(TypeBuilder<AmbientLight>& t) { t.field("color", &AmbientLight::color); }
    void onEnable() override;
};

} // namespace lt
