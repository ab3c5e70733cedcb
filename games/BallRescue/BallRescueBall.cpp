// The ball (bounce, contacts, squash, shadow, rolling look) and the drag control that turns the stack.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/BallRescue/BallRescueTier.h"
#include "games/common/GameShell.h"

#include <algorithm>
#include <cmath>

namespace {
// A plain substring test, so a name such as "Platform1 (3)" still counts as "Platform1".
bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// Null when the engine has no 3D physics service; the ball's methods test for that before casting
// a ray.
lt::Physics3DWorld* world(lt::Engine& e) { return e.service<lt::Physics3DWorld>(); }
} // namespace

void BallRescueBallController::describe(lt::TypeBuilder<BallRescueBallController>& t) {
    t.field("jumpForce", &BallRescueBallController::jumpForce)
        .field("colorId", &BallRescueBallController::colorId)
        .field("wudi", &BallRescueBallController::wudi)
        .field("aniTransform", &BallRescueBallController::aniTransform)
        .field("bodyObj", &BallRescueBallController::bodyObj)
        .field("shadowTemplate", &BallRescueBallController::shadowTemplate)
        .field("minSize", &BallRescueBallController::minSize)
        .field("maxSize", &BallRescueBallController::maxSize);
}

// Looked up on each call, and null on an object without a Rigidbody, so callers must test the
// result.
lt::Rigidbody* BallRescueBallController::Body() const { return object().getComponent<lt::Rigidbody>(); }

// The shadow copy is made here from the template and then followed through a handle. Registering
// with the drag control is what lets DragBy roll this ball; if no control exists by now, the ball
// still bounces but does not roll.
void BallRescueBallController::start() {
    if (lt::SceneObject* tpl = shadowTemplate.get()) {
        // A child of the ball: it goes with it, though placed in world space every frame.
        lt::SceneObject* s = engine().instantiate(*tpl, &object());
        s->setName("BallShadow");
        s->setActive(true);
        shadow_ = lt::Handle<lt::SceneObject>(s);
    }
    if (BallRescueTouchRotate* t = BallRescueTouchRotate::Instance) t->rotateBalls.push_back(this);
}

// rotateBalls holds raw pointers, so the ball must take itself out before it dies; otherwise the
// next drag would call RotateBall on a destroyed object.
void BallRescueBallController::onDestroy() {
    if (BallRescueTouchRotate* t = BallRescueTouchRotate::Instance)
        t->rotateBalls.erase(std::remove(t->rotateBalls.begin(), t->rotateBalls.end(), this), t->rotateBalls.end());
}

// Reopens Hop for the coming physics step; without this the ball would bounce once and then stay
// down.
void BallRescueBallController::fixedUpdate() { jumping = false; }

// Throws the ball up with one fixed impulse and starts the squash animation that update() plays. A
// kinematic ball, as it is held before play starts, does not react.
void BallRescueBallController::Hop() {
    if (jumping) return; // one bounce per physics step
    lt::Rigidbody* rb = Body();
    if (!rb || rb->isKinematic()) return;
    BallRescueGlobal::PlayAudio("hit plat");
    // The falling speed is wiped first, so each bounce gets the same upward speed however far the
    // ball fell.
    rb->setVelocity({0, 0, 0});
    rb->addForce({0, jumpForce, 0}, lt::ForceMode::Impulse);
    jumping = true;
    donghua = true;
    donghuatimer = 0;
    ++bounces_;
}

// Rolls the look only, 35 degrees per second for each unit of inputX: an input of 2 over a 0.02 s
// frame adds 1.4 degrees. Without a bodyObj the ball object itself is turned.
void BallRescueBallController::RotateBall(float inputX) {
    lt::SceneObject* body = bodyObj.get() ? bodyObj.get() : &object();
    const lt::Vec3 e = body->transform().localEulerAngles();
    body->transform().setLocalEulerAngles({e.x, e.y, e.z + inputX * 35.f * engine().time().deltaTime});
}

