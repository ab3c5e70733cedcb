/*
 * Turns a press, drag and release into a physical line, or into a dot when the finger hardly
 * moved. update polls the pointer and passes it to the touch handlers: a press resets the stroke,
 * dragging past a small distance clones the line template, and further moves add points as long as
 * the way is clear. Release gives the clone its collider, mass and dynamic body. The stroke
 * follows a helper body named MousePointer, which a joint pulls after the pointer, so most steps
 * read that body's position and not the pointer itself.
 */
#include "games/RedeZuZid/SMPDrawingManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world3d/LineRenderer.h"
#include "games/RedeZuZid/SMPDestroyPath.h"
#include "games/RedeZuZid/SMPFreezeMoving.h"
#include "games/RedeZuZid/SMPRules.h"
#include "games/RedeZuZid/SMPTagAndLayer.h"

namespace RedeZuZid {

// Lists only values that start leaves alone; the settings start assigns, such as isPermanent and
// lifeTime, are not offered here because they would be overwritten.
void SMPDrawingManager::describe(lt::TypeBuilder<SMPDrawingManager>& t) {
    t.field("path", &SMPDrawingManager::path)
        .field("pointTemplate", &SMPDrawingManager::pointTemplate)
        .field("massCenter", &SMPDrawingManager::massCenter)
        .field("blockLine", &SMPDrawingManager::blockLine)
        .field("lineMaterial", &SMPDrawingManager::lineMaterial)
        .field("material", &SMPDrawingManager::material)
        .field("colorStart", &SMPDrawingManager::colorStart)
        .field("colorEnd", &SMPDrawingManager::colorEnd)
        .field("widthStart", &SMPDrawingManager::widthStart)
        .field("widthEnd", &SMPDrawingManager::widthEnd)
        .field("massScale", &SMPDrawingManager::massScale)
        .field("layerMask", &SMPDrawingManager::layerMask);
}

void SMPDrawingManager::start() {
    if (auto* world = engine().service<lt::Physics2DWorld>())
        world->ignoreLayerCollision(lt::LayerTable::kIgnoreRaycast, lt::LayerTable::kIgnoreRaycast);
    // The forbidding layers by name; an unknown name is reported and left out rather than failing the level.
    layerBits_ = 0;
    for (const std::string& name : layerMask) {
        if (const std::optional<int> n = engine().layers().find(name)) layerBits_ |= lt::LayerTable::bit(*n);
        else lt::logger().error("SMPDrawingManager: no layer named \"" + name + "\" for layerMask");
    }
    // The flag and the clone counter are static, so values from an earlier level have to be
    // cleared.
    SMPFreezeMoving::freeze = false;
    mousePointer = lt::Handle<lt::SceneObject>(engine().find("MousePointer"));
    cloneNumber = 0;
    verticesDistance = SMPRules::kVerticesDistance;
    lifeTime = 2;
    isPermanent = true;
    colliderType = SMPColliderTypeChoices::Polygon_Collider;
    fixedPosition = false;
    massCenterPrecision = SMPRules::kMassCenterPrecision;
    dynamicMass = true;
    gravityScale = 1;
    showMassCenter = false;
    freezeWhileDrawing = false;
    if (lt::SceneObject* t = path.get()) {
        if (auto* line = t->getComponent<lt::LineRenderer>()) {
            // Points are stored in the line's local space, so the finished line moves and turns
            // with its body.
            line->useWorldSpace = false;
            if (lineMaterial) line->texture = lineMaterial;
        }
        // Remembered as the base for the mass computed on release; a mass of zero or less is
        // replaced by 1.
        if (auto* body = t->getComponent<lt::Rigidbody2D>()) templateMass_ = body->mass() > 0 ? body->mass() : 1.f;
    }
    posCount = 0;
    setBlockLineVisiable(false);
}

lt::Vec2 SMPDrawingManager::pointerWorld() const {
    const lt::SceneCamera* cam = lt::SceneCamera::main(engine());
    if (!cam) return {0, 0};
    // The origin's screen depth makes the conversion land on the plane of z = 0, where the game is
    // played.
    const float z = cam->worldToScreenPoint(lt::Vec3(0)).z;
    const lt::Vec3 p = cam->screenToWorldPoint(lt::Vec3(engine().input().mousePosition(), z));
    return {p.x, p.y};
}

// Falls back in steps: the helper's body, then its transform, then the raw pointer when there is
// no helper at all.
lt::Vec2 SMPDrawingManager::pointerBodyPosition() const {
    if (lt::SceneObject* m = mousePointer.get()) {
        if (auto* body = m->getComponent<lt::Rigidbody2D>()) return body->position();
        return lt::Vec2(m->transform().position());
    }
    return pointerWorld();
}

// Only the joint's target moves here. Physics pulls the helper there, so the drawn line can lag
// behind a fast finger.
void SMPDrawingManager::fixedUpdate() {
    if (lt::SceneObject* m = mousePointer.get())
        if (auto* joint = m->getComponent<lt::TargetJoint2D>()) joint->setTarget(pointerWorld());
}

void SMPDrawingManager::update() {
    const lt::Input& in = engine().input();
    auto* ui = engine().service<lt::UiSystem>();
    // Over the interface new presses are ignored and a stroke in progress gets no new points until
    // the pointer leaves it again.
    const bool overUi = ui && ui->events().isPointerOverUI(in.mousePosition());
    // A release always ends the press, also over the interface: a stroke must not stay open.
    if (overUi && !(pressed_ && in.getMouseButtonUp(0))) return;
    // Refreshed before the handlers run, because initCanDraw reads mouseRayHit in the same frame.
    // Triggers do not count as forbidden ground.
    if (auto* world = engine().service<lt::Physics2DWorld>()) {
        const lt::Vec2 p = pointerWorld();
        mouseRayHit = false;
        for (lt::Collider2D* c : world->overlapPointAll(p, layerBits_))
            if (!c->isTrigger()) mouseRayHit = true;
    }
    // The order lets a press and release seen in one frame still make a complete tap: the first
    // call sets pressed_, which the last one needs.
    if (in.getMouseButtonDown(0)) onTouchDown();
    if (pressed_ && in.getMouseButton(0)) onTouchMove();
    if (pressed_ && in.getMouseButtonUp(0)) onTouchUp();
}

// Only ever withdraws permission, so callers set canDraw to true first.
void SMPDrawingManager::initCanDraw() {
    auto* ui = engine().service<lt::UiSystem>();
    if (mouseRayHit || (ui && ui->events().isPointerOverUI(engine().input().mousePosition()))) canDraw = false;
}

// Also stops the helper body, so speed left from earlier movement does not carry it away from the
// new starting point.
void SMPDrawingManager::initDrawWhenTouch() {
    newVerticies.assign(1, lt::Vec2(0));
    const lt::Vec2 p = pointerWorld();
    if (lt::SceneObject* m = mousePointer.get()) {
        m->transform().setPosition(lt::Vec3(p, m->transform().position().z));
        if (auto* body = m->getComponent<lt::Rigidbody2D>()) {
            body->setPosition(p);
            body->setVelocity({0, 0});
        }
    }
    touchDownPosition = p;
}

// A press on forbidden ground still counts as pressed, and drawing can begin once the finger
// slides off it.
void SMPDrawingManager::onTouchDown() {
    pressed_ = true;
    SMPFreezeMoving::freeze = true;
    prepareDrawFinish = false;
    newVerticies.clear();
    canDraw = true;
    isBeginDrawOnTouch = false;
    initCanDraw();
    if (canDraw) initDrawWhenTouch();
}

// Has two phases. Until the line exists, permission is worked out afresh on each move; after that
// it is no longer checked, and obstacles are handled point by point in DrawVisibleLine.
void SMPDrawingManager::onTouchMove() {
    if (!prepareDrawFinish) {
        const bool could = canDraw;
        canDraw = true;
        initCanDraw();
        // Leaving a forbidding object starts from where the finger now is.
        if (canDraw && !could) initDrawWhenTouch();
    }
    if (!canDraw) return;
    if (prepareDrawFinish) {
        DrawVisibleLine();
        return;
    }
    // Short movements do not start a line, so a slightly shaky tap still becomes a dot. The move
    // that crosses the distance only creates the clone; points follow from the next move on.
    if (glm::distance(pointerWorld(), touchDownPosition) > SMPRules::kBeginDistance) {
        isBeginDrawOnTouch = true;
        prepareDraw();
    }
}

void SMPDrawingManager::prepareDraw() {
    const lt::Vec2 p = pointerWorld();
    if (lt::SceneObject* m = mousePointer.get()) {
        m->transform().setPosition(lt::Vec3(p, m->transform().position().z));
        // Placing the body exactly on the pointer matters because StarTemplate takes the first
        // point of the line from it.
        if (auto* body = m->getComponent<lt::Rigidbody2D>()) body->setPosition(p);
        // As a trigger the helper passes through objects instead of pushing them while it follows
        // the finger.
        if (auto* circle = m->getComponent<lt::CircleCollider2D>()) circle->setTrigger(true);
        m->transform().setLocalScale(lt::Vec3(widthEnd));
    }
    StarTemplate();
    centerOfMassCount = 0;
    centerOfMass = {0, 0};
    prepareDrawFinish = true;
}

// Clones the line template, gives it the parts it lacks and starts it with a single point. The
// object stays at the origin without rotation for the whole stroke, so world points can be stored
// as local ones unchanged.
void SMPDrawingManager::StarTemplate() {
    lt::SceneObject* t = path.get();
    if (!t) return;
    const lt::Vec2 p = pointerBodyPosition();
    lt::SceneObject* o = engine().instantiate(*t);
    o->setName("Drawing" + std::to_string(cloneNumber++));
    o->setActive(true);
    o->transform().setPosition(lt::Vec3(0));
    o->transform().setRotation(lt::Quat(1, 0, 0, 0));
    clone = lt::Handle<lt::SceneObject>(o);
    auto* body = o->getComponent<lt::Rigidbody2D>();
    if (!body) body = o->addComponent<lt::Rigidbody2D>();
    // Kinematic while drawing, so the unfinished line does not fall; makeLinePhysics makes it
    // dynamic.
    body->setBodyType(lt::RigidbodyType2D::Kinematic);
    body->setGravityScale(gravityScale);
    body->setPosition({0, 0});
    body->setRotation(0);
    body->setCenterOfMass({0, 0});
    pathRigidbody = lt::Handle<lt::Rigidbody2D>(body);
    auto* line = o->getComponent<lt::LineRenderer>();
    if (!line) line = o->addComponent<lt::LineRenderer>();
    line->useWorldSpace = false;
    line->startColor = colorStart;
    line->endColor = colorEnd;
    line->startWidth = widthStart;
    line->endWidth = widthEnd;
    pathLineRenderer = lt::Handle<lt::LineRenderer>(line);
    newVerticies.clear();
    newVerticies_.clear();
    newVerticies2.clear();
    line->positions.assign(1, lt::Vec3(p, 0));
    newVerticies.push_back(p);
    newVerticies_.push_back(p);
    // The polygon set up below is the line's collision shape, so an edge collider from the
    // template must not remain beside it.
    if (auto* edge = o->getComponent<lt::EdgeCollider2D>()) engine().destroy(edge);
    auto* poly = o->getComponent<lt::PolygonCollider2D>();
    if (!poly) poly = o->addComponent<lt::PolygonCollider2D>();
    poly->setPath({});
    // A trigger until release, so the growing outline does not push objects around.
    poly->setTrigger(true);
    pathPolygonCollider = lt::Handle<lt::PolygonCollider2D>(poly);
    if (auto* tags = o->getComponent<SMPTagAndLayer>()) tags->tagType = RedeZuZid_TagType::Line;
    else o->addComponent<SMPTagAndLayer>()->tagType = RedeZuZid_TagType::Line;
}

bool SMPDrawingManager::Blocked() const { return blockLine.get() && blockLine.get()->activeSelf(); }

void SMPDrawingManager::setBlockLineVisiable(bool visiable) {
    if (lt::SceneObject* b = blockLine.get()) b->setActive(visiable);
}

void SMPDrawingManager::setBlockLine(lt::Vec2 begin, lt::Vec2 end) {
    lt::SceneObject* b = blockLine.get();
    if (!b) return;
    if (auto* line = b->getComponent<lt::LineRenderer>()) {
        // Keeps the depth the line was set up with, or 0 when it has no points yet.
        const float z = line->positions.empty() ? 0.f : line->positions.front().z;
        line->useWorldSpace = true;
        line->positions = {lt::Vec3(begin, z), lt::Vec3(end, z)};
    }
}

// Casts from the last accepted point to the new one and fails at the first blocking hit. The block
// line is switched on before the test, and DrawVisibleLine hides it again on success, so it stays
// visible only while the way is barred.
bool SMPDrawingManager::canPassWhenDraw(lt::Vec2 begin, lt::Vec2 end) {
    setBlockLineVisiable(true);
    auto* world = engine().service<lt::Physics2DWorld>();
    if (!world) return true;
    const float distance = glm::distance(begin, end);
    // A zero-length step has no direction to cast along and counts as clear.
    if (distance <= 0) return true;
    for (const lt::RaycastHit2D& hit : world->raycastAll(begin, end - begin, distance)) {
        lt::Collider2D* c = hit.collider.get();
        if (!c) continue;
        lt::SceneObject* o = &c->object();
        // A collider may sit on a child, so the name and the pass-through mark are also looked up
        // on the object that owns the body.
        lt::SceneObject* owner = c->attachedRigidbody() ? &c->attachedRigidbody()->object() : o;
        const bool isPointer = owner == mousePointer.get() || o == mousePointer.get();
        const bool passable = o->getComponent<SMPTarget>() || owner->getComponent<SMPTarget>();
        if (SMPRules::Blocks(owner->name(), isPointer, passable, c->isTrigger())) return false;
    }
    return true;
}

// Replaces the whole outline from the centre line and the two widths; the material is set again
// along with it.
void SMPDrawingManager::rebuildOutline(std::vector<lt::Vec2> points) {
    lt::PolygonCollider2D* poly = pathPolygonCollider.get();
    if (!poly) return;
    newVerticies2 = SMPRules::Outline(points, widthStart, widthEnd, colliderAngle);
    poly->setPath(newVerticies2);
    poly->setMaterial(material);
}

void SMPDrawingManager::DrawVisibleLine() {
    lt::LineRenderer* line = pathLineRenderer.get();
    if (!line || newVerticies_.empty()) return;
    const lt::Vec2 p = pointerBodyPosition();
    // posCount is the index of the last entry in newVerticies_: one point gives 0, two give 1.
    // StarTemplate clears the list and release sets the count back to 0, and the two must stay in
    // step or this reads the wrong point.
    if (glm::distance(p, newVerticies_[std::size_t(posCount)]) <= verticesDistance) return;
    // A barred step does not end the stroke. The last point stays, so each later move tries again
    // from there, and drawing resumes once a straight way is free.
    if (!canPassWhenDraw(newVerticies.back(), p)) {
        setBlockLine(newVerticies.back(), pointerWorld());
        return;
    }
    setBlockLineVisiable(false);
    ++posCount;
    line->positions.push_back(lt::Vec3(p, 0));
    newVerticies_.push_back(p);
    newVerticies.push_back(p);
    std::vector<lt::Vec2> pts = newVerticies;
    pts.push_back(p);
    rebuildOutline(std::move(pts));
}

// A tap leaves a dot, while a drag finishes its line. The clone is then handed to the components
// that act after release.
void SMPDrawingManager::onTouchUp() {
    pressed_ = false;
    SMPFreezeMoving::freeze = false;
    setBlockLineVisiable(false);
    if (canDraw && !prepareDrawFinish) {
        const lt::Vec2 p = pointerWorld();
        makeAPoint(lt::Vec3(p, 0));
        // Returns before the deactivation at the end, so after a plain tap the manager stays
        // active for another press.
        return;
    }
    if (canDraw && prepareDrawFinish) {
        if (lt::SceneObject* m = mousePointer.get())
            if (auto* circle = m->getComponent<lt::CircleCollider2D>()) circle->setTrigger(true);
        makeLinePhysics();
        posCount = 0;
        // makeLinePhysics has already appended the release point. A stroke that gained no points
        // holds start and release, 2 in all, and becomes a dot; one added point makes 3 and the
        // line is kept.
        if (newVerticies.size() < 3 || (widthStart == 0 && widthEnd == 0)) {
            // Gives the number back, so the next line reuses the discarded one's name.
            --cloneNumber;
            if (lt::SceneObject* o = clone.get()) engine().destroy(o);
            clone = {};
            makeAPoint(lt::Vec3(pointerBodyPosition(), 0));
        }
    }
    if (lt::SceneObject* line = clone.get()) {
        if (!fixedPosition) {
            auto* freezing = line->getComponent<SMPFreezeMoving>();
            if (!freezing) freezing = line->addComponent<SMPFreezeMoving>();
            freezing->drawingManager = lt::Handle<SMPDrawingManager>(this);
        } else if (lt::Rigidbody2D* body = pathRigidbody.get()) {
            body->setBodyType(lt::RigidbodyType2D::Static);
        }
        if (auto* timed = line->getComponent<SMPDestroyPath>()) timed->Released(isPermanent, lifeTime);
    }
    // Switches the manager off after a drawn line, so no further stroke is taken until something
    // activates it again.
    object().setActive(false);
}

// The collider is finished before the body turns dynamic, so the line does not enter the
// simulation with a partial shape.
void SMPDrawingManager::makeLinePhysics() {
    lt::PolygonCollider2D* poly = pathPolygonCollider.get();
    lt::Rigidbody2D* body = pathRigidbody.get();
    lt::SceneObject* o = clone.get();
    if (!poly || !body || !o) return;
    poly->setTrigger(false);
    newVerticies.push_back(pointerBodyPosition());
    newVerticies2.clear();
    rebuildOutline(newVerticies);
    // A stroke that crosses itself has no simple outline: the body is made of one piece per segment,
    // so the line always collides.
    splitIntoSegments_ = SMPRules::SelfIntersects(newVerticies2) && newVerticies.size() >= 3;
    if (splitIntoSegments_) {
        const auto quads = SMPRules::SegmentQuads(newVerticies, std::max(widthStart, widthEnd));
        for (std::size_t i = 0; i < quads.size(); ++i) {
            // The first piece reuses the existing collider, which replaces the crossed outline;
            // five quads therefore add only four colliders.
            lt::PolygonCollider2D* piece = i == 0 ? poly : o->addComponent<lt::PolygonCollider2D>();
            piece->setPath(quads[i]);
            piece->setMaterial(material);
        }
    }
    body->setBodyType(lt::RigidbodyType2D::Dynamic);
    // Automatic mass is turned off so that the value computed on the next line is the one that
    // holds.
    body->setUseAutoMass(false);
    CalculatesPrevCenterOfMassAndMass(int(newVerticies.size()) - 1);
    body->setGravityScale(1);
    // Has to come after the pieces are added, since collisions are ignored per pair of colliders
    // and a later piece would be missed.
    IgnoreLayerCollision();
}

// With dynamicMass the mass comes from the stroke's points and the template's mass, scaled by
// massScale; without it massScale itself is the mass. Strokes of two points or fewer, or without
// width, keep their centre of mass as it was.
void SMPDrawingManager::CalculatesPrevCenterOfMassAndMass(int /*width*/) {
    lt::Rigidbody2D* body = pathRigidbody.get();
    const SMPRules::MassResult r = SMPRules::MassAndCenter(newVerticies, templateMass_, dynamicMass ? massScale : 1.f);
    centerOfMass = r.centerOfMass;
    centerOfMassCount = r.count;
    if (!body) return;
    body->setMass(dynamicMass ? r.mass : massScale);
    if (newVerticies.size() <= 2 || (widthStart == 0 && widthEnd == 0)) return;
    body->setCenterOfMass(centerOfMass);
    // The line still sits at the origin unrotated, so the centre's local and world positions agree.
    if (lt::SceneObject* marker = massCenter.get(); marker && showMassCenter) {
        lt::SceneObject* copy = engine().instantiate(*marker, clone.get());
        copy->setName("MassCenter");
        copy->setActive(true);
        copy->transform().setLocalPosition(lt::Vec3(centerOfMass, -0.01f));
    }
}

// Lets the line pass through objects whose layerType is Water, whatever their tagType. Each
// collider of the line is paired with each of theirs, so 3 pieces against 2 colliders make 6
// pairs.
void SMPDrawingManager::IgnoreLayerCollision() {
    auto* world = engine().service<lt::Physics2DWorld>();
    lt::SceneObject* o = clone.get();
    if (!world || !o) return;
    std::vector<lt::Collider2D*> mine;
    o->getComponentsInChildren<lt::Collider2D>(mine, true);
    for (SMPTagAndLayer* t : engine().findObjectsOfType<SMPTagAndLayer>(true)) {
        if (t->layerType != RedeZuZid_LayerType::Water) continue;
        std::vector<lt::Collider2D*> theirs;
        t->object().getComponentsInChildren<lt::Collider2D>(theirs, true);
        for (lt::Collider2D* a : mine)
            for (lt::Collider2D* b : theirs) world->ignoreCollision(*a, *b);
    }
}

// Returns null without a template. The dot takes the line's start colour and material, so both
// kinds of stroke look and collide alike.
lt::SceneObject* SMPDrawingManager::makeAPoint(lt::Vec3 position) {
    lt::SceneObject* t = pointTemplate.get();
    if (!t) return nullptr;
    lt::SceneObject* dot = engine().instantiate(*t);
    dot->setActive(true);
    dot->transform().setPosition(position);
    if (auto* sprite = dot->getComponent<lt::SpriteRenderer>()) sprite->color = colorStart;
    if (auto* line = dot->getComponent<lt::LineRenderer>()) line->startColor = line->endColor = colorStart;
    if (auto* body = dot->getComponent<lt::Rigidbody2D>()) {
        body->setPosition(lt::Vec2(position));
        // Automatic mass is switched on just long enough to read the value derived from the shape,
        // which is then fixed as the dot's own mass.
        body->setUseAutoMass(true);
        const float m = body->mass();
        body->setUseAutoMass(false);
        body->setMass(m);
    }
    if (auto* c = dot->getComponent<lt::Collider2D>()) c->setMaterial(material);
    dots_.emplace_back(dot);
    return dot;
}

} // namespace RedeZuZid
