/*
 * Runs the creatures and breakable objects of a level, driven by the shared game state and by
 * collision tags. A hive waits until drawing is over, then releases bees that each pick one dog
 * and are pushed towards it by forces. Contacts do the rest: a bee that touches a dog hurts it and
 * ends the game, hazards destroy bees and dogs, and glass starts a timed break. The game
 * controller and audio manager are reached through static instances, which may be null.
 */
#include "games/RedeZuZid/SMPCreatures.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/RedeZuZid/SMPGame.h"
#include "games/common/GameRandom.h"

namespace RedeZuZid {
namespace {

// Without a controller the state reads as DRAWING, which keeps the hives idle.
SMPState gameState() {
    return SMPGameController::instance ? SMPGameController::instance->currentState : SMPState::DRAWING;
}

void setGameState(SMPState s) {
    if (SMPGameController::instance) SMPGameController::instance->currentState = s;
}

// Draws from the enclosing square and rejects the corners, which keeps the points evenly spread;
// (0.9, 0.9) has a squared length of 1.62 and is drawn again.
lt::Vec2 randomInUnitDisc() {
    for (;;) {
        const lt::Vec2 p(GameRandom::Range(-1.f, 1.f), GameRandom::Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

} // namespace

// A null template means no effect. The copy sits at z -0.1 and is destroyed after 0.6 seconds, so
// callers need not keep it.
void SpawnEffect(lt::Engine& engine, lt::SceneObject* effect, lt::Vec2 at) {
    if (!effect) return;
    lt::SceneObject* copy = engine.instantiate(*effect);
    copy->setActive(true);
    copy->transform().setPosition(lt::Vec3(at, -0.1f));
    engine.destroy(copy, 0.6f);
}

// ---- hive ----

void SMPBeeCellular::describe(lt::TypeBuilder<SMPBeeCellular>& t) {
    t.field("beeTotalInCell", &SMPBeeCellular::beeTotalInCell)
        .field("genDelay", &SMPBeeCellular::genDelay)
        .field("beeTemplate", &SMPBeeCellular::beeTemplate);
}

// The delay varies by up to half a second either way: a genDelay of 1 gives waits between about
// 0.5 and 1.5 seconds, drawn anew after each release.
void SMPBeeCellular::start() { currentGenDelay = genDelay + GameRandom::Range(-0.5f, 0.5f); }

void SMPBeeCellular::update() {
    const SMPState s = gameState();
    // The timer stands still while drawing, after the game is over and once the hive is empty, so
    // the first wait counts from the end of drawing.
    if (s == SMPState::DRAWING || s == SMPState::GAMEOVER || currentBeeTotal >= beeTotalInCell) return;
    genTimer += engine().time().deltaTime;
    if (genTimer < currentGenDelay) return;
    genTimer = 0;
    // Counted before the template is looked up, so a hive without a template still runs through
    // its total and stops.
    ++currentBeeTotal;
    if (lt::SceneObject* t = beeTemplate.get()) {
        const lt::Vec2 at = lt::Vec2(transform().position()) + randomInUnitDisc() * 0.5f;
        lt::SceneObject* bee = engine().instantiate(*t, object().parent());
        bee->transform().setPosition(lt::Vec3(at, 0));
        bee->setActive(true);
        // The body gets the same position as the transform, so physics starts the bee at the hive
        // and not where the template stood.
        if (auto* body = bee->getComponent<lt::Rigidbody2D>()) body->setPosition(at);
        // The bee's awake sets WAIT, in which no force is applied, so MOVE has to be written after
        // that.
        if (auto* c = bee->getComponent<SMPBeeController>()) c->currentState = SMPBeeState::MOVE;
    }
    currentGenDelay = genDelay + GameRandom::Range(-0.5f, 0.5f);
}

// ---- bee ----

void SMPBeeController::describe(lt::TypeBuilder<SMPBeeController>& t) {
    t.field("deathVfx", &SMPBeeController::deathVfx)
        .field("charingTime", &SMPBeeController::charingTime)
        .field("beeSound", &SMPBeeController::beeSound)
        .field("currentState", &SMPBeeController::currentState);
    t.method("StartToAttack", &SMPBeeController::StartToAttack);
}

void SMPBeeController::awake() {
    mRigidbody = lt::Handle<lt::Rigidbody2D>(object().getComponent<lt::Rigidbody2D>());
    currentState = STATE::WAIT;
}

// The dog is chosen once and kept. With no level or an empty dog list the target stays unset and
// fixedUpdate does nothing.
void SMPBeeController::start() {
    if (SMPGameController* game = SMPGameController::instance)
        if (SMPLevel* level = game->currentLevel.get(); level && !level->dogList.empty())
            target = level->dogList[std::size_t(GameRandom::Range(0, int(level->dogList.size())))];
    timer = 0;
    applySound();
    if (SMPAudioManager* audio = SMPAudioManager::instance) {
        // The callback holds a handle instead of a raw pointer, so a sound change after the bee is
        // gone finds null and does nothing.
        lt::Handle<SMPBeeController> self(this);
        subscription_ = audio->OnSoundChanged([self] {
            if (SMPBeeController* b = self.get()) b->applySound();
        });
    }
}

void SMPBeeController::onDestroy() {
    // The audio manager may be gone before the bee, and an id of 0 means start never subscribed.
    if (SMPAudioManager* audio = SMPAudioManager::instance; audio && subscription_) audio->Unsubscribe(subscription_);
}

void SMPBeeController::applySound() {
    lt::AudioSource* s = beeSound.get();
    if (!s) return;
    // Sound counts as on when there is no audio manager.
    const int state = SMPAudioManager::instance ? SMPAudioManager::instance->soundState : 1;
    s->setVolume(state != 0 ? 1.f : 0.f);
}

// Steers towards the target with a random offset redrawn on each step, which makes the flight
// jitter. The direction is normalised, so the push is the same at any distance: 5 while moving, 10
// when attacking, and none while an attack is still charging.
void SMPBeeController::fixedUpdate() {
    lt::SceneObject* aim = target.get();
    lt::Rigidbody2D* body = mRigidbody.get();
    if (!aim || !body || aim->destroyQueued()) return;
    const lt::Vec2 rnd(float(GameRandom::Range(-1, 1)), float(GameRandom::Range(-1, 1)));
    lt::Vec2 dir = lt::Vec2(aim->transform().position()) - (lt::Vec2(transform().position()) + rnd);
    const float len = glm::length(dir);
    // A bee right on its aim point would otherwise divide by a length of zero.
    dir = len <= 0.00001f ? lt::Vec2(0) : dir / len;
    if (currentState == STATE::MOVE) {
        body->addForce(dir * 5.f);
    } else if (currentState == STATE::ATTACK) {
        timer += engine().time().deltaTime;
        if (timer >= charingTime) body->addForce(dir * 10.f);
    }
}

void SMPBeeController::StartToAttack() {
    currentState = STATE::ATTACK;
    timer = 0;
}

// Objects without a tag component are ignored and leave the last tagtype unchanged. Dogs, bees and
// lines all trigger an attack, so bouncing off a line makes the bee pull back and charge again.
void SMPBeeController::onCollisionEnter2D(const lt::Collision2D& col) {
    lt::SceneObject* other = col.object();
    SMPTagAndLayer* tags = SMPTagAndLayer::Of(other);
    if (!tags) return;
    tagtype = tags->tagType;
    switch (tags->tagType) {
    case RedeZuZid_TagType::Dog:
        StartToAttack();
        if (auto* dog = tags->object().getComponent<SMPDogController>()) dog->Hurt();
        break;
    case RedeZuZid_TagType::Bee:
    case RedeZuZid_TagType::Line:
        StartToAttack();
        break;
    case RedeZuZid_TagType::Lava:
    case RedeZuZid_TagType::Water:
        // The effect is a separate object, so it outlives the bee destroyed on the next line.
        SpawnEffect(engine(), deathVfx.get(), lt::Vec2(transform().position()));
        engine().destroy(&object());
        break;
    default:
        break;
    }
}

// ---- dog ----

void SMPDogController::describe(lt::TypeBuilder<SMPDogController>& t) {
    t.field("hurtSprite", &SMPDogController::hurtSprite).field("deathVfx", &SMPDogController::deathVfx);
    t.method("Hurt", &SMPDogController::Hurt);
}

void SMPDogController::awake() { mAnimator = lt::Handle<lt::SpriteRenderer>(object().getComponent<lt::SpriteRenderer>()); }

// Ends the game but leaves the dog in the scene, with the hurt sprite if one is set. Nothing stops
// a repeat: a second sting plays the sound again.
void SMPDogController::Hurt() {
    SMPAudioManager::Play(&SMPAudioManager::dogAudio);
    hurt_ = true;
    if (lt::SpriteRenderer* s = mAnimator.get(); s && hurtSprite) s->sprite = hurtSprite;
    setGameState(SMPState::GAMEOVER);
}

void SMPDogController::onCollisionEnter2D(const lt::Collision2D& col) {
    const RedeZuZid_TagType tag = SMPTagAndLayer::TagOf(col.object());
    tagtype = tag;
    // Only hazards are handled here; a sting comes in through Hurt, called from the bee's own
    // collision.
    if (tag != RedeZuZid_TagType::Lava && tag != RedeZuZid_TagType::Water && tag != RedeZuZid_TagType::Spike) return;
    setGameState(SMPState::GAMEOVER);
    SpawnEffect(engine(), deathVfx.get(), lt::Vec2(transform().position()));
    engine().destroy(&object());
}

// ---- glass ----

void SMPGlass::describe(lt::TypeBuilder<SMPGlass>& t) {
    t.field("breakingSprite", &SMPGlass::breakingSprite).field("isBreaking", &SMPGlass::isBreaking);
}

void SMPGlass::awake() { mSprite = lt::Handle<lt::SpriteRenderer>(object().getComponent<lt::SpriteRenderer>()); }

void SMPGlass::onCollisionEnter2D(const lt::Collision2D& col) {
    const RedeZuZid_TagType tag = SMPTagAndLayer::TagOf(col.object());
    tagtype = tag;
    // The flag makes breaking a one-time event, so later hits neither restart nor shorten it.
    if (isBreaking || (tag != RedeZuZid_TagType::Dog && tag != RedeZuZid_TagType::Bee && tag != RedeZuZid_TagType::Line)) return;
    isBreaking = true;
    // Two one-second waits in a row: a hit at 0 s shows the cracked sprite at 1 s and removes the
    // glass at 2 s. The second wait is started inside the first, which fixes their order.
    invoke("crack", 1.f, [this] {
        SMPAudioManager::Play(&SMPAudioManager::breakAudio);
        if (lt::SpriteRenderer* s = mSprite.get(); s && breakingSprite) s->sprite = breakingSprite;
        invoke("break", 1.f, [this] {
            SMPAudioManager::Play(&SMPAudioManager::breakAudio);
            engine().destroy(&object());
        });
    });
}

// ---- side walls ----

void SMPSetPosition::start() {
    const lt::SceneCamera* cam = lt::SceneCamera::main(engine());
    if (!cam) return;
    // Half the visible width plus half a unit. With an orthographic size of 5 and an aspect of 0.5
    // that is 5 * 0.5 + 0.5 = 3, so side 1 puts the wall at x = 3 and side -1 at x = -3.
    const float x = side * (cam->orthographicSize * cam->aspect() + 0.5f);
    transform().setPosition({x, 0, transform().position().z});
}

} // namespace RedeZuZid
