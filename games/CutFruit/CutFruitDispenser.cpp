#include "games/CutFruit/CutFruitDispenser.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/SceneCamera.h"
#include "games/CutFruit/CutFruitRandom.h"
#include "games/CutFruit/CutFruitRules.h"
#include "games/CutFruit/CutFruitUIManager.h"
#include "games/common/GameRandom.h"

namespace CutFruit {

namespace {
lt::Physics3DWorld* world(lt::Engine& e) { return e.service<lt::Physics3DWorld>(); }
} // namespace

void CutFruitDispenser::describe(lt::TypeBuilder<CutFruitDispenser>& t) {
    t.field("fruits", &CutFruitDispenser::fruits)
        .field("powerScale", &CutFruitDispenser::powerScale)
        .field("withe", &CutFruitDispenser::withe)
        .field("_cutFruitUIManager", &CutFruitDispenser::_cutFruitUIManager);
}

void CutFruitDispenser::awake() { ensureLayerRules(); }

void CutFruitDispenser::ensureLayerRules() {
    // Fruits fly through each other, and so do the pieces of cut ones: only rays and the trigger below
    // meet them. Checked every frame: on a restart the old scene's dispenser may put the rules back after
    // the new one woke.
    lt::Physics3DWorld* w = world(engine());
    const int fx = lt::LayerTable::kTransparentFX, pieces = lt::LayerTable::kIgnoreRaycast;
    if (!w || w->layerCollisionIgnored(fx, fx)) return;
    w->ignoreLayerCollision(fx, fx);
    w->ignoreLayerCollision(fx, pieces);
    w->ignoreLayerCollision(pieces, pieces);
}

void CutFruitDispenser::onDestroy() {
    // The rules are the game's: put back when its scene goes.
    if (lt::Physics3DWorld* w = world(engine())) {
        const int fx = lt::LayerTable::kTransparentFX, pieces = lt::LayerTable::kIgnoreRaycast;
        w->ignoreLayerCollision(fx, fx, false);
        w->ignoreLayerCollision(fx, pieces, false);
        w->ignoreLayerCollision(pieces, pieces, false);
    }
}

void CutFruitDispenser::start() {
    if (lt::SceneCamera* cam = lt::SceneCamera::main(engine())) withe = cam->orthographicSize;
}

CutFruitUIManager* CutFruitDispenser::manager() const {
    if (CutFruitUIManager* m = _cutFruitUIManager.get()) return m;
    return CutFruitUIManager::Instance();
}

void CutFruitDispenser::update() {
    ensureLayerRules();
    if (pause) return;
    timer -= engine().time().deltaTime;
    if (!started) {
        if (timer > 0) return;
        started = true;
    }
    if (timer > 0) return;
    timer = 0;
    const Rules::Wave wave = Rules::WaveFor(LoadLevel);
    if (wave.Fruits <= 0) return;
    FireUp(wave.Fruits - 1);
    timer = wave.Interval;
}

void CutFruitDispenser::FireUp(int num) {
    if (pause) return;
    for (int i = 0; i <= num; ++i) Spawn();
}

lt::SceneObject* CutFruitDispenser::Spawn() {
    const float xoff = GameRandom::Range(-withe, withe);
    const float zoff = GameRandom::Range(0.f, 5.1f);
    if (fruits.empty()) return nullptr;
    lt::SceneObject* tmpl = fruits[std::size_t(GameRandom::Range(0, int(fruits.size())))].get();
    if (!tmpl) return nullptr;
    lt::SceneObject* o = engine().instantiate(*tmpl);
    o->transform().setPosition(transform().position() + lt::Vec3(xoff, 0, zoff));
    o->transform().setRotation(RandomRotation());
    o->setActive(true);
    ++thrown_;
    const float r = GameRandom::Range(1.5f, 1.8f);
    const lt::Physics3DWorld* w = world(engine());
    const float g = w ? w->gravity().y : lt::Physics3DWorld::kDefaultGravity.y;
    const float p = powerScale * r * g * -1.5f; // g < 0: p points up
    const float k = GameRandom::Range(0.3f, 0.8f);
    if (auto* body = o->getComponent<lt::Rigidbody>()) {
        // Fruits thrown from the sides drift towards the middle.
        body->setVelocity({xoff * -0.05f * k * p, p, 0});
        body->addTorque(RandomUnitVector() * 0.1f, lt::ForceMode::Impulse);
    }
    return o;
}

void CutFruitDispenser::onTriggerEnter(lt::Collider& other) {
    lt::SceneObject& o = other.attachedRigidbody() ? other.attachedRigidbody()->object() : other.object();
    const bool fruit = o.tag() == "Player";
    if (fruit) o.setTag("Respawn"); // counted once, however many pieces of it touch the volume
    engine().destroy(&o);
    if (fruit && !pause)
        if (CutFruitUIManager* m = manager()) m->SetScore(_score);
}

} // namespace CutFruit
