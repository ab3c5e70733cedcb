/*
 * Runs one level of the ball game: builds a stack of tiers, holds the ball until play starts, and
 * lifts the stack by one tier whenever the ball clears the top one. The ball's contacts call
 * NormalUp, PerfectUp, GetPa, FlyCoin and GameOver, and Up then moves the root, drops the cleared
 * tier and prepares the next. The per-frame update plays out the lift, hides finished effects and
 * ends a reward level after a delay. Score and the reward flag are static, so they outlast the
 * scene load between levels; pooled effects need the pools set up in start().
 */
#include "games/BallRescue/BallRescueGamePlay.h"

#include "app/core/GameStatic.h"
#include "app/core/ScenesUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/world3d/AmbientLight.h"
#include "engine/world3d/DirectionalLight.h"
#include "engine/world3d/MeshRenderer.h"
#include "engine/world3d/ParticleSystem.h"
#include "games/BallRescue/BallRescueTier.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

#include <algorithm>
#include <cmath>
#include <map>


BallRescueGamePlay* BallRescueGamePlay::Instance = nullptr;
// Set by GameWin and read by BuildLevel after the scene has loaded again, which is why it cannot
// be an ordinary member.
bool BallRescueGamePlay::m_Reward = false;
BallRescueGlobal* BallRescueGlobal::Instacne = nullptr;
int BallRescueGlobal::score = 0;
int BallRescueGlobal::levelNum = 0;
bool BallRescueGlobal::showTryOn = false;

namespace {
// The counts belong to no component, so they go on across scene loads until ResetStatics clears
// them.
std::map<std::string, int>& playedSounds() {
    static std::map<std::string, int> m;
    return m;
}
} // namespace

// ---- Sounds and pools -----------------------------------------------------------------------------------

void BallRescueAmbientColorSet::describeRecord(lt::RecordBuilder<BallRescueAmbientColorSet>& t) {
    t.field("ambientColorSet", &BallRescueAmbientColorSet::ambientColorSet)
        .field("lightColorSet", &BallRescueAmbientColorSet::lightColorSet)
        .field("yuanhuan", &BallRescueAmbientColorSet::yuanhuan)
        .field("toumingyuanhuan", &BallRescueAmbientColorSet::toumingyuanhuan)
        .field("dibuyuanhuan", &BallRescueAmbientColorSet::dibuyuanhuan)
        .field("preName", &BallRescueAmbientColorSet::preName);
}

void BallRescueSound::describeRecord(lt::RecordBuilder<BallRescueSound>& t) {
    t.field("Name", &BallRescueSound::Name).field("Clip", &BallRescueSound::Clip);
}

void BallRescueGlobal::describe(lt::TypeBuilder<BallRescueGlobal>& t) {
    t.field("AudioClips", &BallRescueGlobal::AudioClips)
        .field("Pool", &BallRescueGlobal::Pool)
        .field("AudioSource1", &BallRescueGlobal::AudioSource1)
        .field("AudioSource2", &BallRescueGlobal::AudioSource2);
}

void BallRescueGlobal::ResetStatics() {
    score = 0;
    levelNum = 0;
    showTryOn = false;
    playedSounds().clear();
}

void BallRescueGlobal::awake() { Instacne = this; }
void BallRescueGlobal::onDestroy() {
    if (Instacne == this) Instacne = nullptr;
}

// Does nothing for an unknown name or an entry without a clip, and such a call is not counted
// either.
void BallRescueGlobal::PlayAudio(const std::string& name) {
    BallRescueGlobal* g = Instacne;
    if (!g) return;
    auto it = std::find_if(g->AudioClips.begin(), g->AudioClips.end(), [&](const BallRescueSound& s) { return s.Name == name; });
    if (it == g->AudioClips.end() || !it->Clip) return;
    ++playedSounds()[name];
    // The bounce sound has its own source and cuts itself off, so quick bounces do not pile up;
    // the others play as one-shots on the second source and may overlap.
    if (name == "hit plat") {
        if (lt::AudioSource* s = g->AudioSource1.get()) {
            s->stop();
            s->clip = it->Clip;
            s->play();
        }
    } else if (lt::AudioSource* s = g->AudioSource2.get()) {
        s->playOneShot(it->Clip);
    }
}