void BallRescueBallController::update() {
    const float dt = engine().time().deltaTime;
    if (donghua) {
        donghuatimer += dt;
        lt::SceneObject* a = aniTransform.get();
        if (donghuatimer >= 0.8f) {
            donghua = false;
            if (a) a->transform().setLocalScale({1, 1, 1});
        } else if (a) {
            // Squash on landing, stretch on the way up, settling back by 0.8 s.
            const float k = donghuatimer / 0.8f;
            // At k = 0 this gives v = 1.3, so the scale is 1.3 wide and 0.7 high. At k = 0.35
            // (0.28 s) the cosine is about -1 and v about 0.95, a slight stretch to 1.05 high. By
            // k = 1 the swing is under 0.002, so the reset to 1 does not show.
            const float v = 1 + 0.3f * std::exp(-5 * k) * std::cos(k * 9.f);
            const lt::Vec3 s = a->transform().localScale();
            a->transform().setLocalScale({v, 2 - v, s.z});
        }
    }
    // While wudi is set, the body blinks, 0.1 s shown and 0.1 s hidden, and onTriggerEnter ignores
    // "ZhangAi" objects.
    if (wudi) {
        ssTimer += dt;
        if (lt::SceneObject* b = bodyObj.get()) b->setActive(std::fmod(ssTimer * 10.f, 2.f) < 1.f);
        if (ssTimer >= 1.5f) {
            wudi = false;
            // The blink is in a hidden phase at 1.5 s (15 mod 2 is 1), so the body has to be shown
            // again explicitly.
            if (lt::SceneObject* b = bodyObj.get()) b->setActive(true);
        }
    }
    // A ray straight down finds the ground, and the shadow lies 0.02 above it so that it does not
    // sink into the surface.
    if (lt::SceneObject* s = shadow_.get()) {
        float dist = 0;
        if (lt::Physics3DWorld* w = world(engine()))
            if (auto hit = w->raycast(transform().position(), {0, -1, 0}, lt::Physics3DWorld::kInfinity, BallRescueLayers::kGround)) {
                s->transform().setPosition(hit->point + lt::Vec3(0, 0.02f, 0));
                dist = hit->distance;
            }
        // The size goes from minSize on contact to maxSize at a distance of 2 or more; at distance
        // 1, k is 0.5 and the size is halfway. With no ground below, dist stays 0 and minSize is
        // used.
        const float k = std::clamp(dist * 0.5f, 0.f, 1.f);
        s->transform().setLocalScale(minSize + (maxSize - minSize) * k);
    }
}

// Decides by the name of the object touched. The order matters: a name holding both "Platform1"
// and "HopPlatform" is handled as the first. After the game is over, contacts do nothing.
void BallRescueBallController::onCollisionEnter(const lt::Collision& c) {
    lt::SceneObject* other = c.collider.get() ? &c.collider.get()->object() : nullptr;
    if (!other) return;
    BallRescueGamePlay* play = BallRescueGamePlay::Instance;
    if (!play || play->Over()) return;
    lt::Physics3DWorld* w = world(engine());
    const std::string& name = other->name();
    if (has(name, "Platform1")) {
        // The mark is left only if the point straight below the ball is also a "Platform1"; a
        // touch on an edge still bounces but leaves none.
        if (w)
            if (auto hit = w->raycast(transform().position(), {0, -1, 0}, 1024.f, BallRescueLayers::kGround);
                hit && hit->collider.get() && has(hit->collider.get()->object().name(), "Platform1"))
                play->GetPa(hit->point);
        Hop();
        return;
    }
    if (has(name, "HopPlatform")) {
        if (!w) return;
        auto hit = w->raycast(transform().position(), {0, -1, 0}, lt::Physics3DWorld::kInfinity, BallRescueLayers::kGround);
        if (!hit) return;
        // The tier component is expected on the direct parent of the touched piece; without it the
        // contact is dropped.
        BallRescuePlatformObj* tier = other->parent() ? other->parent()->getComponent<BallRescuePlatformObj>() : nullptr;
        if (!tier) return;
        // A locked tier behaves like solid floor: the ball leaves a mark and bounces, and nothing
        // is cleared or scored.
        if (tier->locked) {
            play->GetPa(hit->point);
            Hop();
            return;
        }
        BallRescueGlobal::PlayAudio("hit glass");
        // A landing is perfect when an active piece of pians lies closer than kPerfectDistance to
        // the hit point, measured on the horizontal plane. Reward tiers and tiers with turn set
        // skip the test and count as normal.
        if (!tier->isReward && !tier->turn) {
            for (auto& p : tier->pians) {
                lt::SceneObject* spot = p.get();
                if (!spot || !spot->activeInHierarchy()) continue;
                lt::Vec3 d = spot->transform().position() - hit->point;
                d.y = 0;
                if (glm::length(d) < BallRescueRules::kPerfectDistance) {
                    play->ShowEffect("Partical_hitextrm", hit->point, 1.f);
                    tier->Clear();
                    play->PerfectUp();
                    return;
                }
            }
        }
        if (!tier->isReward) play->ShowEffect(play->CurrentColors().preName, hit->point, 1.f);
        // No Hop follows a cleared tier: NormalUp and PerfectUp raise the stack by one tier
        // instead.
        tier->Clear();
        play->NormalUp();
        return;
    }
    if (name == "anniu") {
        Hop();
        // The collider may sit on a child of the button, so the parents are searched upwards and
        // the nearest button component is pressed.
        for (lt::SceneObject* o = other; o; o = o->parent())
            if (auto* a = o->getComponent<BallRescueAnNuiObj>()) {
                a->Press();
                break;
            }
    }
}

