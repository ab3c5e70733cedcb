#pragma once
// A strip through a list of points, facing the camera: width and colour vary along the line (start/end
// values, shaped by an optional width curve and colour gradient over the line's length from 0 to 1),
// points in world space or in the object's frame, corners and ends rounded with small fans. Drawn by
// every camera that sees the object's layer, unlit and depth-tested without writing depth; in a 2D view
// the strip lies in the view plane, as drawn lines do.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/WorldRenderable.h"

#include <vector>

namespace lt {

/// A colour at a place along the line (0 = first point, 1 = last).
struct GradientKey {
    float time = 0;
    Color color = Color::white();
    static void describeRecord(RecordBuilder<GradientKey>& r) {
        r.field("time", &GradientKey::time).field("color", &GradientKey::color);
    }
};

class LineRenderer final : public Component, public WorldRenderable {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false; ///< joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// Width factor along the line: (place 0..1, factor) keys, linear between them; empty means 1.
    std::vector<Vec2> widthCurve;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Overrides start/end colour when it has keys (linear between them, held beyond the ends).
    std::vector<GradientKey> colorGradient;
    int cornerVertices = 4; ///< steps of the fan that rounds each corner (0: square joins)
    int endCapVertices = 0; ///< steps of the half-discs on the ends (0: flat ends)
    TexturePtr texture;
    int sortingLayer = 0;
    int sortingOrder = 0;

    static void describe(TypeBuilder<LineRenderer>& t);
    void onEnable() override;
    void onDisable() override;
    bool recordWorld(const WorldDrawContext& ctx) override;

    std::size_t positionCount() const { return positions.size(); }
    void setPositions(std::vector<Vec3> p) { positions = std::move(p); }
    void setPosition(std::size_t index, Vec3 p);

    /// Width and colour at place `t` (0..1) along the line.
    float widthAt(float t) const;
    Color colorAt(float t) const;
    /// The strip in world space for a camera looking along `viewForward`, appended to `out`.
    void buildMesh(MeshBuilder& out, Vec3 viewForward) const;
    /// World positions of the points.
    void worldPoints(std::vector<Vec3>& out) const;

private:
    MeshBuilder mesh_;
    mutable std::vector<Vec3> points_;
    mutable std::vector<float> places_;
};

} // namespace lt