int BallRescueGlobal::Played(const std::string& name) {
    // Uses find rather than the index operator, so asking about a sound does not add an entry for
    // it.
    auto it = playedSounds().find(name);
    return it == playedSounds().end() ? 0 : it->second;
}

// ---- Obstacle generator ---------------------------------------------------------------------------------

void BallRescueSpawnLevel::Spwan(BallRescuePlatformObj& p) {
    // Fills one tier in two stages: the positions and directions of its points go to PlanTier,
    // which decides what goes where, and the rest of the method creates the objects that plan
    // names.
    lt::Engine& e = p.engine();
    BallRescueBallController* ball = play_.Ball();
    // The planner gets the ball's horizontal direction from the axis; without a ball, -z stands
    // in, the side on which placeBall puts it.
    lt::Vec3 dir = ball ? ball->transform().position() : lt::Vec3(0, 0, -1);
    dir.y = 0;
    std::vector<lt::Vec3> fwd, pos, walls;
    for (auto& h : p.SpawnPoints) {
        // A missing point still adds a zero vector, because the indices in the plan must match
        // those in SpawnPoints.
        fwd.push_back(h.get() ? h.get()->transform().forward() : lt::Vec3(0));
        pos.push_back(h.get() ? h.get()->transform().position() : lt::Vec3(0));
    }
    for (auto& h : p.m_WallPoint) walls.push_back(h.get() ? h.get()->transform().forward() : lt::Vec3(0));
    const lt::Vec3 lockAt = p.m_locked.get() ? p.m_locked.get()->transform().position() : lt::Vec3(0);
    const BallRescueTierPlan plan = BallRescueRules::PlanTier(s_, fwd, pos, walls, lockAt, p.canLock, dir);

    // Puts a copy at a point and records it in the tier's SpawnedObjects. A missing template or
    // point gives null and that item is left out, so users of the result must test it.
    auto place = [&](lt::SceneObject* tpl, lt::SceneObject* at, lt::Vec3 local) -> lt::SceneObject* {
        if (!tpl || !at) return nullptr;
        lt::SceneObject* o = e.instantiate(*tpl, at);
        o->transform().setLocalPosition(local);
        o->transform().setLocalRotation({1, 0, 0, 0});
        o->setActive(true);
        p.SpawnedObjects.emplace_back(o);
        return o;
    };
    for (int i : plan.spikes) place(play_.ZhangAiWu.get(), p.SpawnPoints[std::size_t(i)].get(), play_.ZhangAiPos);
    const BallRescueAmbientColorSet& colors = play_.CurrentColors();
    auto ringLook = [&](lt::SceneObject* o) {
        if (!o) return;
        std::vector<lt::MeshRenderer*> rs;
        o->getComponentsInChildren<lt::MeshRenderer>(rs, true);
        for (auto* r : rs) r->color = colors.yuanhuan;
    };
    using Extra = BallRescueTierPlan::Extra;
    if (plan.extra == Extra::RotatingSpike || plan.extra == Extra::RotatingWall) {
        lt::SceneObject* tpl = plan.extra == Extra::RotatingSpike ? play_.RotateZhangAi.get() : play_.RotateWall.get();
        if (tpl) {
            lt::SceneObject* o = e.instantiate(*tpl, &p.object());
            // The rotating kinds hang on the tier itself, not on a spawn point: they are centred
            // on the world's vertical axis at the tier's height, with extraYaw relative to the
            // tier.
            o->transform().setPosition({0, p.transform().position().y, 0});
            o->transform().setLocalEulerAngles({0, plan.extraYaw, 0});
            o->setActive(true);
            if (plan.extra == Extra::RotatingWall) ringLook(o);
            p.SpawnedObjects.emplace_back(o);
        }
    } else if (plan.extra == Extra::Wall) {
        ringLook(place(play_.Wall.get(), p.m_WallPoint[std::size_t(plan.wallPoint)].get(), {0, 0, 0}));
    }
    if (plan.locked) {
        if (lt::SceneObject* b = place(play_.AnNui.get(), p.SpawnPoints[std::size_t(plan.buttonPoint)].get(), play_.ZhangAiPos)) {
            BallRescuePlatformObj* tier = &p;
            // The button keeps a handle instead of a plain pointer, so a press after the tier is
            // gone does nothing.
            lt::Handle<BallRescuePlatformObj> h(tier);
            if (auto* a = b->getComponent<BallRescueAnNuiObj>())
                a->Init([h] {
                    if (BallRescuePlatformObj* t = h.get()) t->OnAnNuiCol();
                });
        }
        place(play_.LockedObj.get(), p.m_locked.get(), {0, 0, 0});
        // From here the ball bounces off this tier instead of clearing it.
        p.locked = true;
    }
    for (int i : plan.coins) place(play_.CoinObj.get(), p.SpawnPoints[std::size_t(i)].get(), play_.CoinsPos);
}

