/*
 * Builds ring tiers from their shape fields, then empties, refills, opens or shatters them, and
 * runs the bottom platform where a caged ball is freed. A tier creates its segments, spots and
 * anchors once on waking; Spawn() hands it to the level's spawner, and Turn() or Clear() ends its
 * part in the stack. Clear() gives each segment a small component that flies it away. On the
 * bottom platform, the button's handler calls Unlock(), which queues flights and a timer, and
 * update() plays them before reporting the result to BallRescueGamePlay.
 */
#include "games/BallRescue/BallRescueTier.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CompoundCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/world3d/MeshRenderer.h"
#include "games/BallRescue/BallRescueData.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/common/GameRandom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSpawnRadius = 1.286f - 0.76f; // a spike's offset along the anchor's forward reaches the ball's path

// Angles run from +x (0 degrees) towards +z (90 degrees). Segments, spots and anchors share this
// convention, so their angles can be compared directly.
lt::Vec3 onRing(float degrees, float r, float y) {
    const float a = degrees * kPi / 180.f;
    return {std::cos(a) * r, y, std::sin(a) * r};
}
/// The turn that points an anchor's forward (+z) outwards at `degrees` on the ring.
lt::Quat outwards(float degrees) { return lt::Transform::eulerToQuat({0, 90.f - degrees, 0}); }

/// Convex pieces covering an annular sector, at most 15 degrees each.
std::vector<lt::CompoundHull> ringHulls(float inner, float outer, float height, float start, float arc) {
    std::vector<lt::CompoundHull> out;
    // A default 30-degree segment gives ceil(30 / 15) = 2 hulls, and a full circle gives 24. A
    // convex hull cannot follow the inner curve, so narrow pieces keep the filled-in part small.
    const int steps = std::max(1, int(std::ceil(arc / 15.f)));
    const float h = height * 0.5f;
    for (int i = 0; i < steps; ++i) {
        lt::CompoundHull hull;
        // Both edges of the slice, each with inner and outer radius at bottom and top, make 8
        // points per hull. Neighbouring slices compute their common edge from the same fraction,
        // so they meet there.
        for (int e = 0; e < 2; ++e) {
            const float a = (start + arc * float(i + e) / float(steps)) * kPi / 180.f;
            const lt::Vec3 d(std::cos(a), 0, std::sin(a));
            for (float r : {inner, outer})
                for (float y : {-h, h}) hull.points.push_back(d * r + lt::Vec3(0, y, 0));
        }
        out.push_back(std::move(hull));
    }
    return out;
}

// The object stays at its parent's origin; its place on the ring lies only in the start angle.
// Code that needs a segment's direction must use the mesh angles, as Clear() does, and not its
// position.
lt::SceneObject* makeSegment(lt::Engine& e, lt::SceneObject* parent, const std::string& name, float inner, float outer,
                             float height, float start, float arc) {
    lt::SceneObject* s = e.createObject(name, parent);
    auto* mesh = s->addComponent<lt::MeshFilter>();
    mesh->shape = lt::MeshShape::RingSegment;
    mesh->innerRadius = inner;
    mesh->radius = outer;
    mesh->height = height;
    mesh->startAngle = start;
    mesh->arcAngle = arc;
    mesh->segments = std::max(4, int(arc / 6.f));
    s->addComponent<lt::MeshRenderer>();
    s->addComponent<lt::CompoundCollider>()->setHulls(ringHulls(inner, outer, height, start, arc));
    return s;
}

lt::SceneObject* makeDisc(lt::Engine& e, lt::SceneObject* parent, const std::string& name, lt::Vec3 at, float r,
                          lt::Color c) {
    lt::SceneObject* d = e.createObject(name, parent);
    d->transform().setLocalPosition(at);
    auto* mesh = d->addComponent<lt::MeshFilter>();
    mesh->shape = lt::MeshShape::Cylinder;
    mesh->radius = r;
    mesh->height = 0.01f;
    mesh->segments = 20;
    auto* look = d->addComponent<lt::MeshRenderer>();
    look->color = c;
    look->lit = false;
    // Spots start hidden and appear when SetPian(true) is called.
    d->setActive(false);
    return d;
}

} // namespace

