#pragma once
// How clips reach values outside the transform. A component that wants clip tracks to drive its colour,
// alpha, fill amount or picture also derives from AnimatedProperty and answers the property names it
// knows; the animator asks the components on a track's object in order and remembers the first that
// accepts. Colour arrives channel by channel ("color.r", "color.g", "color.b", "color.a"), so a clip that
// animates only "color.a" leaves the other channels alone.
#include "engine/assets/Texture.h"

#include <string_view>

namespace lt {

class AnimatedProperty {
public:
    virtual ~AnimatedProperty() = default;
    /// Sets the float channel `name`; false when this component has no such property.
    virtual bool setAnimatedFloat(std::string_view name, float value) = 0;
    /// Sets a picture-valued property ("sprite"); false when this component has none.
    virtual bool setAnimatedSprite(std::string_view name, const SpritePtr& sprite) {
        (void)name;
        (void)sprite;
        return false;
    }
};

} // namespace lt