// ---- Level controller ------------------------------------------------------------------------------------

void BallRescueGamePlay::describe(lt::TypeBuilder<BallRescueGamePlay>& t) {
    t.field("m_LevelRoot", &BallRescueGamePlay::m_LevelRoot)
        .field("m_RotateTransform", &BallRescueGamePlay::m_RotateTransform)
        .field("gameObjs0", &BallRescueGamePlay::gameObjs0)
        .field("rewardGameObjs", &BallRescueGamePlay::rewardGameObjs)
        .field("bottomObj", &BallRescueGamePlay::bottomObj)
        .field("ballTemplate", &BallRescueGamePlay::ballTemplate)
        .field("tier", &BallRescueGamePlay::tier)
        .field("shadow", &BallRescueGamePlay::shadow)
        .field("Partical_win", &BallRescueGamePlay::Partical_win)
        .field("directional_Light", &BallRescueGamePlay::directional_Light)
        .field("ZhangAiWu", &BallRescueGamePlay::ZhangAiWu)
        .field("RotateZhangAi", &BallRescueGamePlay::RotateZhangAi)
        .field("Wall", &BallRescueGamePlay::Wall)
        .field("RotateWall", &BallRescueGamePlay::RotateWall)
        .field("AnNui", &BallRescueGamePlay::AnNui)
        .field("LockedObj", &BallRescueGamePlay::LockedObj)
        .field("CoinObj", &BallRescueGamePlay::CoinObj)
        .field("CoinTarget", &BallRescueGamePlay::CoinTarget)
        .field("ZhangAiPos", &BallRescueGamePlay::ZhangAiPos)
        .field("CoinsPos", &BallRescueGamePlay::CoinsPos)
        .field("levelMessage", &BallRescueGamePlay::levelMessage)
        .field("Colorset", &BallRescueGamePlay::Colorset)
        .field("WinPanel", &BallRescueGamePlay::WinPanel)
        .field("ButtonSetting", &BallRescueGamePlay::ButtonSetting)
        .field("Info", &BallRescueGamePlay::Info)
        .field("BestScore", &BallRescueGamePlay::BestScore)
        .field("Shell", &BallRescueGamePlay::Shell);
    t.method("NextLevel", &BallRescueGamePlay::NextLevel);
}

// Fetched through the handle each time, since placeBall can replace the ball; null before the
// first one is placed.
BallRescueBallController* BallRescueGamePlay::Ball() const {
    return ball_.get() ? ball_.get()->getComponent<BallRescueBallController>() : nullptr;
}
BallRescueLastPlatformObj* BallRescueGamePlay::LastPlatform() const {
    return m_LastPlatformObj.get() ? m_LastPlatformObj.get()->getComponent<BallRescueLastPlatformObj>() : nullptr;
}

void BallRescueGamePlay::awake() {
    Instance = this;
    if (BallRescueCarData* car = BallRescueCarManager::Instance().currentCar) BallRescueSkinView::Id = car->id;
    // The colours are chosen before start() builds the level, because makeTier paints each new
    // tier with them.
    SetCurrentColor(BallRescueCarManager::Instance().currentCar ? BallRescueCarManager::Instance().currentCar->id : 0);
    if (GameShell* s = Shell.get()) {
        s->HistoryKey = BallRescuePrefs::SCORE;
        s->HistoryFormat = "历史最佳: {0}";
        // The shell starts play; until it calls this, the ball hangs in place and StartPlay has
        // not enabled the drag.
        s->OnStartGame = [this](int) { StartPlay(); };
    }
}

