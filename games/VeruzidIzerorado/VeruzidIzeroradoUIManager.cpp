/*
 * Switches the game between its menu, play and over panels, and applies the settings of the
 * variant that the active scene selects. awake() picks the variant and colouring and restores the
 * stored difficulty and sound. StartGame() then stores the choice and passes control to the game
 * manager, while ShowGameplay() and ShowGameOver() set the panels and gameState together.
 * RandomSprite() and RandomColor() draw the looks of the objects in play.
 */
#include "games/VeruzidIzerorado/VeruzidIzeroradoUIManager.h"

#include "app/core/App.h"
#include "app/core/GlobalConfig.h"
#include "app/core/ScenesUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "engine/world3d/MeshRenderer.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoGameManager.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

namespace VeruzidIzerorado {

namespace {
// A panel whose handle is empty is skipped, so the other panels still switch.
void show(const lt::Handle<lt::SceneObject>& panel, bool on) {
    if (lt::SceneObject* p = panel.get()) p->setActive(on);
}
} // namespace

void VeruzidIzeroradoUIManager::describe(lt::TypeBuilder<VeruzidIzeroradoUIManager>& t) {
    t.field("Shell", &VeruzidIzeroradoUIManager::Shell)
        .field("mainMenuGui", &VeruzidIzeroradoUIManager::mainMenuGui)
        .field("gameplayGui", &VeruzidIzeroradoUIManager::gameplayGui)
        .field("gameOverGui", &VeruzidIzeroradoUIManager::gameOverGui)
        .field("TextTip", &VeruzidIzeroradoUIManager::TextTip)
        .field("ToggleMusic", &VeruzidIzeroradoUIManager::ToggleMusic)
        .field("TextTime", &VeruzidIzeroradoUIManager::TextTime)
        .field("DropdownChoose", &VeruzidIzeroradoUIManager::DropdownChoose)
        .field("ButtonStart", &VeruzidIzeroradoUIManager::ButtonStart)
        .field("PlayerSprites", &VeruzidIzeroradoUIManager::PlayerSprites);
    t.method("StartGame", &VeruzidIzeroradoUIManager::StartGame)
        .method("ShowMainMenu", &VeruzidIzeroradoUIManager::ShowMainMenu)
        .method("AudioControll", &VeruzidIzeroradoUIManager::AudioControll);
}

void VeruzidIzeroradoUIManager::awake() {
    // The scene name is the key to everything below: without a variant there are no preference
    // keys, so the stored settings fall back to defaults.
    const std::string scene = UtilityTool::ScenesUtility::GetActiveScene();
    variant_ = Rules::VariantFor(scene);
    colouring_ = Rules::ColouringFor(scene);
    for (int i = 0; i < 3; ++i) Colors[std::size_t(i)] = Rules::ColourAt(i);
    lt::Preferences* prefs = App().prefs;
    if (GameShell* shell = Shell.get()) {
        shell->StartDirectly = false; // this game always opens on its menu
        if (variant_) shell->HistoryKey = variant_->HighScoreKey;
    }
    // Set without notifying, so restoring the choice does not count as the player changing it. The
    // first entry, 0, stands in when nothing is stored.
    if (lt::Dropdown* d = DropdownChoose.get())
        d->setValueWithoutNotify(variant_ && prefs ? prefs->getInt(variant_->DifficultyKey, 0) : 0);
    // The state is the menu before the game manager builds its first row (its start comes after every awake).
    gameState = VeruzidIzeroradoGameState::MENU;
    SetAudio();
}

// Sound is on unless the variant's stored value differs from 1; without a variant or preferences
// it is on as well. The toggle is set silently, so that showing the stored value cannot run a
// change handler such as AudioControll(), which would write it back.
void VeruzidIzeroradoUIManager::SetAudio() {
    const bool on = !(variant_ && App().prefs) || App().prefs->getInt(variant_->AudioKey, 1) == 1;
    if (lt::Toggle* t = ToggleMusic.get()) t->setIsOnWithoutNotify(on);
    GlobalConfig::SetListenerVolume(engine(), on ? 1.f : 0.f);
}

void VeruzidIzeroradoUIManager::AudioControll(bool on) {
    GlobalConfig::SetListenerVolume(engine(), on ? 1.f : 0.f);
    if (variant_ && App().prefs) App().prefs->setInt(variant_->AudioKey, on ? 1 : 0);
}

void VeruzidIzeroradoUIManager::StartGame() {
    // DifficultyLevel is set before RestartGame(), so the new game can already read it.
    DifficultyLevel = DropdownChoose.get() ? DropdownChoose.get()->value() : 0;
    if (variant_ && App().prefs) App().prefs->setInt(variant_->DifficultyKey, DifficultyLevel);
    if (VeruzidIzeroradoGameManager* gm = VeruzidIzeroradoGameManager::Instance()) gm->RestartGame();
}

void VeruzidIzeroradoUIManager::RandomColor(lt::SceneObject& target) {
    // The range is half open: 0 to 2 would draw index 0 or 1, and equal ends mean no colouring.
    // The indices must stay within the three entries of Colors.
    const auto [first, last] = Rules::ColourRange(colouring_);
    if (first == last) return;
    const lt::Color c = Colors[std::size_t(GameRandom::Range(first, last))];
    if (auto* s = target.getComponent<lt::SpriteRenderer>()) s->color = c;
    if (auto* m = target.getComponent<lt::MeshRenderer>()) m->color = c;
}

// With no pictures listed the player keeps its present one but is still tinted.
void VeruzidIzeroradoUIManager::RandomSprite() {
    VeruzidIzeroradoGameManager* gm = VeruzidIzeroradoGameManager::Instance();
    lt::SceneObject* p = gm ? gm->player.get() : nullptr;
    if (!p) return;
    if (auto* r = p->getComponent<lt::SpriteRenderer>(); r && !PlayerSprites.empty())
        r->sprite = PlayerSprites[std::size_t(GameRandom::Range(0, int(PlayerSprites.size())))];
    RandomColor(*p);
}

// Switches no panel and leaves gameState alone; the scene load does all the work.
void VeruzidIzeroradoUIManager::ShowMainMenu() { UtilityTool::ScenesUtility::LoadLocalScene(false); }

void VeruzidIzeroradoUIManager::ShowGameplay() {
    show(mainMenuGui, false);
    show(gameOverGui, false);
    show(gameplayGui, true);
    gameState = VeruzidIzeroradoGameState::PLAYING;
    if (VeruzidIzeroradoGameManager* gm = VeruzidIzeroradoGameManager::Instance()) {
        gm->PlayEffects(gm->buttonClick);
        // Movement is allowed last, once the panels and the state already say that play is on.
        gm->canMove = true;
    }
}

void VeruzidIzeroradoUIManager::ShowGameOver() {
    show(mainMenuGui, false);
    show(gameplayGui, false);
    show(gameOverGui, true);
    gameState = VeruzidIzeroradoGameState::GAMEOVER;
}

} // namespace VeruzidIzerorado
