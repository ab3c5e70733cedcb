#pragma once
// The panels every game shares and the moves between them, on one component of the shared panel document
// (content/resources/Templates/Common/GamePanels.json):
//   menu (PanelMain) → game (PanelGame) → over (PanelOver); the settings panel (PanelSet) over the game
//   stops the game's clock while it shows (Paused()); an optional difficulty-choice panel (PanelDifficulty).
// A game's rules component sets OnStartGame in its awake and calls ShowOver at its end; the buttons bind to
// the methods below. Direct start: when GameStatic::IsGameMain is false the game starts in its first frame (no menu).
// Restart: LoadScene(main) sets IsGameMain to `main` and reloads the scene.
// Difficulty: GameStatic::GameTrainDifficulty is copied into Difficulty; 0, 1 or 2 shows that child of
// LevelLabel and the play button starts that difficulty; 3 or more makes it open the choice panel.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <string>

namespace lt {
class SceneObject;
class Text;
class Toggle;
} // namespace lt

class GameShell final : public lt::Component {
public:
    lt::Handle<lt::SceneObject> PanelMain;
    lt::Handle<lt::SceneObject> PanelGame;
    lt::Handle<lt::SceneObject> PanelSet;
    lt::Handle<lt::SceneObject> PanelOver;
    lt::Handle<lt::SceneObject> PanelDifficulty; ///< optional
    lt::Handle<lt::SceneObject> LevelLabel;      ///< optional; children 0..2 name the difficulties
    lt::Handle<lt::Toggle> MusicToggle;          ///< optional; shows the current listener volume
    lt::Handle<lt::Text> TextOverScore;
    lt::Handle<lt::Text> TextOverHistory;
    std::string HistoryKey;                      ///< best-score preference; empty: scene name + "History"
    std::string HistoryFormat = "历史最佳：{0}";
    bool StartDirectly = true;                   ///< false: the game starts itself even when IsGameMain is false
    bool MusicInverted = false;                  ///< the toggle's on position silences the game

    int Difficulty = 0;
    /// Called when play starts, with the difficulty.
    std::function<void(int)> OnStartGame;
    /// Optional: the game's stored choice. When set, a direct start plays the difficulty it returns, also
    /// when the preset needs a choice (3 or more): a game that restarts itself for every round keeps the
    /// difficulty chosen in the panel.
    std::function<int()> StoredDifficulty;

    static void describe(lt::TypeBuilder<GameShell>& t);
    void awake() override;
    void start() override;
    void update() override;

    // Buttons.
    void BtnPlay();
    void BtnChooseDifficulty(int difficulty);
    void BtnSettings();
    void BtnCloseSettings();
    void LoadScene(bool main);
    void Toggle_Music(bool on);

    /// Hides the menu and shows the game panel, then OnStartGame(difficulty).
    void StartGame(int difficulty);
    /// Shows the over panel with `score` and the best after recording it (and hands the score to the
    /// course's training record); returns the best.
    int ShowOver(int score);
    /// Shows the over panel with no score and no best (the drills that keep none).
    void ShowEnd();
    /// The best-score key in use.
    std::string BestKey() const;
    /// The settings panel is showing: the game's clock stands still.
    bool Paused() const;
    bool Playing() const { return playing_; }

private:
    void showLevel();
    bool playing_ = false;
    bool directStart_ = false;
};
