#pragma once
// The evasive-vegetable game's score: rows survived, and the variant's best (created as 0 at start),
// shown on the over panel as "历史最佳：{0}".
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class Text;
}

class GameShell;

namespace VeruzidIzerorado {

class VeruzidIzeroradoScoreManager final : public lt::Component {
public:
    lt::Handle<GameShell> Shell;
    lt::Handle<lt::Text> currentScoreLabel, currentScoreGameOverLabel, highScoreGameOverLabel;
    int currentScore = 0;
    int highScore = 0;

    static VeruzidIzeroradoScoreManager* Instance();

    static void describe(lt::TypeBuilder<VeruzidIzeroradoScoreManager>& t);
    void awake() override;
    void start() override;
    void onDestroy() override;

    void UpdateScore(int value);
    void ResetCurrentScore();
    void UpdateHighScore();
    void UpdateScoreGameover();
};

} // namespace VeruzidIzerorado
