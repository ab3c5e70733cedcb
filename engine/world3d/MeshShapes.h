#pragma once
// Meshes built in code. Every shape is centred on its object's origin with y up; faces that meet at a
// hard edge get their own vertices so each face keeps its flat normal, while curved surfaces share
// smooth normals. Angles are degrees measured in the xz plane from +x towards +z.
#include "engine/world3d/Mesh.h"

namespace lt {

/// A box of `size`: 6 faces, 24 vertices, 12 triangles.
Mesh makeBox(Vec3 size);
/// A `width` x `height` rectangle in the xy plane facing -z (towards a camera in its default place):
/// 4 vertices, 2 triangles.
Mesh makeQuad(Vec2 size);
/// A UV sphere with `segments` around (at least 3) and `rings` from pole to pole (at least 2):
/// (segments + 1) x (rings + 1) vertices.
Mesh makeSphere(float radius, int segments = 24, int rings = 16);
/// A closed cylinder about the y axis, `height` tall: side, top and bottom caps.
Mesh makeCylinder(float radius, float height, int segments = 24);
/// An annular sector about the y axis (a ring tier or a piece of one): radii from `innerRadius` to
/// `outerRadius`, `height` thick, from `startAngle` over `arcAngle` degrees (clamped to 360), curved
/// faces split into `segments` steps (at least 1). A full ring has no end faces.
Mesh makeRingSegment(float innerRadius, float outerRadius, float height, float startAngle, float arcAngle,
                     int segments = 32);

} // namespace lt
