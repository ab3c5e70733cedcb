/*
 * Runs one round of the game, from the menu choices to the final score. Play goes through the
 * shell, whose callback leads to StartGame and InitGame; these store the choices, load the
 * configuration and open one level map. From then on update counts the time down while the holes
 * report taps through UpdateScore. Either path can end the round by clearing IsStartGame and
 * calling GameOver. The holes read IsStartGame, ClickWaitTime and RandTimeRange straight from this
 * component, so those must be set before a map opens.
 */
#include "games/WhackMole/WhackMole_GameManager.h"

#include "app/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/SceneCamera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/WhackMole/WhackMoleRules.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

namespace {

// Without a preferences store every choice reads as 0, the first entry, and storeInt drops the
// value.
int storedInt(const char* key) { return App().prefs ? App().prefs->getInt(key, 0) : 0; }
void storeInt(const char* key, int v) {
    if (App().prefs) App().prefs->setInt(key, v);
}

} // namespace

void WhackMole_GameManager::describe(lt::TypeBuilder<WhackMole_GameManager>& t) {
    t.field("WhackMoleConfigs", &WhackMole_GameManager::WhackMoleConfigs)
        .field("mapObjList", &WhackMole_GameManager::mapObjList)
        .field("Skins", &WhackMole_GameManager::Skins)
        .field("SoundClipList", &WhackMole_GameManager::SoundClipList)
        .field("Shell", &WhackMole_GameManager::Shell)
        .field("Dropdown_Skin", &WhackMole_GameManager::Dropdown_Skin)
        .field("Dropdown_Level", &WhackMole_GameManager::Dropdown_Level)
        .field("TextGameScore", &WhackMole_GameManager::TextGameScore)
        .field("TextGameTime", &WhackMole_GameManager::TextGameTime)
        .field("GoodPreview", &WhackMole_GameManager::GoodPreview);
    t.method("OnPlayBtnOnClick", &WhackMole_GameManager::OnPlayBtnOnClick)
        .method("StartGame", &WhackMole_GameManager::StartGame)
        .method("LoadScene", &WhackMole_GameManager::LoadScene)
        .method("Toggle_Music", &WhackMole_GameManager::Toggle_Music);
}

// The callbacks go in here, ahead of any press of the play button, because BtnPlay reaches
// StartGame only through OnStartGame.
void WhackMole_GameManager::awake() {
    if (GameShell* shell = Shell.get()) {
        shell->HistoryKey = kHistoryKey;
        // A restart plays the stored difficulty, also one chosen in the difficulty panel.
        shell->StoredDifficulty = [] { return storedInt(kDiffKey); };
        shell->OnStartGame = [this](int d) { StartGame(d); };
    }
}

// Puts the stored choices into the dropdowns without raising their change events, and hides all
// maps so that no hole wakes before a round has its settings.
void WhackMole_GameManager::start() {
    if (lt::Dropdown* d = Dropdown_Skin.get()) d->setValueWithoutNotify(storedInt(kSkinKey));
    if (lt::Dropdown* d = Dropdown_Level.get()) d->setValueWithoutNotify(storedInt(kLevelKey));
    for (auto& m : mapObjList)
        if (lt::SceneObject* o = m.get()) o->setActive(false);
}

void WhackMole_GameManager::OnPlayBtnOnClick() {
    if (GameShell* shell = Shell.get()) shell->BtnPlay(); // the difficulty panel above 2, else StartGame
    else StartGame(0);
}

// The choices are stored before InitGame, so they are kept even when InitGame refuses because a
// round is running or over.
void WhackMole_GameManager::StartGame(int diff) {
    storeInt(kDiffKey, diff);
    storeInt(kSkinKey, Dropdown_Skin.get() ? Dropdown_Skin.get()->value() : storedInt(kSkinKey));
    storeInt(kLevelKey, LevelValue());
    InitGame(diff);
}

// The live dropdown wins over the stored level. UpdateScore asks again at each tap, so the bonus
// follows the dropdown's current value.
int WhackMole_GameManager::LevelValue() const {
    return Dropdown_Level.get() ? Dropdown_Level.get()->value() : storedInt(kLevelKey);
}

// Two steps keep the index valid: SkinSet turns anything outside 0..3 into 0, then Clamp fits it
// to the sets present. Value 3 with two sets gives index 1, while value 7 gives 0. The pointer
// leads into Skins, so it must not be kept across a change to that vector; with no sets it is
// null.
const WhackMole_GameManager::SpriteSet* WhackMole_GameManager::ChosenSkin() const {
    if (Skins.empty()) return nullptr;
    const int value = Dropdown_Skin.get() ? Dropdown_Skin.get()->value() : storedInt(kSkinKey);
    return &Skins[std::size_t(WhackMoleRules::Clamp(WhackMoleRules::SkinSet(value), int(Skins.size())))];
}