void BallRescuePlatformObj::describe(lt::TypeBuilder<BallRescuePlatformObj>& t) {
    t.field("Segments", &BallRescuePlatformObj::Segments)
        .field("Solid", &BallRescuePlatformObj::Solid)
        .field("Perfect", &BallRescuePlatformObj::Perfect)
        .field("InnerRadius", &BallRescuePlatformObj::InnerRadius)
        .field("OuterRadius", &BallRescuePlatformObj::OuterRadius)
        .field("Thickness", &BallRescuePlatformObj::Thickness)
        .field("SpotRadius", &BallRescuePlatformObj::SpotRadius)
        .field("canLock", &BallRescuePlatformObj::canLock)
        .field("isReward", &BallRescuePlatformObj::isReward);
}

void BallRescuePlatformObj::awake() { build(); }

void BallRescuePlatformObj::build() {
    // Parts are appended to the lists, so a second build would double the whole ring.
    if (built_) return;
    built_ = true;
    lt::Engine& e = engine();
    // The clamp keeps the division below valid: zero or negative counts become one full ring, and
    // large ones stop at 72 segments of 5 degrees.
    const int n = std::clamp(Segments, 1, 72);
    const float arc = 360.f / float(n);
    for (int k = 0; k < n; ++k) {
        // Solid is matched by segment index; an index outside 0 to n - 1 matches nothing and has
        // no effect.
        const bool solid = std::find(Solid.begin(), Solid.end(), k) != Solid.end();
        lt::SceneObject* s = makeSegment(e, &object(), (solid ? "Platform1_" : "HopPlatform_") + std::to_string(k),
                                         InnerRadius, OuterRadius, Thickness, arc * float(k), arc);
        (solid ? Yuanhuans : TouMingHuan).emplace_back(s);
        lt::SceneObject* p = e.createObject("SpawnPoint_" + std::to_string(k), &object());
        // One spawn point per segment, in the same order and on its middle: with 12 segments,
        // number 0 sits at 15 degrees and number 1 at 45.
        p->transform().setLocalPosition(onRing(arc * (float(k) + 0.5f), kSpawnRadius, Thickness * 0.5f));
        p->transform().setLocalRotation(outwards(arc * (float(k) + 0.5f)));
        SpawnPoints.emplace_back(p);
    }
    // Just above the ring's top face, so the spot is not hidden in it: with the default thickness,
    // 0.05 + 0.006 = 0.056.
    const float top = Thickness * 0.5f + 0.006f;
    // Each entry is used as an angle in degrees, not as a segment index: 90 puts the spot on the
    // +z side. isReward picks the colour and the list, and SetPian() relies on the same choice.
    for (int a : Perfect) {
        lt::SceneObject* d = makeDisc(e, &object(), "Pian", onRing(float(a), SpotRadius, top), 0.13f,
                                      isReward ? lt::Color::hex(0xFFD54F) : lt::Color::hex(0xFFFFFF, 0.85f));
        (isReward ? rewardPians : pians).emplace_back(d);
    }
    for (float a : {45.f, 135.f, 225.f, 315.f}) {
        lt::SceneObject* w = e.createObject("WallPoint", &object());
        w->transform().setLocalPosition(onRing(a, SpotRadius, Thickness * 0.5f));
        w->transform().setLocalRotation(outwards(a));
        m_WallPoint.emplace_back(w);
    }
    lt::SceneObject* lock = e.createObject("LockAnchor", &object());
    lock->transform().setLocalPosition(onRing(90.f, SpotRadius, Thickness * 0.5f));
    lock->transform().setLocalRotation(outwards(90.f));
    m_locked = lt::Handle<lt::SceneObject>(lock);
    // Half a turn about the vertical axis, applied by update() once turn is set.
    targetQua_ = lt::Transform::eulerToQuat({0, 180, 0});
}

void BallRescuePlatformObj::ApplyColors(const BallRescueAmbientColorSet& set) {
    for (auto& h : Yuanhuans)
        if (h.get()) h.get()->getComponent<lt::MeshRenderer>()->color = set.yuanhuan;
    for (auto& h : TouMingHuan)
        if (h.get()) h.get()->getComponent<lt::MeshRenderer>()->color = set.toumingyuanhuan;
}

