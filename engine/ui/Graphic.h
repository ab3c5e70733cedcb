#pragma once
// Base of everything an interface draws: colour, hit-test participation, material, colour/alpha fades,
// and the cached geometry the draw pass submits. A graphic rebuilds its local mesh only when its own state,
// its rectangle or its canvas scale changed, and re-transforms it only when its transform revision or its
// effective tint moved; an unchanged interface costs one copy into the draw list per graphic per frame.
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiBehaviour.h"

#include <memory>
#include <vector>

namespace lt {

class Canvas;
class IMeshModifier;

/// What the draw pass tells a graphic about where it is being drawn.
struct UiDrawContext {
    DrawList* list = nullptr;
    Mat4 viewProjection{1.f};
    IVec2 targetSize{0};
    PixelRect viewport;           ///< the view's part of the target (empty: all of it)
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::uint32_t drawOrder = 0;
    float alpha = 1;              ///< product of the canvas groups above
    bool clipped = false;
    PixelRect clip;               ///< target pixels, valid when clipped
    float pixelsPerUnit = 1;      ///< target pixels per canvas unit (text rasterisation size)
    float referencePixelsPerUnit = 100;
    Nanos now = 0;                ///< unscaled clock, for fades
    std::uint32_t depthKey = 0;   ///< high bits of the draw order: the canvas's depth in a camera view
};

/// Environment handed to populateMesh.
struct GraphicEnv {
    float pixelsPerUnit = 1;
    float referencePixelsPerUnit = 100;
};

class Graphic : public UiBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    /// Replaces the default sprite material (its texture is still the graphic's own).
    std::shared_ptr<Material> material;

    static void describe(TypeBuilder<Graphic>& t);

    /// Tints towards `target` over `duration` unscaled seconds (0: at once); multiplies `color`.
    void crossFadeColor(Color target, float duration);
    /// Fades the tint's alpha alone.
    void crossFadeAlpha(float alpha, float duration);
    /// The fade tint now.
    Color currentTint(Nanos now) const;

    /// Forces a mesh rebuild on the next draw (effects call this when their settings change).
    void setVerticesDirty() { ++dirty_; }
    /// The size the content would like (a sprite's native size, a text's extent); negative: no preference.
    virtual Vec2 preferredSize() const { return {-1, -1}; }
    /// The texture the mesh samples (null: plain colour).
    virtual TexturePtr mainTexture() const { return nullptr; }

    /// Draw pass: rebuilds what changed and records the meshes.
    void submit(UiDrawContext& ctx);
    /// Hit test against the rectangle along a world ray; fills the world point hit.
    bool hitTest(const Ray& worldRay, Vec3& worldHit) const;
    /// The world-space bounds of the last built mesh (x, y), for culling.
    Rect worldBounds() const { return worldBounds_; }

protected:
    UiPart partKind() const override { return UiPart::Graphic; }

    /// One sub-mesh per texture; most graphics have exactly one.
    struct MeshPart {
        TexturePtr texture;
        MeshBuilder local;
        MeshBuilder world;
    };
    /// Builds the parts in local units of `rect` with `color` applied. The default builds one part over
    /// mainTexture() through populateMesh().
    virtual void populate(std::vector<MeshPart>& parts, std::size_t& used, const Rect& rect, const GraphicEnv& env);
    virtual void populateMesh(MeshBuilder&, const Rect&, const GraphicEnv&) {}
    /// True when some drawn property changed since the last call (compares a snapshot, then updates it).
    virtual bool stateChanged() = 0;

private:
    void rebuildWorld(const Mat4& m, Color tint);

    Color fadeFrom_ = Color::white(), fadeTo_ = Color::white();
    float fadeDuration_ = 0;
    Nanos fadeStart_ = 0;

    std::vector<MeshPart> parts_;
    std::size_t usedParts_ = 0;
    std::vector<Material> materials_;
    unsigned dirty_ = 1, builtDirty_ = 0;
    Rect builtRect_{-1, -1, -1, -1};
    float builtPpu_ = -1, builtRefPpu_ = -1;
    unsigned long long builtRevision_ = ~0ull;
    Color builtTint_{-1, -1, -1, -1};
    bool localBuilt_ = false;
    Rect worldBounds_;
};

} // namespace lt
