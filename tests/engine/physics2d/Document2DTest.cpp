/*
 * Builds a scene from JSON text and checks that the authored values survive loading, copying and
 * simulation. The test runs as one continuous story on a single engine: the document is loaded,
 * its inactive template is copied, and the copy is dropped and left to bounce. Changing the shared
 * material then makes that same copy settle. Each stage starts from the state the previous one
 * left, so the stages can't be reordered.
 */
#include "World2DFixture.h"

#include "engine/core/SceneDocument.h"

using namespace lt;
using lt::test::World2DFixture;

namespace {

using Document2D = World2DFixture;

// Ground and the template's polygon both name the object "Materials", so one PhysicsMaterial2D
// serves both surfaces and a single change at run time affects the whole contact.
const char* kScene = R"({
  "objects": [
    { "name": "Materials", "components": [ { "type": "PhysicsMaterial2D", "friction": 0, "bounciness": 1 } ] },
    { "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider2D", "size": [20, 1], "material": "Materials" } ] },
    { "name": "Template", "active": false, "position": [0, 4, 0],
      "components": [
        { "type": "Rigidbody2D", "gravityScale": 1, "constraints": 4, "useAutoMass": true },
        { "type": "PolygonCollider2D", "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]],
          "density": 3, "material": "Materials" },
        { "type": "EdgeCollider2D", "points": [[-1, 0], [1, 0]], "isTrigger": true } ] },
    { "name": "Pointer", "position": [2, 2, 0],
      "components": [ { "type": "Rigidbody2D", "bodyType": 1 },
                      { "type": "CircleCollider2D", "radius": 0.25, "isTrigger": true },
                      { "type": "TargetJoint2D", "frequency": 8, "dampingRatio": 0.7, "maxForce": 50 } ] }
  ] })";

TEST_F(Document2D, ScenesAuthorBodiesCollidersMaterialsAndJoints) {
    auto r = buildSceneDocument(e, kScene, "physics.json", e.activeScene());
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* tpl = e.activeScene().find("Template");
    ASSERT_NE(tpl, nullptr);
    auto* joint = e.find("Pointer")->getComponent<TargetJoint2D>();
    EXPECT_FLOAT_EQ(joint->frequency(), 8);
    EXPECT_EQ(e.find("Pointer")->getComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);

    // Copies of the template are live bodies; the removed edge is gone from the copy only.
    SceneObject* copy = e.instantiate(*tpl);
    // The template is authored inactive, so its copy is switched on before it is changed and
    // simulated.
    copy->setActive(true);
    e.destroy(copy->getComponent<EdgeCollider2D>());
    auto* rb = copy->getComponent<Rigidbody2D>();
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_NEAR(rb->mass(), 3, 1e-4f); // unit square at density 3
    EXPECT_EQ(tpl->getComponent<EdgeCollider2D>() != nullptr, true);

    // A bounciness of 1 on both surfaces keeps it bouncing back up to about its drop height.
    float highest = 0;
    // The copy starts at y = 4, above the 3.5 threshold, so heights count only after it has come
    // below 1. Otherwise the drop itself would pass the bounce check.
    bool landed = false;
    for (int i = 0; i < 240; ++i) {
        h.step();
        const float y = copy->transform().position().y;
        if (y < 1) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_TRUE(landed);
    EXPECT_GT(highest, 3.5f);

    // A material changed at run time reaches the colliders using it.
    e.find("Materials")->getComponent<PhysicsMaterial2D>()->setBounciness(0);
    // With no bounce left the unit square settles with its centre half a unit above the ground,
    // whose top is at -0.5 + 0.5 = 0.
    h.advance(4);
    EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.03f);
}

} // namespace
