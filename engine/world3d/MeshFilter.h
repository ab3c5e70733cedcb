#pragma once
// Which mesh an object shows: one of the built-in shapes from the fields below (rebuilt when a field
// changes), or any mesh handed over in code with setMesh. A MeshRenderer on the same object draws it.
#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world3d/Mesh.h"

namespace lt {

enum class MeshShape { Custom = 0, Box = 1, Sphere = 2, Quad = 3, Cylinder = 4, RingSegment = 5 };
LT_ENUM_NAMES(MeshShape, Custom, Box, Sphere, Quad, Cylinder, RingSegment)

class MeshFilter final : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};      ///< Box: its size; Quad: x and y
    float radius = 0.5f;     ///< Sphere, Cylinder; the outer radius of a RingSegment
    float innerRadius = 0.25f; ///< RingSegment
    float height = 1;        ///< Cylinder, RingSegment
    float startAngle = 0;    ///< RingSegment, degrees from +x towards +z
    float arcAngle = 360;    ///< RingSegment
    int segments = 24;       ///< steps around curved shapes (1..kMaxSegments)
    static constexpr int kMaxSegments = 256;

    static void describe(TypeBuilder<MeshFilter>& t);

    /// The mesh to draw (null for Custom without a mesh). Built shapes are made again when a field changed.
    const MeshPtr& mesh();
    /// Shows `m` from now on; the shape becomes Custom.
    void setMesh(MeshPtr m);

private:
    struct Params {
        MeshShape shape{};
        Vec3 size{0};
        float radius = 0, innerRadius = 0, height = 0, startAngle = 0, arcAngle = 0;
        int segments = 0;
        bool operator==(const Params&) const = default;
    };
    Params params() const;
    MeshPtr mesh_;
    Params built_{MeshShape::Custom};
};

} // namespace lt