void BallRescueGamePlay::onDestroy() {
    if (Instance == this) Instance = nullptr;
    // The time scale belongs to the engine and outlives this object, so leaving while paused would
    // otherwise freeze the next scene.
    if (pausedTime_) engine().time().timeScale = 1;
}

void BallRescueGamePlay::start() {
    // Done for each scene, as the old copies belong to the one before. Without it the pools would
    // be missing and the effects, marks and flying coins would not appear.
    if (BallRescueGlobal* g = BallRescueGlobal::Instacne) BallRescuePoolManager::Instance().InitAllPool(g->Pool);
    BallRescueCarManager::Instance().tryOnCar = nullptr;
    if (WinPanel.get()) WinPanel.get()->setActive(false);
    if (!BuildLevel()) return;
    if (m_Reward) {
        if (ButtonSetting.get()) ButtonSetting.get()->setActive(false);
        if (Info.get()) Info.get()->setActive(false);
    }
    BallRescuePlayer& pl = BallRescuePlayer::Instance();
    if (auto* view = object().getComponent<BallRescueGameView>())
        view->Init(pl.Coins(), 0, pl.CurrentLevel(), pl.CurrentLevel() + 1);
    // Must come after BuildLevel, which lowers the root: Up adds one step at a time to this
    // position.
    if (m_LevelRoot.get()) targetPos = m_LevelRoot.get()->transform().localPosition();
}

// Makes tier i at height i times kTierStep. As BuildLevel calls this from 0 upwards, m_tierList
// runs from bottom to top and its back is the tier to clear next.
lt::SceneObject* BallRescueGamePlay::makeTier(lt::SceneObject* tpl, int i) {
    lt::SceneObject* t = engine().instantiate(*tpl, m_RotateTransform.get());
    t->setName("Tier" + std::to_string(i));
    t->transform().setLocalPosition({0, float(i) * BallRescueRules::kTierStep, 0});
    t->transform().setLocalEulerAngles({0, BallRescueRules::TierYaw(), 0});
    t->setActive(true);
    // A template without the tier component still appears in the stack but is not listed, so it
    // can neither be cleared nor counted.
    if (auto* p = t->getComponent<BallRescuePlatformObj>()) {
        p->ApplyColors(CurrentBgAndColor);
        p->SetPian(false);
        m_tierList.push_back(p);
    }
    return t;
}