void BallRescuePlatformObj::SetPian(bool show) {
    // An opened tier ignores this call, so its spots cannot be shown again.
    if (turn) return;
    for (auto& h : isReward ? rewardPians : pians)
        if (h.get()) h.get()->setActive(show);
}

void BallRescuePlatformObj::update() {
    if (!turn) return;
    // Covers a share of the remaining angle each frame, a quarter at 60 frames per second, so the
    // turn slows as it nears the target. The clamp makes a frame longer than 1/15 s land on the
    // target instead of overshooting.
    const float f = std::clamp(15.f * engine().time().deltaTime, 0.f, 1.f);
    transform().setLocalRotation(glm::slerp(transform().localRotation(), targetQua_, f));
}

// Handles are checked because a spawned object may already be gone. The lock is dropped together
// with the obstacles, so the flag must be cleared too.
void BallRescuePlatformObj::ClearObstacles() {
    for (auto& h : SpawnedObjects)
        if (h.get()) engine().destroy(h.get());
    SpawnedObjects.clear();
    locked = false;
}

void BallRescuePlatformObj::Turn() {
    if (turn) return;
    // Has to run before turn is set, because SetPian() does nothing afterwards and the spots would
    // stay visible.
    SetPian(false);
    turn = true;
    BallRescueGamePlay* play = BallRescueGamePlay::Instance;
    if (play && play->m_LevelRoot.get()) object().setParent(play->m_LevelRoot.get(), true);
    ClearObstacles();
}

void BallRescuePlatformObj::Clear() {
    BallRescueGamePlay* play = BallRescueGamePlay::Instance;
    // getReward makes sure the reward is paid only once, even if Clear() is called again.
    if (isReward && !getReward) {
        getReward = true;
        if (play) play->GetReward(transform().position());
    }
    const lt::Vec3 centre = transform().position();
    auto fly = [&](lt::SceneObject* s) {
        if (!s) return;
        // Without its collider a fragment can no longer hold or block anything on its way out.
        if (auto* c = s->getComponent<lt::CompoundCollider>()) engine().destroy(c);
        auto* mesh = s->getComponent<lt::MeshFilter>();
        const float mid = mesh ? mesh->startAngle + mesh->arcAngle * 0.5f : 0.f;
        // Fragments leave the tier first, because the tier object itself is destroyed at the end.
        s->setParent(nullptr, true);
        auto* m = s->addComponent<BallRescuePlatformMove>();
        // The segment's middle angle, turned by its current world rotation, gives the outward
        // direction after the stack has been rotated. Unrotated, segment 0 of 12 has its middle at
        // 15 degrees and flies along about (0.97, 0.7, 0.26).
        lt::Vec3 out = s->transform().rotation() * onRing(mid, 1, 0);
        m->dir = lt::Vec3(out.x, 0.7f, out.z);
        (void)centre;
    };
    for (auto& h : Yuanhuans) fly(h.get());
    for (auto& h : TouMingHuan) fly(h.get());
    engine().destroy(&object());
}

void BallRescuePlatformObj::Spawn() {
    if (turn) return;
    // Old obstacles go first, so filling a tier again replaces them instead of piling up. An
    // opened tier is never refilled.
    ClearObstacles();
    if (BallRescueGamePlay* play = BallRescueGamePlay::Instance)
        if (BallRescueISpawn* s = play->Spawner()) s->Spwan(*this);
}

void BallRescuePlatformObj::OnAnNuiCol() { ClearObstacles(); }

void BallRescuePlatformMove::describe(lt::TypeBuilder<BallRescuePlatformMove>& t) {
    t.field("Z_timer", &BallRescuePlatformMove::Z_timer).field("zSpeed", &BallRescuePlatformMove::zSpeed).field("dir", &BallRescuePlatformMove::dir);
}

void BallRescuePlatformMove::update() {
    const float dt = engine().time().deltaTime;
    // Out along dir while Z_timer lasts, by default 0.2 s at speed 5 or about one unit per unit of
    // dir, then straight down, ever faster, until it drops below y = -4 and is removed.
    if (Z_timer > 0) transform().translate(dir * zSpeed * dt);
    else transform().translate(lt::Vec3(0, -zSpeed * dt, 0));
    Z_timer -= dt;
    zSpeed += 2 * dt;
    if (transform().position().y < -4) engine().destroy(&object());
}

