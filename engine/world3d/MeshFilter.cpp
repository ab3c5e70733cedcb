#include "engine/world3d/MeshFilter.h"

#include "engine/world3d/MeshShapes.h"

#include <algorithm>

namespace lt {

void MeshFilter::describe(TypeBuilder<MeshFilter>& t) {
    t.field("shape", &MeshFilter::shape).field("size", &MeshFilter::size).field("radius", &MeshFilter::radius);
    t.field("innerRadius", &MeshFilter::innerRadius).field("height", &MeshFilter::height);
    t.field("startAngle", &MeshFilter::startAngle).field("arcAngle", &MeshFilter::arcAngle);
    t.field("segments", &MeshFilter::segments);
}

MeshFilter::Params MeshFilter::params() const {
    // Segments come from documents too: keep a silly value from asking for millions of vertices.
    return {shape, size, radius, innerRadius, height, startAngle, arcAngle, std::clamp(segments, 1, kMaxSegments)};
}

const MeshPtr& MeshFilter::mesh() {
    if (shape == MeshShape::Custom) return mesh_;
    const Params p = params();
    if (mesh_ && p == built_) return mesh_;
    Mesh m;
    const int n = p.segments;
    switch (shape) {
    case MeshShape::Box: m = makeBox(size); break;
    case MeshShape::Sphere: m = makeSphere(radius, n, std::max(n * 2 / 3, 2)); break;
    case MeshShape::Quad: m = makeQuad({size.x, size.y}); break;
    case MeshShape::Cylinder: m = makeCylinder(radius, height, n); break;
    case MeshShape::RingSegment: m = makeRingSegment(innerRadius, radius, height, startAngle, arcAngle, n); break;
    case MeshShape::Custom: break;
    }
    // A fresh mesh object, not an edit of the old one: others may share the mesh handed out before.
    mesh_ = std::make_shared<Mesh>(std::move(m));
    built_ = p;
    return mesh_;
}

void MeshFilter::setMesh(MeshPtr m) {
    shape = MeshShape::Custom;
    mesh_ = std::move(m);
}

} // namespace lt