// The checks that can fail all come before the first object is created, so a false return leaves
// no half-built stack behind, just a log line.
bool BallRescueGamePlay::BuildLevel() {
    const bool reward = m_Reward;
    const int level = BallRescuePlayer::Instance().CurrentLevel();
    if (!m_RotateTransform.get() || !m_LevelRoot.get()) {
        lt::logger().error("BallRescue: the scene has no turning stack");
        return false;
    }
    // Normal levels take their obstacle settings from the difficulty band of the stored level; a
    // reward level needs no band and has its own spawner.
    if (!reward) {
        const BallRescueLevelMessage* band = BallRescueRules::Band(levelMessage, level);
        if (!band) {
            lt::logger().error("BallRescue: no difficulty bands (levelMessage is empty)");
            return false;
        }
        const int n = BallRescueRules::ClusterCount(*band, level);
        m_Spawn = std::make_unique<BallRescueSpawnLevel>(*this, BallRescueRules::Settings(*band, n));
    } else {
        m_Spawn = std::make_unique<BallRescueSpawnLevelReawd>();
    }
    std::vector<lt::SceneObject*> templates;
    if (reward) {
        if (rewardGameObjs.get()) templates.push_back(rewardGameObjs.get());
    } else {
        for (auto& h : gameObjs0)
            if (h.get()) templates.push_back(h.get());
    }
    if (templates.empty()) {
        lt::logger().error(reward ? "BallRescue: no reward tier template" : "BallRescue: no tier templates (gameObjs0 is empty)");
        return false;
    }
    if (tier <= 0) {
        lt::logger().error("BallRescue: the tier count is " + std::to_string(tier) + "; a level needs at least one tier");
        return false;
    }
    if (bottomObj.get()) {
        lt::SceneObject* b = engine().instantiate(*bottomObj.get(), m_RotateTransform.get());
        b->setName("LastPlatform");
        // Just below tier 0, which stands at height 0, so this is what the ball meets when the
        // tiers are gone.
        b->transform().setLocalPosition({0, -0.36f, 0});
        b->transform().setLocalRotation({1, 0, 0, 0});
        b->setActive(true);
        if (auto* last = b->getComponent<BallRescueLastPlatformObj>()) last->isReward = reward;
        m_LastPlatformObj = lt::Handle<lt::SceneObject>(b);
        for (auto* r : [&] {
                 std::vector<lt::MeshRenderer*> v;
                 b->getComponentsInChildren<lt::MeshRenderer>(v, true);
                 return v;
             }())
            if (r->object().name().find("Platform1") != std::string::npos) r->color = CurrentBgAndColor.dibuyuanhuan;
    }
    m_tierList.clear();
    for (int i = 0; i < tier; ++i)
        makeTier(templates[std::size_t(GameRandom::Range(0, int(templates.size())))], i);
    builtTiers_ = int(m_tierList.size());
    // From here on the count is that of the tiers really listed, so the root's offset and the
    // progress agree with what can be cleared.
    tier = builtTiers_;
    // makeTier switches SetPian off for each tier; the top one gets it at once because the ball
    // lands there first. In a normal level it also gets its own yaw instead of the one from
    // TierYaw.
    if (BallRescuePlatformObj* top = TopTier()) {
        if (reward) {
            top->SetPian(true);
        } else {
            top->transform().setLocalEulerAngles({0, BallRescueRules::TopTierYaw(), 0});
            top->SetPian(true);
        }
    }
    // Lowers the stack so that the top tier comes to the height where the root started from zero:
    // of 10 tiers, the top is 9 steps up and the root goes 9 steps down. Each Up then brings the
    // next tier to that same height, so the ball can stay in one place.
    m_LevelRoot.get()->transform().setLocalPosition({0, -float(tier - 1) * BallRescueRules::kTierStep, 0});
    placeBall(BallRescueSkinView::Id);
    return true;
}

// Replaces the ball, also in the middle of the menu. The copy has no parent, so it does not turn
// or rise with the stack.
void BallRescueGamePlay::placeBall(int id) {
    if (ball_.get()) engine().destroy(ball_.get());
    lt::SceneObject* tpl = ballTemplate.get();
    if (!tpl) return;
    lt::SceneObject* b = engine().instantiate(*tpl);
    b->setName("Ball");
    b->transform().setPosition({0, 1.99f, -1.286f});
    ball_ = lt::Handle<lt::SceneObject>(b);
    auto* ctl = b->getComponent<BallRescueBallController>();
    // Chosen before the ball is made active, so that its components find the right skin when they
    // start.
    if (ctl) ctl->colorId = std::clamp(id, 0, BallRescueRules::kSkinCount - 1);
    if (auto* rb = b->getComponent<lt::Rigidbody>()) rb->setKinematic(true); // held until play starts
    b->setActive(true);
    // The drag control casts its wall rays from this ball and would otherwise still hold the old
    // one.
    if (BallRescueTouchRotate* touch = BallRescueTouchRotate::Instance) touch->Ball = ball_;
    SetCurrentColor(ctl ? ctl->colorId : 0);
}

void BallRescueGamePlay::StartPlay() {
    if (BallRescueTouchRotate* touch = BallRescueTouchRotate::Instance) touch->Enabled = true;
    // The skin may have changed on the menu: the ball and the colours follow it.
    BallRescueBallController* ctl = Ball();
    if (ctl && ctl->colorId != BallRescueSkinView::Id) placeBall(BallRescueSkinView::Id);
    // Must follow the possible replacement, because placeBall leaves every new ball kinematic and
    // it would hang in the air.
    if (ball_.get())
        if (auto* rb = ball_.get()->getComponent<lt::Rigidbody>()) rb->setKinematic(false);
}

