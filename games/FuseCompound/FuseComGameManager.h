#pragma once
// The warning line's rule: a fruit (other than the held one) whose top comes within 1.5 of the line for
// 0.5 s shows the warning; a fruit on or above the line for 3 s more ends the game.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class SceneObject;
}

namespace CompoundBigWatermelon {

class FuseComFruitManager;
class FuseComUIManager;

class FuseComGameManager final : public lt::Component {
public:
    static void describe(lt::TypeBuilder<FuseComGameManager>&) {}
    void start() override;
    void update() override;

    void UpdateJudgeGaveOverAndWarning();
    bool IsGameOverWarning();
    bool IsJudgeGameOver();
    void OnGameOver();

    bool GameOverWarning() const { return m_IsGameOverWarning; }
    bool GameOver() const { return m_IsGameOVer; }
    float OverTimer() const { return m_OverTimer; }
    float WarningTimer() const { return m_WarningTimer; }
    lt::SceneObject* Warningline() const { return m_Warningline.get(); }

private:
    /// Fruits that count: under the spawn point, active, collider on, not taken by a merge.
    template <class Fn>
    bool anyCounted(bool includeCurrent, Fn&& distanceTest);

    lt::Handle<FuseComFruitManager> _fruitManager;
    lt::Handle<FuseComUIManager> _uIManager;
    lt::Handle<lt::SceneObject> m_Warningline;
    lt::Handle<lt::SceneObject> m_SpawnFruitPosTrans;
    bool m_IsGameOverWarning = false;
    bool m_IsGameOVer = false;
    float m_OverTimer = 0;
    float m_WarningTimer = 0;
};

} // namespace CompoundBigWatermelon
