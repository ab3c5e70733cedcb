#pragma once
// A component that can show a picture made elsewhere (a camera's target texture): an interface raw image,
// a mesh. Lets a producer hand its picture on without knowing the module of the component that shows it.
#include "engine/assets/Texture.h"

namespace lt {

class TextureDisplay {
public:
    virtual ~TextureDisplay() = default;
    /// Shows `texture` from now on (nothing changes when it already does).
    virtual void showTexture(const TexturePtr& texture) = 0;
};

} // namespace lt
