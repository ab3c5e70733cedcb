/*
 * Moves a game through its panels and ties it to the listener volume, the best score and the
 * training record. awake copies the preset difficulty, start sets the panels and decides on a
 * direct start, and the first update carries it out. The play button, the choice panel and the
 * direct start all meet in StartGame, which hands over to the game through OnStartGame. ShowOver
 * and ShowEnd clear playing_, without which StartGame would refuse another round.
 */
#include "games/common/GameShell.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/GlobalConfig.h"
#include "app/core/ScenesUtility.h"
#include "app/core/SetActiveRequest.h"
#include "app/record/TrainingRecord.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/common/BestScore.h"

namespace {

void show(const lt::Handle<lt::SceneObject>& panel, bool on) {
    // A handle that gives no object is skipped, so a scene may leave a panel out.
    if (lt::SceneObject* p = panel.get()) p->setActive(on);
}

} // namespace

void GameShell::describe(lt::TypeBuilder<GameShell>& t) {
    t.field("PanelMain", &GameShell::PanelMain)
        .field("PanelGame", &GameShell::PanelGame)
        .field("PanelSet", &GameShell::PanelSet)
        .field("PanelOver", &GameShell::PanelOver)
        .field("PanelDifficulty", &GameShell::PanelDifficulty)
        .field("LevelLabel", &GameShell::LevelLabel)
        .field("MusicToggle", &GameShell::MusicToggle)
        .field("TextOverScore", &GameShell::TextOverScore)
        .field("TextOverHistory", &GameShell::TextOverHistory)
        .field("HistoryKey", &GameShell::HistoryKey)
        .field("HistoryFormat", &GameShell::HistoryFormat)
        .field("StartDirectly", &GameShell::StartDirectly)
        .field("MusicInverted", &GameShell::MusicInverted);
    t.method("BtnPlay", &GameShell::BtnPlay)
        .method("BtnChooseDifficulty", &GameShell::BtnChooseDifficulty)
        .method("BtnSettings", &GameShell::BtnSettings)
        .method("BtnCloseSettings", &GameShell::BtnCloseSettings)
        .method("LoadScene", &GameShell::LoadScene)
        .method("Toggle_Music", &GameShell::Toggle_Music);
}

void GameShell::awake() {
    Difficulty = GameStatic::GameTrainDifficulty;
    showLevel();
}

void GameShell::start() {
    show(PanelGame, false);
    show(PanelSet, false);
    show(PanelOver, false);
    show(PanelDifficulty, false);
    show(PanelMain, true);
    // Set without notifying, since this only shows the current state. With sound on and
    // MusicInverted true, true != true gives false and the toggle shows off.
    if (lt::Toggle* music = MusicToggle.get()) music->setIsOnWithoutNotify((GlobalConfig::ListenerVolume > 0.f) != MusicInverted);
    // A difficulty that needs a choice cannot start by itself: the menu's choice panel stays the way in.
    directStart_ = StartDirectly && !GameStatic::IsGameMain && (Difficulty < 3 || StoredDifficulty);
}

void GameShell::update() {
    // In the first frame rather than in start(): every component of the scene has started by then.
    if (!directStart_) return;
    // Cleared before the start, so it happens once per scene load.
    directStart_ = false;
    StartGame(StoredDifficulty ? StoredDifficulty() : Difficulty);
}

void GameShell::showLevel() {
    lt::SceneObject* label = LevelLabel.get();
    if (!label) return;
    // Difficulty 1 shows only child 1; a value past the last child hides them all.
    for (std::size_t i = 0; i < label->childCount(); ++i) label->child(i)->setActive(int(i) == Difficulty);
}

void GameShell::BtnPlay() {
    // Without a choice panel, a difficulty of 3 or more goes straight to the game's callback.
    if (Difficulty >= 3 && PanelDifficulty.get()) {
        show(PanelDifficulty, true);
        return;
    }
    StartGame(Difficulty);
}

void GameShell::BtnChooseDifficulty(int difficulty) {
    show(PanelDifficulty, false);
    Difficulty = difficulty;
    StartGame(difficulty);
}

void GameShell::StartGame(int difficulty) {
    // A second press while playing must not call OnStartGame again.
    if (playing_) return;
    playing_ = true;
    show(PanelMain, false);
    show(PanelGame, true);
    if (OnStartGame) OnStartGame(difficulty);
}

void GameShell::BtnSettings() {
    lt::SceneObject* panel = PanelSet.get();
    if (!panel) return;
    // Opening and closing make the same choice: through the panel stack when there is one,
    // otherwise on the panel itself.
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->OpenObject(panel);
    else panel->setActive(true);
}

void GameShell::BtnCloseSettings() {
    lt::SceneObject* panel = PanelSet.get();
    if (!panel) return;
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->CloseObject(panel);
    else panel->setActive(false);
}

// Read from the panel rather than from a flag, so it holds however the panel was opened or closed.
bool GameShell::Paused() const { return PanelSet.get() && PanelSet.get()->activeInHierarchy(); }

void GameShell::LoadScene(bool main) {
    // The settings panel may still be on the panel stack; the reload destroys it.
    if (SetActiveRequest* stack = SetActiveRequest::Instance(); stack && PanelSet.get()) stack->CloseObject(PanelSet.get());
    // Must be set before the load, because the new scene's shell reads it in start.
    GameStatic::IsGameMain = main;
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

// Mirrors the mapping in start: with MusicInverted, on gives volume 0 and off gives 1.
void GameShell::Toggle_Music(bool on) { GlobalConfig::SetListenerVolume(engine(), on != MusicInverted ? 1.f : 0.f); }

std::string GameShell::BestKey() const {
    return HistoryKey.empty() ? UtilityTool::ScenesUtility::GetActiveScene() + "History" : HistoryKey;
}

int GameShell::ShowOver(int score) {
    playing_ = false;
    // Recorded before the texts are written, so a new record already shows as the best.
    const int best = BestScore::Record(BestKey(), score);
    if (TrainingRecord* record = TrainingRecord::Of(engine())) record->Recorder().ReportScore(score);
    if (lt::Text* t = TextOverScore.get()) t->text = std::to_string(score);
    if (lt::Text* t = TextOverHistory.get()) t->text = BestScore::Text(best, HistoryFormat);
    // Hiding the settings panel also makes Paused() false on the over screen.
    show(PanelSet, false);
    show(PanelOver, true);
    return best;
}

void GameShell::ShowEnd() {
    playing_ = false;
    show(PanelSet, false);
    show(PanelOver, true);
}
