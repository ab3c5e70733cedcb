#pragma once
// What acts during play: hives releasing bees, bees chasing the dogs, dogs (hurt, or lost to a hazard),
// glass that cracks then vanishes, and the side walls placed just beyond the screen edges.
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/Contact2DListener.h"
#include "games/RedeZuZid/SMPTagAndLayer.h"

namespace lt {
class AudioSource;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
} // namespace lt

namespace RedeZuZid {

class SMPBeeCellular final : public lt::Component {
public:
    int beeTotalInCell = 5;
    float genDelay = 1;
    float currentGenDelay = 1;
    float genTimer = 0;
    int currentBeeTotal = 0;
    lt::Handle<lt::SceneObject> beeTemplate;

    static void describe(lt::TypeBuilder<SMPBeeCellular>& t);
    void start() override;
    void update() override;
};

enum class SMPBeeState { WAIT = 0, MOVE = 1, ATTACK = 2 };
LT_ENUM_NAMES(SMPBeeState, WAIT, MOVE, ATTACK)

class SMPBeeController final : public lt::Component, public lt::Contact2DListener {
public:
    using STATE = SMPBeeState;
    lt::Handle<lt::Rigidbody2D> mRigidbody;
    lt::Handle<lt::SceneObject> target;
    lt::Handle<lt::SceneObject> deathVfx;
    RedeZuZid_TagType tagtype = RedeZuZid_TagType::Default;
    STATE currentState = STATE::WAIT;
    float charingTime = 1;
    float timer = 0;
    lt::Handle<lt::AudioSource> beeSound;

    static void describe(lt::TypeBuilder<SMPBeeController>& t);
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onCollisionEnter2D(const lt::Collision2D& col) override;

    void StartToAttack();

private:
    void applySound();
    int subscription_ = 0;
};

class SMPDogController final : public lt::Component, public lt::Contact2DListener {
public:
    lt::Handle<lt::SpriteRenderer> mAnimator; ///< the look; "Hurt" shows hurtSprite
    lt::SpritePtr hurtSprite;
    lt::Handle<lt::SceneObject> deathVfx;
    RedeZuZid_TagType tagtype = RedeZuZid_TagType::Default;

    static void describe(lt::TypeBuilder<SMPDogController>& t);
    void awake() override;
    void onCollisionEnter2D(const lt::Collision2D& col) override;

    void Hurt();
    bool IsHurt() const { return hurt_; }

private:
    bool hurt_ = false;
};

class SMPGlass final : public lt::Component, public lt::Contact2DListener {
public:
    bool isBreaking = false;
    lt::Handle<lt::SpriteRenderer> mSprite;
    lt::SpritePtr breakingSprite;
    RedeZuZid_TagType tagtype = RedeZuZid_TagType::Default;

    static void describe(lt::TypeBuilder<SMPGlass>& t);
    void awake() override;
    void onCollisionEnter2D(const lt::Collision2D& col) override;
};

class SMPSetPosition final : public lt::Component {
public:
    float side = 1;
    static void describe(lt::TypeBuilder<SMPSetPosition>& t) { t.field("side", &SMPSetPosition::side); }
    void start() override;
};

/// Puts a copy of an effect template at a point and removes it after a moment.
void SpawnEffect(lt::Engine& engine, lt::SceneObject* effect, lt::Vec2 at);

} // namespace RedeZuZid
