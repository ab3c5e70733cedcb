/*
 * Times how long fruits stay near or over the warning line and ends the game once, when they stay
 * too long. Each frame until the end, update scans the fruit manager's list: no fruit near the
 * line clears both timers, otherwise the warning timer runs, and the over timer runs beside it
 * while a fruit touches the line. The line manager polls the resulting flag to show the line, and
 * the end goes to the fruit manager first, then to the UI.
 */
#include "games/FuseCompound/FuseComGameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "games/FuseCompound/FuseComFruit.h"
#include "games/FuseCompound/FuseComFruitManager.h"
#include "games/FuseCompound/FuseComRules.h"
#include "games/FuseCompound/FuseComUIManager.h"

namespace CompoundBigWatermelon {

using Cfg = FuseComGameConfig;

void FuseComGameManager::start() {
    m_Warningline = lt::Handle<lt::SceneObject>(object().find("Warningline"));
    m_SpawnFruitPosTrans = lt::Handle<lt::SceneObject>(object().find("SpawnFruitPos"));
    _fruitManager = lt::Handle<FuseComFruitManager>(object().getComponent<FuseComFruitManager>());
    _uIManager = lt::Handle<FuseComUIManager>(object().getComponent<FuseComUIManager>());
    m_IsGameOverWarning = false;
    m_IsGameOVer = false;
}

void FuseComGameManager::update() {
    if (!m_IsGameOVer) UpdateJudgeGaveOverAndWarning();
}

template <class Fn>
bool FuseComGameManager::anyCounted(bool includeCurrent, Fn&& distanceTest) {
    // A missing manager or line counts as no fruit near, so the timers stay at zero.
    FuseComFruitManager* fm = _fruitManager.get();
    lt::SceneObject* line = m_Warningline.get();
    if (!fm || !line) return false;
    const float lineY = line->transform().position().y;
    FuseComFruit* current = fm->CurFruit();
    for (FuseComFruit* f : fm->Fruits()) {
        if (!f->object().activeInHierarchy() || f->Merged()) continue;
        if (!f->Collider() || !f->Collider()->enabled()) continue;
        if (!includeCurrent && f == current) continue;
        // With the line at y 4, a fruit at y 2.2 with radius 0.5 is 1.3 away: near enough to warn,
        // not yet over.
        const float d = FuseComRules::WarningDistance(lineY, f->transform().position().y, f->WorldRadius());
        if (distanceTest(d)) return true;
    }
    return false;
}

bool FuseComGameManager::IsGameOverWarning() {
    return anyCounted(false, [](float d) { return FuseComRules::Warns(d); });
}

bool FuseComGameManager::IsJudgeGameOver() {
    return anyCounted(true, [](float d) { return FuseComRules::Over(d); });
}

void FuseComGameManager::UpdateJudgeGaveOverAndWarning() {
    const float dt = engine().time().deltaTime;
    if (!IsGameOverWarning()) {
        m_IsGameOverWarning = false;
        m_WarningTimer = 0;
        m_OverTimer = 0;
        return;
    }
    m_WarningTimer += dt;
    if (m_WarningTimer >= Cfg::JUDGE_GAME_OVER_WARNING_TIME_LENGHT) m_IsGameOverWarning = true;
    // This scan includes the held fruit, but it is reached only while another fruit warns, so a
    // held fruit alone cannot end the game.
    if (!IsJudgeGameOver()) {
        m_OverTimer = 0;
        return;
    }
    m_OverTimer += dt;
    if (m_OverTimer >= Cfg::JUDGE_GAME_OVER_TIME_LENGHT) OnGameOver();
}

void FuseComGameManager::OnGameOver() {
    if (m_IsGameOVer) return;
    // Set before the calls below, because the UI's GameOver reads this flag to rule out the
    // buy-time offer.
    m_IsGameOVer = true;
    if (FuseComFruitManager* fm = _fruitManager.get()) {
        if (FuseComFruit* cur = fm->CurFruit()) cur->FuseableFruit();
        fm->OnGameOver();
    }
    if (FuseComUIManager* ui = _uIManager.get()) ui->GameOver(true);
}

} // namespace CompoundBigWatermelon
