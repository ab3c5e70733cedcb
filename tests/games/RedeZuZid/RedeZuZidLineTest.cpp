// The drawn line in the shipped level scene: the engine's named layers it and the level sit on, what
// blocks a stroke there, the physics tuning, and the manager's switches (centre-of-mass marker,
// freezing while a finger is down, timed removal) both as shipped and switched on.
#include "tests/games/RedeZuZid/RedeZuZidFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/world3d/LineRenderer.h"
#include "games/RedeZuZid/SMPAdjustment.h"
#include "games/RedeZuZid/SMPFreezeMoving.h"

namespace RedeZuZid::test {
namespace {

class RedeZuZidLine : public RedeZuZidFixture {
protected:
    void TearDown() override {
        SMPFreezeMoving::freeze = false;
        RedeZuZidFixture::TearDown();
    }
    int layer(const std::string& name) { return h.engine().layers().number(name); }
    /// A solid 1 x 1 box with no body at `at`.
    lt::SceneObject* box(const std::string& name, lt::Vec2 at, bool trigger = false) {
        lt::SceneObject* o = h.engine().createObject(name);
        o->transform().setPosition(lt::Vec3(at, 0));
        o->addComponent<lt::BoxCollider2D>()->setTrigger(trigger);
        return o;
    }
    lt::Rigidbody2D* lineBody() { return draw()->Line()->getComponent<lt::Rigidbody2D>(); }
};

TEST_F(RedeZuZidLine, TheLevelSitsOnTheEnginesNamedLayersAndOnlyObstaclesBlockAStroke) {
    openLevel(10); // ground, a water pool, a dog
    std::vector<SMPTagAndLayer*> tagged = h.engine().findObjectsOfType<SMPTagAndLayer>();
    int bricks = 0, water = 0;
    for (SMPTagAndLayer* t : tagged) {
        const int on = t->object().layer();
        if (t->tagType == RedeZuZid_TagType::Brick) {
            ++bricks;
            EXPECT_EQ(on, layer("Wall")) << t->object().name();
        } else if (t->tagType == RedeZuZid_TagType::Water) {
            ++water;
            EXPECT_EQ(on, lt::LayerTable::kWater);
        } else if (t->tagType == RedeZuZid_TagType::Dog) {
            EXPECT_EQ(on, layer("game"));
        }
    }
    EXPECT_GE(bricks, 4); // two ground pieces and the side walls
    EXPECT_EQ(water, 1);
    EXPECT_EQ(find("MousePointer")->layer(), lt::LayerTable::kIgnoreRaycast);
    auto* world = h.engine().service<lt::Physics2DWorld>();
    EXPECT_TRUE(world->layerCollisionIgnored("Ignore Raycast", "Ignore Raycast"));
    EXPECT_EQ(draw()->LayerBits(), h.engine().layers().mask({"Wall"}));

    // A press on the water (not a forbidding layer) may draw; a press on the ground may not.
    h.pointerDown(screenOf({2, -8, 0}));
    h.step();
    EXPECT_TRUE(draw()->CanDraw());
    h.pointerMove(screenOf({-2, -7.5f, 0}));
    h.step();
    EXPECT_FALSE(draw()->CanDraw());

    // Segments across each kind of object, well above the level.
    box("Obstacle", {-3, 3});
    box("Sensor", {-1, 3}, true);
    box("Drawing7", {1, 3});
    box("Character", {3, 3})->addComponent<SMPTarget>();
    h.step();
    struct Case {
        float x;
        bool passes;
    };
    for (const Case c : {Case{-3, false}, Case{-1, true}, Case{1, true}, Case{3, true}})
        EXPECT_EQ(draw()->canPassWhenDraw({c.x - 1, 3}, {c.x + 1, 3}), c.passes) << "x " << c.x;
    EXPECT_EQ(find("Character")->getComponent<SMPTarget>()->targetTagName, "Character");
}

TEST_F(RedeZuZidLine, TheTuningSetsTheMaterialsAndTheLinesThicknessAndMass) {
    openLevel(0);
    auto* tuning = find("Physics")->getComponent<SMPAdjustment>();
    ASSERT_EQ(SMPAdjustment::instance, tuning);
    lt::PhysicsMaterial2D* lineMaterial = find("Physics/LineMaterial")->getComponent<lt::PhysicsMaterial2D>();
    EXPECT_FLOAT_EQ(lineMaterial->friction(), 0.9f);
    EXPECT_EQ(draw()->material.get(), lineMaterial);
    lt::SceneObject* dog = game()->currentLevel.get()->dogList[0].get();
    EXPECT_EQ(dog->getComponent<lt::Collider2D>()->material().get(), tuning->characterPhysicsMaterial2D.get());

    tuning->lineThickness = 0.4f;
    tuning->lineMass = 2;
    tuning->characterFriction = 0.7f;
    tuning->lineBounciness = 0.2f;
    tuning->setConfigure();
    EXPECT_FLOAT_EQ(tuning->characterPhysicsMaterial2D.get()->friction(), 0.7f);
    EXPECT_FLOAT_EQ(lineMaterial->bounciness(), 0.2f);
    stroke(game()->Data()->solution);
    ASSERT_TRUE(draw()->Line());
    auto* renderer = draw()->Line()->getComponent<lt::LineRenderer>();
    EXPECT_FLOAT_EQ(renderer->startWidth, 0.4f);
    EXPECT_FLOAT_EQ(renderer->endWidth, 0.4f);
    EXPECT_FLOAT_EQ(lineBody()->mass(), float(draw()->Points().size()) * 2.f); // (1 + n - 1) x lineMass
}

TEST_F(RedeZuZidLine, AsShippedALineStaysMovingAndUnmarked) {
    openLevel(0);
    h.pointerDown(screenOf({-3, 2, 0}));
    h.step();
    EXPECT_TRUE(SMPFreezeMoving::freeze); // a finger is down
    for (int i = 1; i <= 20; ++i) {
        h.pointerMove(screenOf({-3 + 0.15f * float(i), 2, 0}));
        h.step();
    }
    h.step(4);
    h.pointerUp(screenOf({0, 2, 0}));
    h.step();
    EXPECT_FALSE(SMPFreezeMoving::freeze);
    ASSERT_TRUE(draw()->Line());
    EXPECT_TRUE(draw()->Line()->getComponent<SMPFreezeMoving>());
    EXPECT_FALSE(draw()->Line()->find("MassCenter"));
    lt::Handle<lt::SceneObject> line(draw()->Line());
    // Even with a finger down again the line keeps falling, and it is never removed.
    SMPFreezeMoving::freeze = true;
    h.step(3);
    EXPECT_EQ(lineBody()->bodyType(), lt::RigidbodyType2D::Dynamic);
    h.advance(4);
    EXPECT_TRUE(line.get());
}

TEST_F(RedeZuZidLine, SwitchedOnTheMarkerShowsTheCentreTheLineFreezesAndIsRemovedInTime) {
    openLevel(0);
    // The manager fixes these when it starts; switched on afterwards, as a developer would.
    draw()->showMassCenter = true;
    draw()->freezeWhileDrawing = true;
    draw()->isPermanent = false;
    draw()->lifeTime = 1.5f;
    stroke({{-3, 2}, {-2, 2}, {-1, 2}, {-1, 3}, {0, 3}});
    lt::SceneObject* line = draw()->Line();
    ASSERT_TRUE(line);
    lt::Handle<lt::SceneObject> kept(line);
    lt::SceneObject* marker = line->find("MassCenter");
    ASSERT_TRUE(marker);
    EXPECT_NEAR(marker->transform().localPosition().x, draw()->CenterOfMass().x, 1e-5f);
    EXPECT_NEAR(marker->transform().localPosition().y, draw()->CenterOfMass().y, 1e-5f);
    EXPECT_NEAR(lineBody()->centerOfMass().x, draw()->CenterOfMass().x, 1e-4f);

    SMPFreezeMoving::freeze = true;
    h.step();
    EXPECT_EQ(lineBody()->bodyType(), lt::RigidbodyType2D::Static);
    const float y = line->transform().position().y;
    h.step(10);
    EXPECT_FLOAT_EQ(line->transform().position().y, y);
    SMPFreezeMoving::freeze = false;
    h.step();
    EXPECT_EQ(lineBody()->bodyType(), lt::RigidbodyType2D::Dynamic);

    h.advance(0.8);
    EXPECT_TRUE(kept.get());
    h.advance(0.8);
    EXPECT_FALSE(kept.get());
}

} // namespace
} // namespace RedeZuZid::test