void WhackMole_GameManager::InitGame(int diff) {
    // GameOver leaves _over set and nothing here clears it, so this component plays a single round
    // and another one needs a new instance.
    if (IsStartGame || _over) return;
    // A difficulty beyond the list takes the last configuration; an empty list leaves the defaults
    // of the struct, such as 60 seconds and 2 points.
    if (!WhackMoleConfigs.empty())
        _WhackMoleConfig = WhackMoleConfigs[std::size_t(WhackMoleRules::Clamp(diff, int(WhackMoleConfigs.size())))];
    Score = WhackMoleRules::kStartScore;
    _countdown = GameCountdown(_WhackMoleConfig.DaoTime);
    Timer = _countdown.Seconds;
    showLabels();
    RandTimeRange = _WhackMoleConfig.RandTimeRange;
    ClickWaitTime = _WhackMoleConfig.ClickWaitTime;
    IsStartGame = true;
    if (const SpriteSet* skin = ChosenSkin())
        for (std::size_t i = 0; i < GoodPreview.size(); ++i)
            if (lt::UiImage* img = GoodPreview[i].get(); img && i < skin->A.size()) img->sprite = skin->A[i];
    // Opened last: a hole waking with its map reads the skin and RandTimeRange at once to draw its
    // first wait.
    OpenLevel();
}

void WhackMole_GameManager::OpenLevel() {
    for (auto& m : mapObjList)
        if (lt::SceneObject* o = m.get()) o->setActive(false);
    if (mapObjList.empty()) return;
    // A stored level beyond the maps there are opens the last one rather than none.
    if (lt::SceneObject* o = mapObjList[std::size_t(WhackMoleRules::Clamp(LevelValue(), int(mapObjList.size())))].get())
        o->setActive(true);
}

void WhackMole_GameManager::showLabels() {
    if (lt::Text* t = TextGameScore.get()) t->text = std::to_string(Score);
    if (lt::Text* t = TextGameTime.get()) t->text = std::to_string(Timer);
}

bool WhackMole_GameManager::Paused() const {
    const GameShell* shell = Shell.get();
    return !IsStartGame || (shell && shell->Paused());
}

void WhackMole_GameManager::update() {
    if (Paused()) return;
    const bool ended = _countdown.Tick(engine().time().deltaTime);
    // The label is rewritten only when the whole-second value changes, not in each frame.
    if (_countdown.Seconds != Timer) {
        Timer = _countdown.Seconds;
        if (lt::Text* t = TextGameTime.get()) t->text = std::to_string(Timer);
    }
    if (ended) {
        Timer = 0;
        // Cleared before GameOver so that the holes stop and a late tap can no longer change the
        // score that is shown.
        IsStartGame = false;
        PlayAudioClip(7);
        GameOver();
    }
}

// The step is AddScore plus the level bonus in both directions. With AddScore 2 and level 2 (bonus
// 5) a good tap takes 100 to 107 and a wrong one to 93; a wrong tap at 6 gives 0 and ends the
// round.
void WhackMole_GameManager::UpdateScore(bool isAdd) {
    if (!IsStartGame) return; // nothing scores after the end
    PlayAudioClip(isAdd ? GameRandom::Range(1, 6) : 0);
    const WhackMoleRules::TapResult r =
        WhackMoleRules::AfterTap(Score, isAdd, _WhackMoleConfig.AddScore, WhackMoleRules::LevelBonus(LevelValue()));
    Score = r.score;
    if (lt::Text* t = TextGameScore.get()) t->text = std::to_string(Score);
    if (r.ended) {
        IsStartGame = false;
        PlayAudioClip(6);
        GameOver();
    }
}

// An index outside the list or an empty slot is silent, so a scene may supply fewer clips. The
// sound is placed at the main camera, or at the origin if there is none.
void WhackMole_GameManager::PlayAudioClip(int index) {
    if (index < 0 || std::size_t(index) >= SoundClipList.size() || !SoundClipList[std::size_t(index)]) return;
    const lt::SceneCamera* cam = lt::SceneCamera::main(engine());
    const lt::Vec3 at = cam ? cam->transform().position() : lt::Vec3(0);
    lt::AudioSource::playClipAtPoint(engine(), SoundClipList[std::size_t(index)], at);
}

void WhackMole_GameManager::GameOver() {
    // The latch lets the shell receive the score once, whichever ending comes first.
    if (_over) return;
    _over = true;
    if (GameShell* shell = Shell.get()) shell->ShowOver(Score);
}

void WhackMole_GameManager::LoadScene(bool mian) {
    if (GameShell* shell = Shell.get()) shell->LoadScene(mian);
}

void WhackMole_GameManager::Toggle_Music(bool toggle) {
    if (GameShell* shell = Shell.get()) shell->Toggle_Music(toggle);
}