void BallRescueGamePlay::SetCurrentColor(int id) {
    if (Colorset.empty()) return;
    // An id past the end uses the last set: with 5 sets, skin 12 takes set 4. An empty list leaves
    // the colours as they are.
    CurrentBgAndColor = Colorset[std::size_t(std::clamp(id, 0, int(Colorset.size()) - 1))];
    for (lt::SceneObject* r : engine().activeScene().rootsSnapshot()) {
        // Inactive objects are searched too, and the first ambient light under each root takes the
        // colour.
        if (auto* a = r->getComponentInChildren<lt::AmbientLight>(true)) a->color = CurrentBgAndColor.ambientColorSet;
    }
    if (lt::SceneObject* l = directional_Light.get())
        if (auto* d = l->getComponent<lt::DirectionalLight>()) d->color = CurrentBgAndColor.lightColorSet;
    // Tiers already built are repainted here; in awake() the list is still empty and makeTier does
    // it later.
    for (BallRescuePlatformObj* t : m_tierList) t->ApplyColors(CurrentBgAndColor);
}

// Shows a pooled copy at a place in the world and queues it in hides_, which update() counts down.
// A hideAfter of 0 or less leaves the copy showing until someone else hides it.
void BallRescueGamePlay::ShowEffect(const std::string& pool, lt::Vec3 at, float hideAfter) {
    lt::SceneObject* o = BallRescuePoolManager::Instance().GetObject(pool);
    if (!o) return;
    o->transform().setPosition(at);
    o->setActive(true);
    // The copy may have played before, so its particles have to be started afresh.
    if (auto* ps = o->getComponent<lt::ParticleSystem>()) ps->restart();
    if (hideAfter > 0) hides_.push_back({lt::Handle<lt::SceneObject>(o), hideAfter});
}

void BallRescueGamePlay::WinEffect() {
    if (!Partical_win.get()) return;
    lt::SceneObject* o = engine().instantiate(*Partical_win.get());
    o->transform().setPosition({0, 0.3f, -0.6f});
    o->setActive(true);
    // This effect is not pooled; it is a fresh copy that is destroyed after 3 seconds.
    engine().destroy(o, 3.f);
}

// Leaves a mark where the ball hit, slightly above the surface and turned at random. It hangs
// under the turning stack so that it moves along with the platform.
void BallRescueGamePlay::GetPa(lt::Vec3 p) {
    lt::SceneObject* o = BallRescuePoolManager::Instance().GetObject("Ball0", m_RotateTransform.get());
    if (!o) return;
    o->transform().setPosition(p + lt::Vec3(0, 0.02f, 0));
    o->transform().setLocalEulerAngles({0, float(GameRandom::Range(0, 360)), 0});
    o->setActive(true);
    // Marks have no timer; this list is how Up finds them and hides them when the tier is cleared.
    PintaiLizi.emplace_back(o);
}

void BallRescueGamePlay::GetReward(lt::Vec3 from) { FlyCoin(from); }

void BallRescueGamePlay::FlyCoin(lt::Vec3 from) {
    ShowEffect("Particle_coin", from, 1.f);
    // The coin is credited before anything flies, so the count is right even if the effect pools
    // are missing; the view is refreshed after that to show the new total.
    BallRescuePlayer::Instance().AddCoins(1);
    if (auto* view = object().getComponent<BallRescueGameView>()) view->UpdateCoins();
    if (lt::SceneObject* c = BallRescuePoolManager::Instance().GetObject("Coins")) {
        c->transform().setPosition(from);
        c->setActive(true);
        // The coin is hidden after about 0.67 s.
        hides_.push_back({lt::Handle<lt::SceneObject>(c), 1.f / 1.5f});
    }
}

// Scores a plain clear and breaks the perfect streak. The record is offered at each point, so it
// is stored even if the level is left halfway.
void BallRescueGamePlay::NormalUp() {
    if (over_) return;
    BallRescueGlobal::score += 1;
    BallRescuePlayer::Instance().OfferScore(BallRescueGlobal::score);
    if (auto* view = object().getComponent<BallRescueGameView>()) {
        view->ShowMessage("+1");
        view->UpdateScore(BallRescueGlobal::score);
    }
    Up();
    m_PerfectNum = 0;
    // After Up the cleared tier is off the list, so this is the tier the ball meets next.
    if (BallRescuePlatformObj* top = TopTier()) top->SetPian(true);
}