// Coins are collected even while wudi is set; that flag only blocks the deadly objects. The coin's
// position is read before the coin is destroyed.
void BallRescueBallController::onTriggerEnter(lt::Collider& other) {
    BallRescueGamePlay* play = BallRescueGamePlay::Instance;
    if (!play || play->Over()) return;
    lt::SceneObject& o = other.object();
    if (has(o.name(), "Coins")) {
        BallRescueGlobal::PlayAudio("hit_coin");
        play->FlyCoin(o.transform().position());
        engine().destroy(&o);
        return;
    }
    if (has(o.name(), "ZhangAi") && !wudi) play->GameOver(&o);
}

// ---- Drag control ---------------------------------------------------------------------------------------

BallRescueTouchRotate* BallRescueTouchRotate::Instance = nullptr;

void BallRescueTouchRotate::describe(lt::TypeBuilder<BallRescueTouchRotate>& t) {
    t.field("target", &BallRescueTouchRotate::target)
        .field("speed", &BallRescueTouchRotate::speed)
        .field("LayerMask", &BallRescueTouchRotate::LayerMask);
}

void BallRescueTouchRotate::awake() { Instance = this; }
void BallRescueTouchRotate::onDestroy() {
    // Clears the pointer only if it is still this one, so a newer control that has already taken
    // over is kept.
    if (Instance == this) Instance = nullptr;
}

// yaw_ is the kept value and the target's rotation is written from it. Turn the stack through
// here, or the next drag will jump back to the old yaw_.
void BallRescueTouchRotate::SetYaw(float y) {
    yaw_ = y;
    if (lt::SceneObject* t = target.get()) t->transform().setLocalEulerAngles({0, yaw_, 0});
}

void BallRescueTouchRotate::update() {
    const lt::Input& in = engine().input();
    BallRescueGamePlay* play = BallRescueGamePlay::Instance;
    const bool live = Enabled && play && play->Shell.get() && play->Shell.get()->Playing() && !play->Shell.get()->Paused();
    // Dropping the drag here means that a button held through a pause does nothing afterwards
    // until it is pressed anew, so the stack does not jump by the distance moved meanwhile.
    if (!live) {
        isDown = false;
        return;
    }
    if (in.getMouseButtonDown(0) && !isDown) {
        isDown = true;
        LastPos = in.mousePosition().x;
        // The press only records where the drag starts; turning begins with the next frame's
        // movement.
        return;
    }
    if (!in.getMouseButton(0)) {
        isDown = false;
        return;
    }
    if (!isDown) return;
    const float x = in.mousePosition().x;
    DragBy(x - LastPos);
    LastPos = x;
}

// Looks for walls on both sides of the ball, then turns the stack or stops it at the wall. The
// rays use the length set by the previous drag step, as the new length is stored only after they
// are cast.
void BallRescueTouchRotate::DragBy(float pixels) {
    lt::SceneObject* ball = Ball.get();
    lt::Physics3DWorld* w = engine().service<lt::Physics3DWorld>();
    if (ball && w) {
        const lt::Vec3 p = ball->transform().position();
        // The sides are crossed: the stack turns, not the ball, so something at +x blocks a
        // negative dx and something at -x blocks a positive one.
        if (auto h = w->raycast(p, {1, 0, 0}, rightLeftLineDis, LayerMask)) {
            canLeft = false;
            hit = lt::Handle<lt::SceneObject>(h->collider.get() ? &h->collider.get()->object() : nullptr);
        } else {
            canLeft = true;
        }
        if (auto h = w->raycast(p, {-1, 0, 0}, rightLeftLineDis, LayerMask)) {
            canRight = false;
            hit = lt::Handle<lt::SceneObject>(h->collider.get() ? &h->collider.get()->object() : nullptr);
        } else {
            canRight = true;
        }
    }
    const BallRescueRules::DragStep step = BallRescueRules::Drag(pixels, speed);
    rightLeftLineDis = step.rayLength;
    if (step.dx == 0) return;
    const bool free = step.dx > 0 ? canRight : canLeft;
    if (free) {
        SetYaw(yaw_ + step.turn);
        for (BallRescueBallController* b : rotateBalls) b->RotateBall(step.dx);
    } else if (lt::SceneObject* h = hit.get()) {
        // Against a wall: the stack snaps beside it instead of turning through.
        SetYaw(yaw_ - h->transform().eulerAngles().y + (step.dx > 0 ? 195.f : 160.f));
    }
}
