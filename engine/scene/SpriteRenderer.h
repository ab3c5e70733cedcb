#pragma once
// A sprite in the world: drawn by every camera that sees its layer, at its pivot, one world unit per
// sprite.pixelsPerUnit pixels (Simple), or stretched to `size` world units as a nine-slice (Sliced) or
// repeated picture (Tiled). Order: sortingLayer, then sortingOrder, then distance (far first), then the
// order the renderers were enabled. The world mesh is cached until the transform or a property changes.
#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteGeometry.h"

#include <memory>

namespace lt {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
LT_ENUM_NAMES(SpriteDrawMode, Simple, Sliced, Tiled)

class SpriteRenderer final : public Component {
public:
    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1}; ///< world units, for Sliced and Tiled
    /// Replaces the default sprite material (the texture stays the sprite's).
    std::shared_ptr<Material> material;

    static void describe(TypeBuilder<SpriteRenderer>& t);
    void onEnable() override;
    void onDisable() override;

    /// World-space bounds of the picture (x, y).
    Rect bounds();
    /// Brings the cached world mesh up to date; false when there is nothing to draw.
    bool prepare();
    const MeshBuilder& worldMesh() const { return world_; }
    const Material& drawMaterial() const { return material_; }
    /// The world corners of the mesh's local rectangle, for culling.
    const Vec3* corners() const { return corners_; }

private:
    struct State {
        const Sprite* sprite = nullptr;
        Rect spriteRect;
        Vec4 border{0};
        Vec2 pivot{0};
        float ppu = 0;
        Color color;
        bool flipX = false, flipY = false;
        SpriteDrawMode drawMode{};
        Vec2 size{0};
        const Material* material = nullptr;
        std::uint64_t textureVersion = 0;
        bool operator==(const State&) const = default;
    };
    State state_;
    bool built_ = false;
    unsigned long long revision_ = ~0ull;
    MeshBuilder local_, world_;
    Material material_;
    Vec3 corners_[4]{};
    Rect localRect_;
};

} // namespace lt
