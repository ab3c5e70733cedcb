/*
 * Detects that the dragged object was dropped on the target, and moves the target about on the
 * harder difficulties. Each physics step compares the two rectangles, and OnTriggerStay() uses the
 * manager's flags to turn a lasting overlap into one hit. The wandering is a chain of tweens, each
 * starting the next when it completes.
 */
#include "games/Vodezuzu/VodezuzuPlayer.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/Vodezuzu/VodezuzuGameManager.h"
#include "games/Vodezuzu/VodezuzuMove.h"

namespace {

// Edges that just touch do not overlap. The width test rejects the empty rectangle.
bool overlap(const lt::Rect& a, const lt::Rect& b) {
    return a.width > 0 && b.width > 0 && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

} // namespace

void VodezuzuPlayer::describe(lt::TypeBuilder<VodezuzuPlayer>& t) {
    t.field("Instance", &VodezuzuPlayer::Instance).field("sprite", &VodezuzuPlayer::sprite);
}

void VodezuzuPlayer::awake() {
    if (!sprite.get()) sprite = lt::Handle<lt::SpriteRenderer>(object().getComponent<lt::SpriteRenderer>());
}

bool VodezuzuPlayer::Touching() const {
    VodezuzuGameManager* gm = Instance.get();
    VodezuzuMove* move = gm ? gm->vodezuzuMove.get() : nullptr;
    lt::SpriteRenderer* look = sprite.get();
    if (!move || !look || !move->HasCollider()) return false;
    return overlap(look->bounds(), move->ColliderRect());
}

void VodezuzuPlayer::fixedUpdate() {
    if (Touching()) OnTriggerStay();
}

void VodezuzuPlayer::OnTriggerStay() {
    VodezuzuGameManager* gm = Instance.get();
    // While the object is held nothing scores. After a miss IsCollision stays set, so a wandering
    // target that reaches the resting object still scores.
    if (!gm || gm->IsMouseInput || !gm->IsCollision) return;
    gm->IsCollision = false;
    gm->RangeSprite();
    gm->PlaySound();
}

void VodezuzuPlayer::MoveLevel() {
    VodezuzuGameManager* gm = Instance.get();
    if (!gm) return;
    lt::Handle<VodezuzuPlayer> self(this);
    // The callback keeps a handle rather than this, since the target may be destroyed before the
    // tween ends; the chain then stops.
    lt::installTweens(engine()).move(object(), gm->RangePosition2(), kMoveSeconds).onComplete([self] {
        if (VodezuzuPlayer* p = self.get()) p->MoveLevel();
    });
}

void VodezuzuPlayer::AnimationLevel() {
    if (animator) return;
    animator = true;
    // A gentle sway while it wanders; the picture stays the same size, so its trigger box does too.
    lt::TweenManager& tweens = lt::installTweens(engine());
    // Starting at -8 degrees makes the swing even about upright: 0.6 s to +8, 0.6 s back, without
    // end.
    transform().setLocalEulerAngles({0, 0, -8});
    tweens.rotateLocal(object(), {0, 0, 8}, 0.6f).setLoops(-1, lt::LoopType::Yoyo);
}