void BallRescueRotateObj::describe(lt::TypeBuilder<BallRescueRotateObj>& t) { t.field("speed", &BallRescueRotateObj::speed); }
void BallRescueRotateObj::start() {
    // A random draw flips the direction, so objects with the same speed need not turn alike.
    if (GameRandom::Range(0, 2) == 0) speed = -speed;
}
void BallRescueRotateObj::fixedUpdate() {
    const lt::Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y + speed * engine().time().deltaTime, e.z});
}

void BallRescueZhangAiWuAni::start() {
    // Flat from the start, so the spike does not show at full height before the first update().
    const lt::Vec3 s = transform().localScale();
    transform().setLocalScale({s.x, 0, s.z});
}
void BallRescueZhangAiWuAni::update() {
    if (timer >= 1) return;
    timer = std::min(1.f, timer + 2 * engine().time().deltaTime);
    const lt::Vec3 s = transform().localScale();
    // Eased growth: quick out of the ring, settling at full height.
    const float k = 1 - (1 - timer) * (1 - timer);
    transform().setLocalScale({s.x, k, s.z});
}

void BallRescueAnNuiObj::Press() {
    // Later contacts are ignored, so the handler runs at most once.
    if (collision) return;
    collision = true;
    transform().setLocalScale({1, 0.3f, 1});
    if (handler) {
        // Runs from a local copy, so the call stays valid even if the handler replaces itself or
        // leads to this button being removed.
        auto h = handler;
        h();
    }
}

void BallRescueCoinAni::update() {
    const lt::Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y + 2, e.z});
}

void BallRescueLastPlatformObj::describe(lt::TypeBuilder<BallRescueLastPlatformObj>& t) {
    t.field("m_AnNuiObj", &BallRescueLastPlatformObj::m_AnNuiObj)
        .field("showObjs", &BallRescueLastPlatformObj::showObjs)
        .field("spawnPoint", &BallRescueLastPlatformObj::spawnPoint)
        .field("c1", &BallRescueLastPlatformObj::c1)
        .field("c2", &BallRescueLastPlatformObj::c2)
        .field("c3", &BallRescueLastPlatformObj::c3)
        .field("isReward", &BallRescueLastPlatformObj::isReward);
}

void BallRescueLastPlatformObj::start() {
    for (auto& h : showObjs)
        if (h.get()) h.get()->setActive(false);
    // The handler keeps a plain pointer to this platform, so the button must not be pressed after
    // the platform is gone.
    if (lt::SceneObject* b = m_AnNuiObj.get())
        if (auto* a = b->getComponent<BallRescueAnNuiObj>()) a->Init([this] { Unlock(); });
}

void BallRescueLastPlatformObj::Show() {
    if (isReward || show) return;
    // Set before the check for a next skin, so the first call settles the matter even when there
    // is nothing to show.
    show = true;
    BallRescueCarData* next = BallRescueCarManager::Instance().nextCar;
    if (!next) return;
    auto on = [&](std::size_t i) {
        if (i < showObjs.size() && showObjs[i].get()) showObjs[i].get()->setActive(true);
    };
    on(0);
    on(1);
    // Locks show by the number left: three light up 2, 4 and 3, two light up 4 and 3, one only 3.
    // Unlock() removes them in that same order.
    const int n = next->LockedNum();
    if (n >= 3) on(2);
    if (n >= 2) on(4);
    if (n >= 1) on(3);
    BallRescueGamePlay* play = BallRescueGamePlay::Instance;
    if (play && play->ballTemplate.get() && spawnPoint.get()) {
        lt::SceneObject* b = engine().instantiate(*play->ballTemplate.get(), spawnPoint.get());
        b->setName("CagedBall");
        b->transform().setLocalPosition({0, 0, 0});
        b->transform().setLocalRotation({1, 0, 0, 0});
        // The copy is for display: kinematic, so it does not fall out of place, and stripped of
        // its controller, so it does not act as the played ball. Both are done before it is
        // switched on.
        if (auto* rb = b->getComponent<lt::Rigidbody>()) rb->setKinematic(true);
        if (auto* c = b->getComponent<BallRescueBallController>()) engine().destroy(c);
        b->setActive(true);
        caged_ = lt::Handle<lt::SceneObject>(b);
    }
}

