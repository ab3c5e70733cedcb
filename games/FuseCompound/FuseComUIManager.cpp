/*
 * Runs a game's score, coins and countdown and decides what the player sees when it ends. A start
 * goes through the shell to GameInit, which starts the clock and the fruit manager once. When the
 * time runs out, GameOver either offers more time or shows the over panel, while an end by the
 * warning line goes straight to the panel. _isGame gates the clock: GameInit and BuyCoin set it,
 * GameOver clears it. Coins are read in awake and written back after a purchase and in onDestroy.
 */
#include "games/FuseCompound/FuseComUIManager.h"

#include "app/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "games/FuseCompound/FuseComFruitManager.h"
#include "games/FuseCompound/FuseComGameManager.h"
#include "games/FuseCompound/FuseComRules.h"
#include "games/common/GameShell.h"

namespace CompoundBigWatermelon {

using Cfg = FuseComGameConfig;

namespace {

// Without a preferences store reads give 0 and writes do nothing, so the game still runs but keeps
// nothing.
int storedInt(const char* key) { return App().prefs ? App().prefs->getInt(key, 0) : 0; }
void storeInt(const char* key, int v) {
    if (App().prefs) App().prefs->setInt(key, v);
}

} // namespace

void FuseComUIManager::describe(lt::TypeBuilder<FuseComUIManager>& t) {
    t.field("Shell", &FuseComUIManager::Shell)
        .field("BuyPanel", &FuseComUIManager::BuyPanel)
        .field("TextGameScore", &FuseComUIManager::TextGameScore)
        .field("TextGameCoin", &FuseComUIManager::TextGameCoin)
        .field("TextGameTime", &FuseComUIManager::TextGameTime)
        .field("DropdownSkin", &FuseComUIManager::DropdownSkin)
        .field("Timer", &FuseComUIManager::Timer);
    t.method("ButtonStartGame", &FuseComUIManager::ButtonStartGame).method("BuyCoin", &FuseComUIManager::BuyCoin)
        .method("ButtonGiveUp", &FuseComUIManager::ButtonGiveUp);
}

void FuseComUIManager::awake() {
    _fruitManager = lt::Handle<FuseComFruitManager>(object().getComponent<FuseComFruitManager>());
    _gameManager = lt::Handle<FuseComGameManager>(object().getComponent<FuseComGameManager>());
    _coin = storedInt(kCoinKey);
    if (GameShell* shell = Shell.get()) {
        shell->HistoryKey = kHistoryKey;
        // The shell passes a difficulty, which this game ignores; the skin comes from the dropdown
        // or, without one, from the stored choice.
        shell->OnStartGame = [this](int) { GameInit(DropdownSkin.get() ? DropdownSkin.get()->value() : storedInt(kSkinKey)); };
    }
}

void FuseComUIManager::start() {
    // Restores the last skin without notifying the dropdown's listeners, as this is no choice by
    // the player.
    if (lt::Dropdown* d = DropdownSkin.get()) d->setValueWithoutNotify(storedInt(kSkinKey));
    if (lt::SceneObject* buy = BuyPanel.get()) buy->setActive(false);
}

void FuseComUIManager::ButtonStartGame() {
    storeInt(kSkinKey, DropdownSkin.get() ? DropdownSkin.get()->value() : 0);
    if (GameShell* shell = Shell.get()) shell->StartGame(0); // the shell's start calls GameInit
    else GameInit(DropdownSkin.get() ? DropdownSkin.get()->value() : 0);
}

void FuseComUIManager::GameInit(int skin) {
    // Later calls change nothing, so a second start cannot reset the clock or set up the fruits
    // again.
    if (_started) return;
    _started = true;
    // Timer holds the full length only until here; afterwards update and BuyCoin overwrite it with
    // the seconds left.
    _countdown = GameCountdown(Timer);
    showLabels();
    if (FuseComFruitManager* fm = _fruitManager.get()) fm->GameInit(skin);
    _isGame = true;
}

void FuseComUIManager::showLabels() {
    if (lt::Text* t = TextGameScore.get()) t->text = std::to_string(_score);
    if (lt::Text* t = TextGameCoin.get()) t->text = std::to_string(_coin);
    if (lt::Text* t = TextGameTime.get()) t->text = std::to_string(_countdown.Seconds);
}

void FuseComUIManager::AddScore(int score) {
    _score += score;
    if (lt::Text* t = TextGameScore.get()) t->text = std::to_string(_score);
}

void FuseComUIManager::update() {
    if (!_isGame) return;
    if (Shell.get() && Shell.get()->Paused()) return; // the settings panel stops the clock
    const int before = _countdown.Seconds;
    const bool ended = _countdown.Tick(engine().time().deltaTime);
    Timer = _countdown.Seconds;
    // Ticks come every frame, but the label is rewritten only when the whole second changes.
    if (_countdown.Seconds != before)
        if (lt::Text* t = TextGameTime.get()) t->text = std::to_string(_countdown.Seconds);
    if (ended) GameOver(false);
}

void FuseComUIManager::GameOver(bool IsAction) {
    // Stops the clock before the choice below; BuyCoin also refuses to sell while this is still
    // true.
    _isGame = false;
    const bool finished = IsAction || (_gameManager.get() && _gameManager.get()->GameOver());
    if (!finished && FuseComRules::CanBuyTime(_coin)) {
        if (lt::SceneObject* buy = BuyPanel.get()) {
            buy->setActive(true);
            return;
        }
    }
    // The warning line may end the game while the offer shows: the offer goes, so it cannot bring a
    // finished game back.
    if (lt::SceneObject* buy = BuyPanel.get()) buy->setActive(false);
    if (GameShell* shell = Shell.get()) shell->ShowOver(_score);
}

void FuseComUIManager::BuyCoin() {
    // One purchase per offer, only while the offer shows, only with the coins for it.
    lt::SceneObject* buy = BuyPanel.get();
    if (!buy || !buy->activeSelf() || _isGame) return;
    if (_gameManager.get() && _gameManager.get()->GameOver()) return;
    if (!FuseComRules::CanBuyTime(_coin)) return;
    // With 250 coins and a cost of 200, 50 remain. The new balance is stored at once, so the
    // purchase does not wait for onDestroy.
    _coin -= Cfg::BUY_TIME_COST;
    buy->setActive(false);
    storeInt(kCoinKey, _coin);
    _countdown.Add(Cfg::BUY_TIME_SECONDS);
    Timer = _countdown.Seconds;
    showLabels();
    _isGame = true;
}

void FuseComUIManager::ButtonGiveUp() {
    lt::SceneObject* buy = BuyPanel.get();
    if (!buy || !buy->activeSelf()) return;
    if (FuseComGameManager* gm = _gameManager.get()) gm->OnGameOver(); // freezes the pile, then GameOver(true)
    else GameOver(true);
}

void FuseComUIManager::onDestroy() {
    // Pays for the score even when the game was left unfinished: 350 points at 100 per coin add 3
    // coins.
    _coin += FuseComRules::CoinsEarned(_score);
    storeInt(kCoinKey, _coin);
}

} // namespace CompoundBigWatermelon