void BallRescueGamePlay::PerfectUp() {
    if (over_) return;
    BallRescueGlobal::score += 2;
    BallRescuePlayer::Instance().OfferScore(BallRescueGlobal::score);
    if (auto* view = object().getComponent<BallRescueGameView>()) {
        view->ShowMessage("+2");
        view->UpdateScore(BallRescueGlobal::score);
    }
    ShowEffect("Partical_Ring", {0, 0, 0}, 3.f);
    ++m_PerfectNum;
    // The kPerfectStreak-th perfect in a row resets the count and turns the top kOpenedByStreak
    // tiers. Up has not run yet, so the tier just cleared is still among them.
    if (m_PerfectNum >= BallRescueRules::kPerfectStreak) {
        m_PerfectNum = 0;
        // The size test also keeps the loop's index from going below 0, as long as kOpenedByStreak
        // is not above 7.
        if (int(m_tierList.size()) >= 7) {
            const int n = int(m_tierList.size());
            for (int i = n - 1; i >= n - BallRescueRules::kOpenedByStreak; --i) m_tierList[std::size_t(i)]->Turn();
        }
    } else if (m_tierList.size() >= 2) {
        // The cleared tier is still at the back here, so the next one is second from the end;
        // NormalUp can use TopTier because it calls Up first.
        m_tierList[m_tierList.size() - 2]->SetPian(true);
    }
    Up();
}

// Starts the lift by one tier, removes the cleared tier from the list and prepares the new top
// one. update() does the actual moving.
void BallRescueGamePlay::Up() {
    lt::SceneObject* root = m_LevelRoot.get();
    if (!root) return;
    currentPos = root->transform().localPosition();
    // The target grows from the last target, not from where the root is now: two clears in quick
    // succession still end exactly two steps higher, while the movement starts from the present
    // position.
    targetPos = targetPos + lt::Vec3(0, BallRescueRules::kTierStep, 0);
    isUp = true;
    upTimer = 0;
    if (!m_tierList.empty()) {
        // Hidden marks count as free in their pool, so the list has to be emptied with them or a
        // later Up would hide them after reuse.
        for (auto& h : PintaiLizi)
            if (h.get()) h.get()->setActive(false);
        PintaiLizi.clear();
        ShowEffect("Huan", {0, 0, 0}, 1.f);
        m_tierList.pop_back();
    }
    // The stack is used up. The reward win starts here in a reward level, or when no locked skin
    // is left for the cage. The stack is turned back to yaw 0 and the last platform is shown.
    if (m_tierList.empty()) {
        if (m_Reward || !BallRescueCarManager::Instance().nextCar) RewardWin();
        if (BallRescueTouchRotate* touch = BallRescueTouchRotate::Instance) touch->SetYaw(0);
        if (BallRescueLastPlatformObj* last = LastPlatform()) last->Show();
    } else {
        // A tier is told to spawn as it becomes the top one, not when the level is built.
        m_tierList.back()->Spawn();
    }
    // The share of tiers left, which falls from 1 to 0: with 20 built and 15 left it is 0.75.
    const float progress = builtTiers_ > 0 ? float(m_tierList.size()) / float(builtTiers_) : 0.f;
    if (auto* view = object().getComponent<BallRescueGameView>()) view->SetProgress(progress);
    // Runs again at each clear near the end, and the streak may have turned some of these tiers
    // before, so Turn must bear repeated calls.
    if (!m_Reward && int(m_tierList.size()) <= BallRescueRules::kOpenWhenLeft)
        for (BallRescuePlatformObj* t : m_tierList) t->Turn();
}

void BallRescueGamePlay::RewardWin() {
    // A countdown that is already running is left alone, so the sound and the effect are not
    // started twice.
    if (rewardTimer_ >= 0) return;
    BallRescueGlobal::PlayAudio("Win");
    WinEffect();
    rewardTimer_ = 2.5f;
}

