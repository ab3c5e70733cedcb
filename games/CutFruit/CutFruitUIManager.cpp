#include "games/CutFruit/CutFruitUIManager.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "games/CutFruit/CutFruitDispenser.h"
#include "games/CutFruit/CutFruitRules.h"
#include "games/common/BestScore.h"
#include "games/common/GameShell.h"

namespace CutFruit {

namespace {
lt::Handle<CutFruitUIManager>& instance() {
    static lt::Handle<CutFruitUIManager> h;
    return h;
}
} // namespace

CutFruitUIManager* CutFruitUIManager::Instance() { return instance().get(); }

void CutFruitUIManager::describe(lt::TypeBuilder<CutFruitUIManager>& t) {
    t.field("TimeCountdown", &CutFruitUIManager::TimeCountdown)
        .field("Shell", &CutFruitUIManager::Shell)
        .field("TextGameTime", &CutFruitUIManager::TextGameTime)
        .field("TextGameScore", &CutFruitUIManager::TextGameScore)
        .field("cutFruitDispenser", &CutFruitUIManager::cutFruitDispenser);
    t.method("StartGame", &CutFruitUIManager::StartGame)
        .method("OnPlayBtnOnClick", &CutFruitUIManager::OnPlayBtnOnClick)
        .method("PauseGame", &CutFruitUIManager::PauseGame)
        .method("LoadScene", &CutFruitUIManager::LoadScene)
        .method("Toggle_Music", &CutFruitUIManager::Toggle_Music);
}

void CutFruitUIManager::awake() {
    instance() = lt::Handle<CutFruitUIManager>(this);
    if (GameShell* shell = Shell.get()) {
        shell->HistoryKey = kBestKey;
        shell->OnStartGame = [this](int d) { StartGame(d); };
        // A direct start (IsGameMain false) plays the difficulty played last.
        shell->StoredDifficulty = [] { return App().prefs ? App().prefs->getInt(kDifficultyKey, 0) : 0; };
    }
}

void CutFruitUIManager::onDestroy() {
    if (Instance() == this) instance() = {};
}

void CutFruitUIManager::start() {
    countdown_ = GameCountdown(TimeCountdown);
    showScore();
    showTime();
    SetTagLevel();
}

void CutFruitUIManager::SetTagLevel() {
    _diff = GameStatic::GameTrainDifficulty;
    if (GameShell* shell = Shell.get()) shell->Difficulty = _diff; // the shell shows label _diff below 3
}

void CutFruitUIManager::OnPlayBtnOnClick() {
    if (GameShell* shell = Shell.get()) shell->BtnPlay(); // above 2: the choice panel; else StartGame(_diff)
    else if (_diff <= 2) StartGame(_diff);
}

void CutFruitUIManager::StartGame(int diff) {
    if (started_) return;
    // Through the shell when it has not started yet, so its panels and state follow.
    if (GameShell* shell = Shell.get(); shell && !shell->Playing()) {
        shell->StartGame(diff); // calls back here through OnStartGame
        return;
    }
    started_ = true;
    countdown_ = GameCountdown(TimeCountdown); // the game's seconds count from its start
    showTime();
    CutFruitDiffent = diff;
    if (App().prefs) App().prefs->setInt(kDifficultyKey, diff);
    if (CutFruitDispenser* d = cutFruitDispenser.get()) {
        d->LoadLevel = diff;
        d->_score = Rules::WaveFor(diff).MissPoints;
        d->pause = false;
    }
}

bool CutFruitUIManager::Paused() const {
    const GameShell* shell = Shell.get();
    return shell && shell->Paused();
}

bool CutFruitUIManager::Scoring() const { return Rules::Scores(started_, Paused(), over_); }

void CutFruitUIManager::update() {
    if (!started_ || over_) return;
    CutFruitDispenser* d = cutFruitDispenser.get();
    // The settings panel opens and closes through the panel stack (the back key closes it too), so the
    // dispenser follows what shows rather than the button presses.
    const bool paused = Paused();
    if (d) d->pause = paused;
    if (paused) return;
    const int before = countdown_.Seconds;
    const bool ended = countdown_.Tick(engine().time().deltaTime);
    if (countdown_.Seconds != before) showTime();
    if (ended) GameOver();
}

void CutFruitUIManager::SetScore(int score) {
    if (!Scoring()) return;
    const Rules::ScoreChange c = Rules::ApplyScore(_score, score);
    _score = c.Score;
    showScore();
    if (c.Ends) GameOver();
}

void CutFruitUIManager::GameOver() {
    if (over_) return; // once: the last second and the last point may go in the same frame
    over_ = true;
    if (CutFruitDispenser* d = cutFruitDispenser.get()) d->pause = true;
    int best = _score;
    if (GameShell* shell = Shell.get()) best = shell->ShowOver(_score);
    else best = BestScore::Record(kBestKey, _score);
    lt::logger().log("游戏结束 得分:" + std::to_string(_score) + " " + BestScore::Text(best));
}

void CutFruitUIManager::PauseGame(bool isPause) {
    if (GameShell* shell = Shell.get()) {
        if (isPause) shell->BtnSettings();
        else shell->BtnCloseSettings();
    }
    if (CutFruitDispenser* d = cutFruitDispenser.get(); d && started_ && !over_) d->pause = isPause;
}

void CutFruitUIManager::LoadScene(bool mian) {
    if (GameShell* shell = Shell.get()) shell->LoadScene(mian); // reloads "CutFruit", the active scene
}

void CutFruitUIManager::Toggle_Music(bool toggle) {
    if (GameShell* shell = Shell.get()) shell->Toggle_Music(toggle);
}

void CutFruitUIManager::showScore() {
    if (lt::Text* t = TextGameScore.get()) t->text = std::to_string(_score);
}

void CutFruitUIManager::showTime() {
    if (lt::Text* t = TextGameTime.get()) t->text = Rules::TimeLabel(countdown_.Seconds);
}

} // namespace CutFruit
