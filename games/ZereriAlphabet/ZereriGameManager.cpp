/*
 * Runs the letter game from the menu choice to the final score. StartGame fixes the letter set,
 * picks and announces a target and starts a repeating timer that clones letters from a template.
 * Each caught letter comes back through CheckCorrectLetter, which updates the rules state, the
 * labels and the bar, then checks for the end. Pausing stops and restarts the timer. IsGaming and
 * isStart are static: isStart has to survive the scene reload that a restart uses.
 */
#include "games/ZereriAlphabet/ZereriGameManager.h"

#include "app/core/App.h"
#include "app/core/ScenesUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/ZereriAlphabet/ZereriLetterMove.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

#include <cmath>

namespace {

// A missing store reads as 0, which Set takes as the capital letters.
int storedInt(const char* key) { return App().prefs ? App().prefs->getInt(key, 0) : 0; }
void storeInt(const char* key, int v) {
    if (App().prefs) App().prefs->setInt(key, v);
}

} // namespace

void ZereriGameManager::describe(lt::TypeBuilder<ZereriGameManager>& t) {
    t.field("Shell", &ZereriGameManager::Shell)
        .field("Letter", &ZereriGameManager::Letter)
        .field("Ground1", &ZereriGameManager::Ground1)
        .field("Ground2", &ZereriGameManager::Ground2)
        .field("CorrectLetter", &ZereriGameManager::CorrectLetter)
        .field("ProgressBar", &ZereriGameManager::ProgressBar)
        .field("BigLetters", &ZereriGameManager::BigLetters)
        .field("SmallLetters", &ZereriGameManager::SmallLetters)
        .field("DropdownSelect", &ZereriGameManager::DropdownSelect)
        .field("ScoreText", &ZereriGameManager::ScoreText)
        .field("LifeText", &ZereriGameManager::LifeText)
        .field("PlayerAnim", &ZereriGameManager::PlayerAnim)
        .field("Audio", &ZereriGameManager::Audio)
        .field("CorrectSounds", &ZereriGameManager::CorrectSounds)
        .field("ClickSound", &ZereriGameManager::ClickSound)
        .field("WrongSound", &ZereriGameManager::WrongSound)
        .field("TipSound", &ZereriGameManager::TipSound);
    t.method("StartGame", &ZereriGameManager::StartGame)
        .method("BtnPause", &ZereriGameManager::BtnPause)
        .method("BtnRestart", &ZereriGameManager::BtnRestart)
        .method("AudioControl", &ZereriGameManager::AudioControl);
}

void ZereriGameManager::awake() {
    if (!Audio.get()) Audio = lt::Handle<lt::AudioSource>(object().getComponent<lt::AudioSource>());
    // The shell's start callback also passes a difficulty, which this game ignores.
    if (GameShell* shell = Shell.get()) {
        shell->StartDirectly = false; // the game's own flag starts it (isStart)
        shell->OnStartGame = [this](int) { StartGame(); };
    }
}

void ZereriGameManager::start() { ResetData(); }

// Puts the menu into its opening state: stored choice, labels, empty bar and one of the two
// grounds at random.
void ZereriGameManager::ResetData() {
    IsGaming = false;
    if (lt::Dropdown* d = DropdownSelect.get()) d->setValueWithoutNotify(storedInt(kSelectKey));
    showLabels();
    if (lt::UiImage* bar = ProgressBar.get()) bar->fillAmount = 0;
    const bool first = GameRandom::Range(0, 2) == 0;
    if (lt::SceneObject* g = Ground1.get()) g->setActive(first);
    if (lt::SceneObject* g = Ground2.get()) g->setActive(!first);
    // The rest position for the wobble, read before any shake has moved the character.
    if (PlayerAnim.get()) _playerPos = PlayerAnim.get()->transform().localPosition();
}

