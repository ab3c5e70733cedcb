/*
 * Moves one fruit along the conveyor and reacts to what its trigger touches. InitItem has to run
 * on each new fruit, since update does nothing until it sets _isMove. Contacts are told apart by
 * tag: the blade cuts, the finish line costs a life through the manager, and the exit removes the
 * fruit. After a cut, update also animates the two halves until the delayed destruction.
 */
#include "games/AllCutFruitFruit/CFFFruitItem.h"

#include "app/core/ScenesUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/AllCutFruitFruit/AllCutFruitFruitRules.h"
#include "games/AllCutFruitFruit/CFFManager.h"
#include "games/common/GameRandom.h"

namespace AllCutFruitFruit {

void CFFFruitItem::describe(lt::TypeBuilder<CFFFruitItem>& t) {
    t.field("SpriteM", &CFFFruitItem::SpriteM)
        .field("SpriteR", &CFFFruitItem::SpriteR)
        .field("SpriteL", &CFFFruitItem::SpriteL)
        .field("Manager", &CFFFruitItem::Manager)
        .field("SoundSource", &CFFFruitItem::SoundSource)
        .field("SoundClips", &CFFFruitItem::SoundClips)
        .field("CutSpread", &CFFFruitItem::CutSpread);
}

void CFFFruitItem::InitItem(const Config& config) {
    _config = config;
    lt::SpriteRenderer* parts[] = {SpriteM.get(), SpriteR.get(), SpriteL.get()};
    // Index 0 is the whole fruit; both halves share the one half sprite.
    for (std::size_t i = 0; i < 3; ++i)
        if (parts[i]) parts[i]->sprite = i == 0 ? config.ZhengSprites : config.PianSprites;
    if (Rules::Tinted(UtilityTool::ScenesUtility::GetActiveScene())) {
        // One draw serves all three parts, so the halves keep the colour of the whole fruit.
        const lt::Color c = Rules::TintFor(GameRandom::Range(0.f, 1.f));
        for (lt::SpriteRenderer* p : parts)
            if (p) p->color = c;
    }
    _isMove = true;
    _speed = config.Speed;
    transform().setLocalScale({config.Size, config.Size, config.Size});
}

void CFFFruitItem::PlaySound() {
    if (SoundClips.empty()) return;
    const lt::AudioClipPtr& clip = SoundClips[std::size_t(GameRandom::Range(0, int(SoundClips.size())))];
    // Without a source of its own the fruit plays through the manager. A null clip also takes that
    // branch, where Play ignores it.
    if (lt::AudioSource* s = SoundSource.get(); s && clip) s->playOneShot(clip);
    else if (CFFManager* m = Manager.get()) m->Play(clip);
}

void CFFFruitItem::update() {
    CFFManager* m = Manager.get();
    if (!_isMove || (m && m->Halted())) return;
    const float dt = engine().time().deltaTime;
    const lt::Vec3 p = transform().position();
    // A speed of 0.01 is 6 units per second, so a 0.02 s frame moves the fruit 0.12 to the left.
    transform().setPosition({p.x - Rules::Step(_speed, dt), p.y, p.z});
    if (!cut_) return;
    // The cut: the two halves part and turn away from each other.
    cutTime_ += dt;
    // Both halves share a fall of 2t² on top of their opposite drift. At 0.5 s with a spread of
    // 1.2, d is 0.6: the right half is at (0.18, -0.2) and the left at (-0.18, -0.8), turned 45
    // degrees each way. The positions are local, so the halves keep gliding with the fruit.
    const float d = CutSpread * cutTime_;
    if (lt::SpriteRenderer* r = SpriteR.get()) {
        r->transform().setLocalPosition({0.3f * d, 0.5f * d - 2.f * cutTime_ * cutTime_, 0});
        r->transform().setLocalEulerAngles({0, 0, -90.f * cutTime_});
    }
    if (lt::SpriteRenderer* l = SpriteL.get()) {
        l->transform().setLocalPosition({-0.3f * d, -0.5f * d - 2.f * cutTime_ * cutTime_, 0});
        l->transform().setLocalEulerAngles({0, 0, 90.f * cutTime_});
    }
}

void CFFFruitItem::onTriggerEnter2D(lt::Collider2D& other) {
    const std::string& tag = other.object().tag();
    CFFManager* m = Manager.get();
    if (tag == "Player") {
        // A fruit scores once, and a contact outside a running game neither scores nor splits it.
        if (cut_ || !m || !m->Running()) return;
        m->ScoreSui();
        cut_ = true;
        // The collider goes at once, so a fruit cut just before the finish line costs no life.
        if (auto* c = object().getComponent<lt::Collider2D>()) c->setEnabled(false);
        if (lt::SpriteRenderer* w = SpriteM.get()) w->setEnabled(false);
        if (lt::SpriteRenderer* r = SpriteR.get()) r->setEnabled(true);
        if (lt::SpriteRenderer* l = SpriteL.get()) l->setEnabled(true);
        PlaySound();
        // The one second leaves update time to show the halves falling.
        engine().destroy(&object(), 1.f);
    } else if (tag == "Respawn") {
        engine().destroy(&object());
    } else if (tag == "Finish") {
        // The fruit is not removed here; it glides on until a "Respawn" contact destroys it.
        if (!cut_ && m) m->HPSui();
    }
}

} // namespace AllCutFruitFruit
