#pragma once
// The cut-fruit game's interface manager, on the common game shell: it starts a game at a difficulty
// (stored under "CutFruitDiffent"), runs the 300 s countdown while the dispenser throws, keeps the score
// that starts at 10, and ends the game at 0 s or 0 points with the best kept under "CutFruitBest".
// The settings panel pauses the game: no waves, no penalties, no countdown, and no points for a cut.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "games/common/GameCountdown.h"

namespace lt {
class Text;
}

class GameShell;

namespace CutFruit {

class CutFruitDispenser;

class CutFruitUIManager final : public lt::Component {
public:
    static constexpr const char* kDifficultyKey = "CutFruitDiffent";
    static constexpr const char* kBestKey = "CutFruitBest";
    static constexpr int kStartScore = 10;

    int TimeCountdown = 300;  ///< seconds of a game
    int CutFruitDiffent = 0;  ///< the difficulty of the running game
    lt::Handle<GameShell> Shell; ///< menu, difficulty label and choice, settings and over panels, best score
    lt::Handle<lt::Text> TextGameTime, TextGameScore;
    lt::Handle<CutFruitDispenser> cutFruitDispenser;

    static CutFruitUIManager* Instance();
    static void describe(lt::TypeBuilder<CutFruitUIManager>& t);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void StartGame(int diff);
    void OnPlayBtnOnClick();
    void SetTagLevel();
    /// Adds a signed number of points while the game runs (see Scoring()).
    void SetScore(int score);
    void GameOver();
    void PauseGame(bool isPause);
    void LoadScene(bool mian);
    void Toggle_Music(bool toggle);

    int Score() const { return _score; }
    int SecondsLeft() const { return countdown_.Seconds; }
    bool Started() const { return started_; }
    bool Over() const { return over_; }
    /// The settings panel shows.
    bool Paused() const;
    /// Points may change now: started, not paused, not over.
    bool Scoring() const;

private:
    void showScore();
    void showTime();

    int _score = kStartScore;
    int _diff = 0; ///< the course's preset difficulty
    GameCountdown countdown_;
    bool started_ = false;
    bool over_ = false;
};

} // namespace CutFruit