void ZereriGameManager::update() {
    if (!_startChecked) {
        // In the first frame: the shell's panels are set up by then.
        _startChecked = true;
        if (isStart) {
            // Cleared before starting, so the request is used once and a later load of the scene
            // waits on the menu.
            isStart = false;
            // Going through the shell lets it do its own part of a start; it comes back to
            // StartGame by the callback set in awake.
            if (GameShell* shell = Shell.get()) shell->StartGame(shell->Difficulty);
            else StartGame();
        }
    }
    // A negative _shake means no wobble. From 0 it runs for 0.4 seconds with a swing of 0.15 units
    // each way; 0.4 times 50 is 20 radians, a little over three full swings. Each offset is taken
    // from the rest position, so none adds up, and the end restores that position exactly.
    if (_shake >= 0) { // "PlayerShake": a short side-to-side wobble
        _shake += engine().time().deltaTime;
        lt::SceneObject* p = PlayerAnim.get();
        if (_shake >= 0.4f) {
            _shake = -1;
            if (p) p->transform().setLocalPosition(_playerPos);
        } else if (p) {
            p->transform().setLocalPosition(_playerPos + lt::Vec3(0.15f * std::sin(_shake * 50.f), 0, 0));
        }
    }
}

void ZereriGameManager::showLabels() {
    if (lt::Text* t = ScoreText.get()) t->text = std::to_string(_state.score);
    if (lt::Text* t = LifeText.get()) t->text = std::to_string(_state.lives);
}

// Any choice other than 0 means the small letters.
const std::vector<lt::SpritePtr>& ZereriGameManager::Set() const { return _currentSelect == 0 ? BigLetters : SmallLetters; }

// Returns a reference, so an index outside the set needs a lasting empty picture to refer to.
// Callers have to expect an empty result.
const lt::SpritePtr& ZereriGameManager::Target() const {
    static const lt::SpritePtr none;
    const auto& set = Set();
    return _currentIndex >= 0 && std::size_t(_currentIndex) < set.size() ? set[std::size_t(_currentIndex)] : none;
}

void ZereriGameManager::StartGame() {
    // Never cleared here, so a second start on the same component does nothing and a new game
    // comes from reloading the scene.
    if (_started) return;
    _started = true;
    _currentSelect = DropdownSelect.get() ? DropdownSelect.get()->value() : storedInt(kSelectKey);
    storeInt(kSelectKey, _currentSelect);
    RandomCorrectLetter();
    // The prompt, then the letter itself.
    if (lt::AudioSource* a = Audio.get(); a && TipSound) {
        a->clip = TipSound;
        a->play();
    }
    // The letter is spoken once the prompt's length has passed, or with no delay when there is no
    // prompt.
    invoke("Announce", TipSound ? TipSound->length : 0.f, [this] { AudioPlay(Target()); });
    startSpawning(1.f);
}

void ZereriGameManager::RandomCorrectLetter() {
    const auto& set = Set();
    // The guard avoids drawing from an empty range; index 0 of an empty set then makes Target
    // return the empty picture.
    _currentIndex = set.empty() ? 0 : GameRandom::Range(0, int(set.size()));
    if (lt::UiImage* img = CorrectLetter.get()) img->sprite = Target();
}

// The check keeps a single timer going, so repeated resume calls cannot double the rate. After the
// first delay a letter comes every 1.8 seconds.
void ZereriGameManager::startSpawning(float first) {
    if (isInvoking("SpawnLetter")) return;
    invokeRepeating("SpawnLetter", first, 1.8f, [this] { SpawnLetter(); });
}