void BallRescueGamePlay::update() {
    GameShell* shell = Shell.get();
    const bool paused = shell && shell->Paused();
    // The time scale is written only when the pause state changes, not in every frame.
    if (paused != pausedTime_) {
        pausedTime_ = paused;
        engine().time().timeScale = paused ? 0.f : 1.f; // the settings panel stops the game's clock
    }
    // The lift, the hide timers and the reward countdown all run on this scaled time, so they stop
    // with the pause.
    const float dt = engine().time().deltaTime;
    if (isUp) {
        // Reaches 1 in an eighth of a second; the cap makes the root land exactly on targetPos
        // instead of past it.
        upTimer = std::min(1.f, upTimer + 8 * dt);
        if (lt::SceneObject* root = m_LevelRoot.get()) root->transform().setLocalPosition(currentPos + (targetPos - currentPos) * upTimer);
        if (upTimer >= 1) isUp = false;
    }
    for (auto it = hides_.begin(); it != hides_.end();) {
        it->left -= dt;
        // A full pool may destroy a copy whose timer still runs, so a dead handle drops the entry
        // and the object is tested again before it is hidden.
        if (it->left <= 0 || !it->obj.get()) {
            if (it->obj.get()) it->obj.get()->setActive(false);
            it = hides_.erase(it);
        } else {
            ++it;
        }
    }
    if (rewardTimer_ > 0) {
        rewardTimer_ -= dt;
        // The end of a reward level; false means that no further reward level follows.
        if (rewardTimer_ <= 0) GameWin(false);
    }
}

// Ends the run at the obstacle hit. Once over_ is set, ball contacts and scoring are ignored; a
// level already won cannot be lost any more.
void BallRescueGamePlay::GameOver(lt::SceneObject* c) {
    if (over_ || winCalls_ > 0) return;
    over_ = true;
    BallRescueGlobal::PlayAudio("death");
    col = lt::Handle<lt::SceneObject>(c);
    if (BallRescueTouchRotate* touch = BallRescueTouchRotate::Instance) {
        // The drag under way is let go as well as the control being switched off, so no old press
        // is left over.
        touch->Release();
        touch->Enabled = false;
    }
    if (auto* view = object().getComponent<BallRescueGameView>()) view->ShowOver();
    if (ball_.get()) ball_.get()->setActive(false);
}

void BallRescueGamePlay::GameWin(bool isLocked) {
    if (winCalls_ > 0 || over_) return; // a level is won once
    ++winCalls_;
    BallRescuePlayer& pl = BallRescuePlayer::Instance();
    if (lt::Text* t = BestScore.get()) t->text = "历史最佳: " + std::to_string(pl.HighScore());
    BallRescueCarManager& cars = BallRescueCarManager::Instance();
    // m_Reward still describes the level just finished here; it is overwritten further down and
    // must not be set earlier. Only a normal level moves the stored level on.
    if (!m_Reward) {
        BallRescueGlobal::levelNum += 1;
        pl.SetCurrentLevel(pl.CurrentLevel() + 1);
    } else if (cars.nextCar && !cars.nextCar->Locked()) {
        cars.SelectCar(cars.nextCar->id);
        BallRescueSkinView::Id = cars.nextCar->id;
        cars.SetNextCar();
    }
    if (BallRescueTouchRotate* touch = BallRescueTouchRotate::Instance) touch->Enabled = false;
    // isLocked decides what the next load builds: true makes it a reward level and goes there at
    // once, false shows the win panel and waits for NextLevel to be called.
    m_Reward = isLocked;
    if (isLocked) NextLevel();
    else if (WinPanel.get()) WinPanel.get()->setActive(true);
}

void BallRescueGamePlay::NextLevel() {
    // The score counts for one level only, while the high score was already stored as the points
    // came in.
    BallRescueGlobal::score = 0;
    if (GameShell* s = Shell.get()) s->LoadScene(false);
    else {
        // Without a shell, the flag that marks the menu is cleared here before the scene is loaded
        // directly.
        GameStatic::IsGameMain = false;
        UtilityTool::ScenesUtility::LoadLocalScene(false);
    }
}
