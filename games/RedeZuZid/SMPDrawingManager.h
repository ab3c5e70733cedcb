#pragma once
// The one line of a level: the finger's stroke follows the pointer body (pulled by a target joint), adds
// a point each time it has moved 0.1, never crosses an obstacle (the block line shows the way back), and
// on release becomes a solid body with the stroke's outline, a mass growing with its point count and its
// centre of mass on the stroke. A tap drops a dot instead. Lines sink through water. Layers are the
// engine's named layers: `layerMask` names the ones a stroke may not start on.
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lt {
class LineRenderer;
class PolygonCollider2D;
class Rigidbody2D;
class SceneObject;
} // namespace lt

namespace RedeZuZid {

enum class SMPColliderTypeChoices { Polygon_Collider = 0, Edge_Collider = 1 };
LT_ENUM_NAMES(SMPColliderTypeChoices, Polygon_Collider, Edge_Collider)

class SMPDrawingManager final : public lt::Component {
public:
    lt::Handle<lt::SceneObject> path;          ///< line template: line renderer, body, polygon (and edge) collider
    lt::Handle<lt::SceneObject> pointTemplate; ///< dot template: sprite, body, collider
    lt::Handle<lt::SceneObject> massCenter;    ///< marker template for the centre of mass (see showMassCenter)
    lt::Handle<lt::SceneObject> blockLine;     ///< two-point line shown while blocked
    lt::TexturePtr lineMaterial;               ///< look of the visible stroke (none: its plain colours)
    lt::Handle<lt::PhysicsMaterial2D> material;
    lt::Color colorStart = lt::Color::hex(0x3A2A20);
    lt::Color colorEnd = lt::Color::hex(0x3A2A20);
    float widthStart = 0.25f;
    float widthEnd = 0.25f;
    float massScale = 1;
    std::vector<std::string> layerMask{"Wall"}; ///< names of the engine layers a stroke may not start on

    // Fixed when the manager starts.
    float verticesDistance = 0.1f;
    float lifeTime = 2;
    bool isPermanent = true;
    SMPColliderTypeChoices colliderType = SMPColliderTypeChoices::Polygon_Collider;
    bool fixedPosition = false;
    float massCenterPrecision = 100;
    bool dynamicMass = true;
    float gravityScale = 1;
    bool showMassCenter = false;
    bool freezeWhileDrawing = false;

    static inline int cloneNumber = 0;

    static void describe(lt::TypeBuilder<SMPDrawingManager>& t);
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void onTouchDown();
    void onTouchMove();
    void onTouchUp();
    void prepareDraw();
    void StarTemplate();
    void DrawVisibleLine();
    void drawing() { DrawVisibleLine(); }
    bool canPassWhenDraw(lt::Vec2 begin, lt::Vec2 end);
    void setBlockLine(lt::Vec2 begin, lt::Vec2 end);
    void setBlockLineVisiable(bool visiable);
    void makeLinePhysics();
    void CalculatesPrevCenterOfMassAndMass(int width);
    lt::SceneObject* makeAPoint(lt::Vec3 position);
    void IgnoreLayerCollision();
    void initCanDraw();
    void initDrawWhenTouch();

    // For the level and tests.
    lt::SceneObject* Line() const { return clone.get(); }
    const std::vector<lt::Handle<lt::SceneObject>>& Dots() const { return dots_; }
    const std::vector<lt::Vec2>& Points() const { return newVerticies; }
    lt::Vec2 CenterOfMass() const { return centerOfMass; }
    /// The engine layers of `layerMask` as bits (resolved when the manager starts).
    std::uint32_t LayerBits() const { return layerBits_; }
    bool Blocked() const;
    bool CanDraw() const { return canDraw; }
    bool Began() const { return prepareDrawFinish; }
    /// The stroke's outline crossed itself: the body is made of one piece per segment instead.
    bool SplitIntoSegments() const { return splitIntoSegments_; }

private:
    lt::Vec2 pointerWorld() const;
    lt::Vec2 pointerBodyPosition() const;
    void rebuildOutline(std::vector<lt::Vec2> points);

    lt::Handle<lt::SceneObject> mousePointer;
    lt::Handle<lt::SceneObject> clone;
    lt::Handle<lt::LineRenderer> pathLineRenderer;
    lt::Handle<lt::Rigidbody2D> pathRigidbody;
    lt::Handle<lt::PolygonCollider2D> pathPolygonCollider;
    int posCount = 0;
    std::vector<lt::Vec2> newVerticies;
    std::vector<lt::Vec2> newVerticies_;
    std::vector<lt::Vec2> newVerticies2;
    float colliderAngle = 0;
    lt::Vec2 centerOfMass{0, 0};
    int centerOfMassCount = 0;
    bool mouseRayHit = false;
    bool canDraw = false;
    bool prepareDrawFinish = false;
    bool isBeginDrawOnTouch = false;
    bool pressed_ = false;
    lt::Vec2 touchDownPosition{0, 0};
    std::uint32_t layerBits_ = 0;
    float templateMass_ = 1;
    bool splitIntoSegments_ = false;
    std::vector<lt::Handle<lt::SceneObject>> dots_;
};

} // namespace RedeZuZid
