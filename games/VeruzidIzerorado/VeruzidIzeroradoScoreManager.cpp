/*
 * Keeps the current and the best score and writes them to the labels. The preference key comes
 * from the variant, reached through the game manager and its interface manager. start loads the
 * stored best, UpdateScore adds points during play, and UpdateScoreGameover settles the best
 * before filling the game-over labels and the shell's panel.
 */
#include "games/VeruzidIzerorado/VeruzidIzeroradoScoreManager.h"

#include "app/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoGameManager.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoUIManager.h"
#include "games/common/BestScore.h"
#include "games/common/GameShell.h"

namespace VeruzidIzerorado {

namespace {
lt::Handle<VeruzidIzeroradoScoreManager>& instance() {
    static lt::Handle<VeruzidIzeroradoScoreManager> h;
    return h;
}
// Null means that a manager is not available, while an empty optional means that there is no
// variant; callers have to test both before using a key.
const std::optional<Variant>* variantOf() {
    VeruzidIzeroradoGameManager* gm = VeruzidIzeroradoGameManager::Instance();
    VeruzidIzeroradoUIManager* ui = gm ? gm->uIManager.get() : nullptr;
    return ui ? &ui->variant() : nullptr;
}
} // namespace

VeruzidIzeroradoScoreManager* VeruzidIzeroradoScoreManager::Instance() { return instance().get(); }

void VeruzidIzeroradoScoreManager::describe(lt::TypeBuilder<VeruzidIzeroradoScoreManager>& t) {
    t.field("Shell", &VeruzidIzeroradoScoreManager::Shell)
        .field("currentScoreLabel", &VeruzidIzeroradoScoreManager::currentScoreLabel)
        .field("currentScoreGameOverLabel", &VeruzidIzeroradoScoreManager::currentScoreGameOverLabel)
        .field("highScoreGameOverLabel", &VeruzidIzeroradoScoreManager::highScoreGameOverLabel);
}

void VeruzidIzeroradoScoreManager::awake() {
    if (Instance() && Instance() != this) {
        engine().destroy(&object());
        return;
    }
    instance() = lt::Handle<VeruzidIzeroradoScoreManager>(this);
}

void VeruzidIzeroradoScoreManager::onDestroy() {
    // The test keeps a destroyed duplicate from clearing the slot of the registered instance.
    if (Instance() == this) instance() = {};
}

void VeruzidIzeroradoScoreManager::start() {
    const std::optional<Variant>* v = variantOf();
    if (v && *v && App().prefs) {
        lt::Preferences& prefs = *App().prefs;
        if (!prefs.hasKey((*v)->HighScoreKey)) prefs.setInt((*v)->HighScoreKey, 0);
        highScore = prefs.getInt((*v)->HighScoreKey, 0);
    }
    UpdateHighScore();
    ResetCurrentScore();
}

void VeruzidIzeroradoScoreManager::UpdateScore(int value) {
    currentScore += value;
    if (lt::Text* t = currentScoreLabel.get()) t->text = std::to_string(currentScore);
}

void VeruzidIzeroradoScoreManager::ResetCurrentScore() {
    currentScore = 0;
    // Adding 0 leaves the score alone and rewrites the label.
    UpdateScore(0);
}

void VeruzidIzeroradoScoreManager::UpdateHighScore() {
    const std::optional<Variant>* v = variantOf();
    if (v && *v) highScore = BestScore::Record((*v)->HighScoreKey, currentScore);
    else highScore = std::max(highScore, currentScore);
}

void VeruzidIzeroradoScoreManager::UpdateScoreGameover() {
    // The best score must be settled first, so that the label and the log line below already
    // include this round.
    UpdateHighScore();
    if (lt::Text* t = currentScoreGameOverLabel.get()) t->text = std::to_string(currentScore);
    if (lt::Text* t = highScoreGameOverLabel.get()) t->text = BestScore::Text(highScore);
    if (GameShell* shell = Shell.get()) shell->ShowOver(currentScore);
    lt::logger().log("游戏结束 得分:" + std::to_string(currentScore) + " " + BestScore::Text(highScore));
}

} // namespace VeruzidIzerorado