void ZereriGameManager::SpawnLetter() {
    // Play is switched on by the first spawn rather than by StartGame, so the flag stays false
    // through the opening second.
    IsGaming = true;
    lt::SceneObject* templ = Letter.get();
    const auto& set = Set();
    if (!templ || set.empty()) return;
    _spawnPos = {GameRandom::Range(-5.5f, 5.5f), GameRandom::Range(0.f, 2.f), 0};
    lt::SceneObject* copy = engine().instantiate(*templ);
    copy->transform().setPosition(_spawnPos);
    copy->setActive(true);
    // One spawn in four is forced to be the target, and the random draw can hit it as well. With
    // 26 letters that makes 1/4 + 3/4 × 1/26, about 28 percent.
    const lt::SpritePtr& sprite =
        GameRandom::Range(0, 4) == 0 ? Target() : set[std::size_t(GameRandom::Range(0, int(set.size())))];
    if (copy->childCount() > 1)
        if (auto* r = copy->child(1)->getComponent<lt::SpriteRenderer>()) r->sprite = sprite;
}

// Reads the same child that SpawnLetter writes, so the two must agree on the template's layout; a
// letter without that child or renderer gives null.
lt::SpritePtr ZereriGameManager::SpriteOf(const ZereriLetterMove& letter) {
    const lt::SceneObject& o = letter.object();
    if (o.childCount() > 1)
        if (auto* r = o.child(1)->getComponent<lt::SpriteRenderer>()) return r->sprite;
    return nullptr;
}

void ZereriGameManager::CheckCorrectLetter(const lt::SpritePtr& letter) {
    if (_over) return; // nothing scores after the end
    // The pictures themselves are compared, not their names. An empty one counts as wrong, even if
    // the target is empty too.
    const bool correct = letter && letter == Target();
    _state = ZereriRules::Judge(_state, correct);
    showLabels();
    if (lt::UiImage* bar = ProgressBar.get()) bar->fillAmount = _state.fill;
    if (!correct) {
        // Setting 0 starts the wobble in update, or starts it over if one is still running.
        _shake = 0;
        if (lt::AudioSource* a = Audio.get(); a && WrongSound) a->playOneShot(WrongSound);
    }
    // Checked after the labels and the bar are updated, so they already show the final state when
    // the end panel opens.
    CheckGameOver();
}

// The latch reports the score once. Only new spawns are stopped; letters already out are not
// removed here.
void ZereriGameManager::CheckGameOver() {
    if (_over || !ZereriRules::Over(_state)) return;
    _over = true;
    cancelInvoke("SpawnLetter");
    if (GameShell* shell = Shell.get()) shell->ShowOver(_state.score); // best under the scene name + "History"
}

void ZereriGameManager::BtnPause(bool isPause) {
    if (GameShell* shell = Shell.get()) {
        if (isPause) shell->BtnSettings();
        else shell->BtnCloseSettings();
    }
    // Resuming starts a fresh timer with a shorter first delay of 0.8 seconds instead of
    // continuing the interrupted interval.
    if (isPause) cancelInvoke("SpawnLetter");
    else if (_started && !_over) startSpawning(0.8f); // a finished game does not spawn again
    IsGaming = !isPause;
}

void ZereriGameManager::BtnRestart(bool isRestart) {
    // Set before the load, because this component goes with the scene and only the static flag
    // reaches the next one. True starts the new scene's game in its first frame; false leaves it
    // on the menu.
    isStart = isRestart;
    IsGaming = false;
    if (GameShell* shell = Shell.get()) shell->BtnCloseSettings();
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void ZereriGameManager::AudioControl(bool toggle) {
    if (GameShell* shell = Shell.get()) shell->Toggle_Music(toggle);
}

// Finds the clip whose name equals the announcement derived from the picture's name and plays the
// first match. With no picture or no match it stays silent.
void ZereriGameManager::AudioPlay(const lt::SpritePtr& sprite) {
    if (!sprite) return;
    const std::string wanted = ZereriRules::Announcement(sprite->name);
    for (const lt::AudioClipPtr& c : CorrectSounds)
        if (c && c->name == wanted) {
            if (lt::AudioSource* a = Audio.get()) a->playOneShot(c);
            return;
        }
}

void ZereriGameManager::PlayClick() {
    if (lt::AudioSource* a = Audio.get(); a && ClickSound) a->playOneShot(ClickSound);
}
