/*
 * Carries fruits from spawn to merge. GameInit must succeed first: it fills the template list,
 * finds the scene objects and sets the ready flag that pointer input waits for. A delayed spawn
 * then provides a held fruit, update moves or drops it, and the drop schedules the next spawn.
 * Spawned fruits report their matching contacts back here, where a position test decides whether
 * the receiver carries out the merge, which spawns the next kind and adds the score. Fruits are
 * children of the spawn point, and that is how Fruits finds them.
 */
#include "games/FuseCompound/FuseComFruitManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "games/FuseCompound/FuseComFruit.h"
#include "games/FuseCompound/FuseComGameManager.h"
#include "games/FuseCompound/FuseComRules.h"
#include "games/FuseCompound/FuseComTools.h"
#include "games/FuseCompound/FuseComUIManager.h"
#include "games/common/GameRandom.h"

namespace CompoundBigWatermelon {

using Cfg = FuseComGameConfig;

void FuseComFruitManager::describe(lt::TypeBuilder<FuseComFruitManager>& t) {
    t.field("Skins", &FuseComFruitManager::Skins)
        .field("Templates", &FuseComFruitManager::Templates)
        .field("BombClip", &FuseComFruitManager::BombClip)
        .field("SpawnClip", &FuseComFruitManager::SpawnClip)
        .field("UIManager", &FuseComFruitManager::UIManager)
        .field("GameManager", &FuseComFruitManager::GameManager);
}

lt::SceneObject* FuseComFruitManager::LoadTemplate(const std::string& name) {
    // The first live template with the name wins; emptied handles are skipped.
    for (const auto& h : Templates)
        if (lt::SceneObject* t = h.get(); t && t->name() == name) return t;
    lt::logger().warning("预制体加载为空：" + name);
    return nullptr;
}

bool FuseComFruitManager::LoadFruitTemplates(int skin) {
    m_FuritTemplateList.clear();
    // An index outside Skins, such as -1, selects no skin: the templates keep the sprites they
    // have but are still tinted.
    const Skin* chosen = skin >= 0 && std::size_t(skin) < Skins.size() ? &Skins[std::size_t(skin)] : nullptr;
    for (int value = 0; value < kFruitKinds; ++value) {
        lt::SceneObject* t = LoadTemplate(std::string(kFruitNames[std::size_t(value)]));
        if (!t) return false;
        // This edits the template itself, so copies instantiated later start out with the sprite
        // and tint.
        if (auto* look = t->getComponent<lt::SpriteRenderer>()) {
            if (chosen && std::size_t(value) < chosen->Sprites.size() && chosen->Sprites[std::size_t(value)])
                look->sprite = chosen->Sprites[std::size_t(value)];
            look->color = FuseComRules::Tint(FuseComFruitSeriesType(value));
        }
        // Kinds are appended in enum order, so list index and kind value agree; SpawnFruit relies
        // on that.
        m_FuritTemplateList.emplace_back(t);
    }
    return true;
}

void FuseComFruitManager::findParts() {
    _soundSource = lt::Handle<lt::AudioSource>(object().getComponent<lt::AudioSource>());
    m_SpawnFruitPosTrans = lt::Handle<lt::SceneObject>(object().find("SpawnFruitPos"));
    lt::SceneObject* cam = object().find("Main Camera");
    m_MainCamera = lt::Handle<lt::SceneCamera>(cam ? cam->getComponent<lt::SceneCamera>() : nullptr);
}

void FuseComFruitManager::GameInit(int skin) {
    findParts();
    // Every kind template (and the effect) must exist: without them the game does not go on.
    if (!LoadFruitTemplates(skin) || !LoadTemplate("Effect") || !m_SpawnFruitPosTrans.get() || !m_MainCamera.get()) return;
    const lt::SceneCamera& cam = *m_MainCamera.get();
    const lt::Transform& spawn = m_SpawnFruitPosTrans.get()->transform();
    // These limits come from the left and right edges of the camera's target and clamp the held
    // fruit. LeftX and RightX are separate and decide whether the pointer counts as inside.
    m_FruitXLeftLimitValue = FuseComTools::ScreenPosToWorldPos(spawn, cam, {0, 0}).x;
    m_FruitXRightLimitValue = FuseComTools::ScreenPosToWorldPos(spawn, cam, {float(cam.targetSize().x), 0}).x;
    m_Ready = true;
    SpawnRandomFruit(spawn.position(), m_SpawnFruitPosTrans.get());
}

void FuseComFruitManager::SpawnRandomFruit(lt::Vec3 pos, lt::SceneObject* parent) {
    m_IsCanSpawn = false;
    lt::Handle<lt::SceneObject> where(parent);
    // m_IsCanSpawn stays false during the 0.5 s wait, so another release cannot schedule a second
    // fruit. The game may end or the parent vanish in that time, so both are checked when the call
    // fires, and a stop there leaves the flag false.
    invoke("SpawnRandomFruit", Cfg::FRUIT_SPAWN_INTERVAL_TIME, [this, pos, where] {
        if (GameManager.get() && GameManager.get()->GameOver()) return;
        if (!where.get()) return;
        const auto kind = FuseComFruitSeriesType(GameRandom::Range(0, 5));
        m_CurFruit = lt::Handle<FuseComFruit>(SpawnFruit(kind, pos, where.get()));
        m_IsFalled = false;
        m_IsCanSpawn = true;
    });
}

FuseComFruit* FuseComFruitManager::SpawnFruit(FuseComFruitSeriesType kind, lt::Vec3 pos, lt::SceneObject* parent) {
    if (auto* s = _soundSource.get(); s && SpawnClip) s->playOneShot(SpawnClip);
    return SpawnFruit(kind, pos, parent, false);
}

FuseComFruit* FuseComFruitManager::SpawnFruit(FuseComFruitSeriesType kind, lt::Vec3 pos, lt::SceneObject* parent,
                                              bool isCompound) {
    const std::size_t i = std::size_t(kind);
    if (i >= m_FuritTemplateList.size() || !m_FuritTemplateList[i].get()) return nullptr;
    lt::SceneObject* copy = engine().instantiate(*m_FuritTemplateList[i].get(), parent);
    copy->setActive(true);
    auto* fruit = copy->getComponent<FuseComFruit>();
    if (!fruit) fruit = copy->addComponent<FuseComFruit>();
    fruit->Init(kind, [this](const lt::Collision2D& col, FuseComFruit& to) { OnCompoundAction(col, to); });
    // Init has just made the body static and switched the collider off, which suits a held fruit;
    // a merged one must join the physics at once, so this has to follow Init.
    if (isCompound) fruit->EnableFruit();
    copy->transform().setPosition({pos.x, pos.y, 0});
    // Scales the copy and not the template, so the factor applies once per fruit: a template scale
    // of 0.5 gives 0.4.
    copy->transform().setLocalScale(copy->transform().localScale() * Cfg::FRUIT_SCALE);
    // The body gets the same position as the transform, so the two agree on where the fruit is.
    if (auto* body = fruit->Body()) body->setPosition({pos.x, pos.y});
    return fruit;
}

std::vector<FuseComFruit*> FuseComFruitManager::Fruits() const {
    std::vector<FuseComFruit*> out;
    lt::SceneObject* spawn = m_SpawnFruitPosTrans.get();
    if (!spawn) return out;
    for (std::size_t i = 0; i < spawn->childCount(); ++i)
        if (auto* f = spawn->child(i)->getComponent<FuseComFruit>()) out.push_back(f);
    return out;
}

void FuseComFruitManager::update() { UpdateFruitOperation(); }

void FuseComFruitManager::UpdateFruitOperation() {
    // Aiming and dropping belong to a game in play: not before the start, after the end, or while the
    // buy offer shows (a release there would otherwise drop the held fruit behind the panel).
    if (!m_Ready || !UIManager.get() || !UIManager.get()->IsGame()) return;
    if (GameManager.get() && GameManager.get()->GameOver()) return;
    if (auto* ui = engine().service<lt::UiSystem>(); ui && ui->events().isPointerOverUI()) return;
    const lt::SceneCamera* cam = m_MainCamera.get();
    if (!cam) return;
    const lt::Input& in = engine().input();
    const float x = FuseComTools::ScreenPosToWorldPos(transform(), *cam, in.mousePosition()).x;
    // The frame of the press does nothing; the held fruit follows the pointer from the next frame
    // on.
    if (in.getMouseButtonDown(0)) return;
    // A release outside the border lines drops nothing, and the fruit stays held.
    const bool inside = FuseComRules::InsideBorders(x, LeftX, RightX);
    if (in.getMouseButton(0)) {
        if (inside && !m_IsFalled) UpdateCurFuritPos(x);
    } else if (in.getMouseButtonUp(0) && inside) {
        // Until the delayed spawn replaces it, m_CurFruit still refers to the dropped fruit; this
        // flag keeps the pointer from dragging it.
        m_IsFalled = true;
        if (FuseComFruit* cur = m_CurFruit.get()) cur->Fall();
        if (m_IsCanSpawn && m_SpawnFruitPosTrans.get())
            SpawnRandomFruit(m_SpawnFruitPosTrans.get()->transform().position(), m_SpawnFruitPosTrans.get());
    }
}

void FuseComFruitManager::UpdateCurFuritPos(float x) {
    FuseComFruit* cur = m_CurFruit.get();
    if (!cur) return;
    const lt::Vec3 p = ClampFruitPos({x, cur->transform().position().y, cur->transform().position().z});
    cur->transform().setPosition(p);
    if (auto* body = cur->Body()) body->setPosition({p.x, p.y});
}

lt::Vec3 FuseComFruitManager::ClampFruitPos(lt::Vec3 pos) {
    // The world radius has the spawn scale in it, so it is in the same units as the limits.
    // Without a held fruit it counts as 0.
    const float r = m_CurFruit.get() ? m_CurFruit.get()->WorldRadius() : 0.f;
    pos.x = FuseComRules::ClampX(pos.x, r, m_FruitXLeftLimitValue, m_FruitXRightLimitValue);
    return pos;
}

void FuseComFruitManager::OnCompoundAction(const lt::Collision2D& col, FuseComFruit& toColFruit) {
    lt::SceneObject* other = col.object();
    if (!other) return;
    const lt::Vec3 a = toColFruit.transform().position();
    const lt::Vec3 b = other->transform().position();
    // Both fruits of a pair carry this callback, so one contact can arrive twice with the roles
    // swapped; the position test settles whether this receiver acts.
    if (FuseComRules::ReceiverMerges({a.x, a.y}, {b.x, b.y})) FuseCompoundHandle(col, toColFruit);
}

void FuseComFruitManager::FuseCompoundHandle(const lt::Collision2D& col, FuseComFruit& toColFruit) {
    lt::SceneObject* otherObject = col.object();
    FuseComFruit* partner = otherObject ? otherObject->getComponent<FuseComFruit>() : nullptr;
    // A fruit touching two partners in one step takes part in one merge only: the second pair sees it
    // taken (it is destroyed at the end of the frame) and stays as it is.
    if (!partner || partner->Merged() || toColFruit.Merged()) return;
    const FuseComFruitSeriesType kind = toColFruit.FruitType();
    const auto next = FuseComRules::Next(kind);
    if (!next) return;
    // Both are marked before anything is spawned or destroyed, because they live on until the end
    // of the frame and further contacts may still name them.
    partner->MarkMerged();
    toColFruit.MarkMerged();
    const lt::Vec3 mid = (toColFruit.transform().position() + otherObject->transform().position()) * 0.5f;
    // The first contact point places the new fruit. Without contacts the midpoint serves: centres
    // at (1, 2) and (3, 4) give (2, 3).
    const lt::Vec2 p = col.contacts.empty() ? lt::Vec2(mid.x, mid.y) : col.contacts.front().point;
    if (FuseComFruit* made = SpawnFruit(*next, {p.x, p.y, 0}, m_SpawnFruitPosTrans.get(), true)) {
        if (made->Body() && toColFruit.Body()) made->Body()->setAngularVelocity(toColFruit.Body()->angularVelocity());
    }
    engine().destroy(&toColFruit.object());
    engine().destroy(otherObject);
    if (lt::SceneObject* effect = LoadTemplate("Effect")) {
        // The effect goes under the spawn point's parent, outside the children that Fruits walks.
        lt::SceneObject* copy = engine().instantiate(*effect, m_SpawnFruitPosTrans.get() ? m_SpawnFruitPosTrans.get()->parent() : nullptr);
        copy->setActive(true);
        copy->transform().setPosition({p.x, p.y, 0});
        if (auto* look = copy->getComponent<lt::SpriteRenderer>())
            look->color = lt::Color(GameRandom::Range(0.f, 1.f), GameRandom::Range(0.f, 1.f), GameRandom::Range(0.f, 1.f), 1.f);
        engine().destroy(copy, 0.5f);
    }
    if (auto* s = _soundSource.get(); s && BombClip) s->playOneShot(BombClip);
    if (FuseComUIManager* ui = UIManager.get()) ui->AddScore(FuseComRules::MergeScore(kind));
}

void FuseComFruitManager::OnGameOver() {
    // This includes a fruit still being held, since it is a child of the spawn point too.
    // Colliders go off as well as bodies turning static, so the pile stays where it is.
    for (FuseComFruit* f : Fruits()) f->FuseableFruit();
}

} // namespace CompoundBigWatermelon
