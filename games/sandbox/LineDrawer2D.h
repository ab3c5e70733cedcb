#pragma once
// Drawing with a finger in the 2D sandbox: while the pointer is held, the stroke shows as a line; when
// it is let go, the stroke becomes a solid body of the same shape (one thick segment collider per piece of
// the stroke) that falls and tumbles with everything else.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace lt {

class LineRenderer;
class SceneObject;

class LineDrawer2D final : public Component {
public:
    float width = 0.15f;
    Color color = Color::hex(0x3D5AFE);
    float minPointDistance = 0.12f; ///< world units between kept points
    int maxPoints = 200;
    float minLength = 0.3f;         ///< shorter strokes are dropped on release
    float density = 1;

    static void describe(TypeBuilder<LineDrawer2D>& t);
    void update() override;

    /// Strokes turned into bodies so far.
    const std::vector<Handle<SceneObject>>& bodies() const { return bodies_; }
    /// Whether a stroke is being drawn.
    bool drawing() const { return stroke_.get() != nullptr; }

    /// The stroke as a body at its centre: line in the object's frame, segment colliders, dynamic body.
    /// Public so code and tests can make a line body without a pointer; null when the stroke is too short.
    SceneObject* makeBody(const std::vector<Vec2>& worldPoints);

private:
    void begin(Vec2 world);
    void extend(Vec2 world);
    void finish();

    Handle<SceneObject> stroke_;
    std::vector<Vec2> points_;
    std::vector<Handle<SceneObject>> bodies_;
    int made_ = 0;
};

} // namespace lt