void BallRescueLastPlatformObj::Unlock() {
    BallRescueCarManager& cars = BallRescueCarManager::Instance();
    BallRescueCarData* next = cars.nextCar;
    if (!next || unlocked_) return; // every skin won: the button does nothing
    unlocked_ = true;
    BallRescueGamePlay* play = BallRescueGamePlay::Instance;
    if (play) {
        // The played ball becomes a child of the platform, so it is carried along while update()
        // turns the platform to its rest position.
        if (auto* ball = play->Ball()) ball->object().setParent(&object(), true);
    }
    if (BallRescueTouchRotate::Instance) BallRescueTouchRotate::Instance->Enabled = false;
    turn = true;
    const int n = next->LockedNum() - 1;
    next->SetLockedNum(n);
    // n is the count after this unlock, so going from 3 to 2 removes lock 2, from 2 to 1 lock 4,
    // and from 1 to 0 lock 3, the order set up in Show().
    const std::size_t lockIndex = n == 2 ? 2 : n == 1 ? 4 : 3;
    if (lockIndex < showObjs.size() && showObjs[lockIndex].get()) {
        lt::SceneObject* lock = showObjs[lockIndex].get();
        flights_.push_back({lt::Handle<lt::SceneObject>(lock), lock->transform().localPosition(), {0, 2, -1}, 0, 0.5f, true});
    }
    if (n <= 0) {
        next->SetLocked(false);
        auto part = [&](lt::Handle<lt::SceneObject>& h, lt::Vec3 to, float d) {
            // The start time of -0.5 makes the cage parts wait until the lock's half-second flight
            // is over.
            if (h.get()) flights_.push_back({h, h.get()->transform().localPosition(), to, -0.5f, d, false});
        };
        part(c1, {1.155f, 0.224f, -0.483f}, 0.3f);
        part(c2, {-1.8f, -0.18f, -1.625f}, 0.3f);
        part(c3, {-0.159f, 5.251f, -0.078f}, 1.f);
    }
    if (play) {
        play->WinEffect();
        BallRescueGlobal::PlayAudio("Win");
    }
    // True only when the last lock has gone; GameWin() receives it three seconds later.
    won_ = n <= 0;
    winTimer_ = 3.f;
}

void BallRescueLastPlatformObj::update() {
    const float dt = engine().time().deltaTime;
    if (turn) {
        const float f = std::clamp(15.f * dt, 0.f, 1.f);
        transform().setLocalRotation(glm::slerp(transform().localRotation(), lt::Quat(1, 0, 0, 0), f));
    }
    for (auto it = flights_.begin(); it != flights_.end();) {
        Flight& fl = *it;
        lt::SceneObject* o = fl.obj.get();
        if (!o) {
            it = flights_.erase(it);
            continue;
        }
        fl.time += dt;
        // A negative time clamps to 0, so a waiting part is neither moved nor finished.
        const float k = std::clamp(fl.time / fl.duration, 0.f, 1.f);
        if (fl.time >= 0) o->transform().setLocalPosition(fl.from + (fl.to - fl.from) * k);
        if (k >= 1) {
            if (fl.destroyAtEnd) {
                if (BallRescueGamePlay::Instance)
                    BallRescueGamePlay::Instance->ShowEffect("Particle_suo", o->transform().position(), 1.f);
                engine().destroy(o);
            }
            it = flights_.erase(it);
            continue;
        }
        ++it;
    }
    // The caged ball is let go only when all flights are over, about 1.5 s after the press: 0.5 s
    // of waiting plus 1 s for c3, the slowest part. The isKinematic() test makes this happen once.
    if (won_ && caged_.get())
        if (auto* rb = caged_.get()->getComponent<lt::Rigidbody>(); rb && rb->isKinematic() && flights_.empty()) rb->setKinematic(false);
    // Starts at -1, so nothing is reported before Unlock() sets it. Crossing zero ends the
    // countdown, so GameWin() is called once.
    if (winTimer_ > 0) {
        winTimer_ -= dt;
        if (winTimer_ <= 0 && BallRescueGamePlay::Instance) BallRescueGamePlay::Instance->GameWin(won_);
    }
}
