/*
 * Runs the drill as a timed alternation between showing and hiding one grid. A start stores the
 * difficulty and calls StartInit, which fills the grid and plays the ready clip; when that clip's
 * length has passed, _isPlaying opens the phase clock in update. Each elapsed phase calls
 * ImageSwitch, which hides the grid and names the next position, shows it again, or ends the game.
 * With a shell, starts arrive through its OnStartGame callback; without one, StartInit is called
 * directly.
 */
#include "games/AfterimageSpecialTrain/AS_Manager.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiImage.h"
#include "games/AfterimageSpecialTrain/ASRules.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

#include <algorithm>

namespace {

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept:
// "a/b.mp3" and "b.mp3" both give "b".
std::string stem(const std::string& name) {
    std::string s = name.substr(name.find_last_of('/') + 1);
    const auto dot = s.find_last_of('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

} // namespace

void AS_Manager::describe(lt::TypeBuilder<AS_Manager>& t) {
    t.field("Shell", &AS_Manager::Shell)
        .field("Skins", &AS_Manager::Skins)
        .field("SoundClips", &AS_Manager::SoundClips)
        .field("ImagesTran", &AS_Manager::ImagesTran)
        .field("SoundSource", &AS_Manager::SoundSource)
        .field("PanelIntro", &AS_Manager::PanelIntro);
    t.method("OnPlayButtonOnClick", &AS_Manager::OnPlayButtonOnClick)
        .method("BtnIntroStart", &AS_Manager::BtnIntroStart)
        .method("SetDiffent", &AS_Manager::SetDiffent)
        .method("StartInit", &AS_Manager::StartInit)
        .method("LoadScene", &AS_Manager::LoadScene);
}

void AS_Manager::awake() {
    if (GameShell* shell = Shell.get()) {
        shell->StartDirectly = false; // a direct start plays the stored difficulty
        // The choice panel's buttons and the introduction's start come here.
        shell->OnStartGame = [this](int diff) {
            // The difficulty has to be set before StartInit, which reads _diff for the phase
            // length and the grid.
            SetDiffent(diff);
            StartInit();
        };
    }
}

void AS_Manager::start() {
    _difficulty = GameStatic::GameTrainDifficulty;
    _diff = App().prefs ? App().prefs->getInt(kDifficultyKey, 0) : 0;
    if (lt::SceneObject* intro = PanelIntro.get()) intro->setActive(false);
    for (auto& g : ImagesTran)
        if (lt::SceneObject* grid = g.get()) grid->setActive(false);
    // The direct start is only noted here; the first update consumes the flag and starts with the
    // stored _diff.
    _directStart = !GameStatic::IsGameMain;
}

// The choice panel opens in either case. A course difficulty of 0..2 also opens the introduction
// and is stored at once, so that BtnIntroStart finds it in _diff; with another value the choice
// panel's button supplies the difficulty.
void AS_Manager::OnPlayButtonOnClick() {
    GameShell* shell = Shell.get();
    if (lt::SceneObject* choose = shell ? shell->PanelDifficulty.get() : nullptr) choose->setActive(true);
    if (_difficulty >= 0 && _difficulty <= 2) {
        if (lt::SceneObject* intro = PanelIntro.get()) intro->setActive(true);
        SetDiffent(_difficulty);
    }
}

void AS_Manager::BtnIntroStart() {
    if (lt::SceneObject* intro = PanelIntro.get()) intro->setActive(false);
    if (GameShell* shell = Shell.get()) shell->BtnChooseDifficulty(_diff);
    else StartInit();
}

void AS_Manager::SetDiffent(int diff) {
    if (App().prefs) App().prefs->setInt(kDifficultyKey, diff);
    _diff = diff;
}

// The clamp keeps a difficulty without its own grid usable: _diff 2 with two grids picks index 1.
// The result can still be null when the handle in the list is empty.
lt::SceneObject* AS_Manager::Grid() const {
    if (!_started || ImagesTran.empty()) return nullptr;
    return ImagesTran[std::size_t(std::clamp(_diff, 0, int(ImagesTran.size()) - 1))].get();
}

void AS_Manager::StartInit() {
    // Nothing in this class clears _started, so a second start on the same component is ignored.
    if (_started) return;
    // Has to precede the Grid() call below, which returns null until this is set.
    _started = true;
    _timer = ASRules::PhaseSeconds(_diff);
    _time = 0;
    _imageIndex = 0;
    lt::SceneObject* grid = Grid();
    if (grid) grid->setActive(true);
    if (!Skins.empty()) {
        // The upper bound is exclusive, so the draw is a valid index into Skins.
        _skinsIndex = GameRandom::Range(0, int(Skins.size()));
        // Shuffling the set once and dealing it out in order avoids repeats until the set is used
        // up.
        const std::vector<lt::SpritePtr> order = GameRandom::Shuffled(Skins[std::size_t(_skinsIndex)].Sprites);
        for (std::size_t i = 0; grid && i < grid->childCount(); ++i) {
            auto* img = grid->child(i)->getComponent<lt::UiImage>();
            if (!img) continue;
            // A grid larger than its picture set repeats the set rather than reading past it.
            const int k = ASRules::PictureFor(int(i), int(order.size()));
            img->sprite = k >= 0 ? order[std::size_t(k)] : nullptr;
        }
    }
    // A missing ready clip leaves length at 0, so the phase clock is released without a wait.
    float length = 0;
    play(kGetReady, &length);
    // The delayed callback holds a handle instead of this, so it does nothing if the manager is
    // gone by then.
    lt::Handle<AS_Manager> self(this);
    // The grid is already visible during this wait, so the first showing lasts the clip's length
    // plus one phase.
    invoke("GetReady", length, [self] {
        if (AS_Manager* m = self.get()) m->_isPlaying = true;
    });
}

void AS_Manager::update() {
    if (_directStart) {
        _directStart = false;
        if (GameShell* shell = Shell.get()) shell->StartGame(_diff);
        else StartInit();
    }
    if (!_isPlaying) return;
    // A pause leaves _time untouched, and the phase resumes where it stopped.
    if (GameShell* shell = Shell.get(); shell && shell->Paused()) return;
    _time += engine().time().deltaTime;
    if (_time > _timer) {
        // The excess over the phase length is dropped rather than carried over, so a phase can run
        // up to one frame long.
        _time = 0;
        ImageSwitch();
    }
}

// The grid's own active state tells which half of the cycle ends. With 4 children the grid is
// hidden four times, naming 1 to 4; the next call finds _imageIndex at 4 and ends the game instead
// of showing the grid again. That makes eight phases, or 40 s at 5 s each.
void AS_Manager::ImageSwitch() {
    lt::SceneObject* grid = Grid();
    if (!grid) {
        GameOver();
        return;
    }
    if (grid->activeSelf()) {
        grid->setActive(false);
        PlayNumber(_imageIndex);
        ++_imageIndex;
        return;
    }
    if (_imageIndex >= int(grid->childCount())) {
        GameOver();
        return;
    }
    grid->setActive(true);
    play(ASRules::FlipClip(GameRandom::Range(1, 5)));
}

// Plays the position's number and queues the category word for when that clip ends. The word is
// skipped if the game has ended in between, so no voice follows the over panel.
void AS_Manager::PlayNumber(int number) {
    float length = 0;
    play(ASRules::NumberClip(number), &length);
    lt::Handle<AS_Manager> self(this);
    const std::string word = ASRules::CategoryClip(_skinsIndex);
    invoke("Category", length, [self, word] {
        if (AS_Manager* m = self.get(); m && m->_isPlaying) m->play(word);
    });
}

lt::AudioClipPtr AS_Manager::GetSoundCilp(const std::string& name) const {
    // CategoryClip can return an empty word; rejecting it here means no clip is searched for it.
    if (name.empty()) return nullptr;
    for (const auto& clip : SoundClips)
        if (clip && stem(clip->name) == name) return clip;
    return nullptr;
}

// The length is zeroed before the clip check, so callers that chain a second sound get no delay
// when the clip is missing. A found clip is recorded in _played even without a sound source.
void AS_Manager::play(const std::string& name, float* length) {
    lt::AudioClipPtr clip = GetSoundCilp(name);
    if (length) *length = 0;
    if (!clip) return;
    _played.push_back(name);
    if (lt::AudioSource* s = SoundSource.get()) s->playOneShot(clip);
    if (length) *length = clip->length; // known once the clip has been decoded for playing
}

void AS_Manager::GameOver() {
    // Makes the end panel appear once per game, however often the end is reached.
    if (!_isPlaying) return;
    _isPlaying = false;
    if (GameShell* shell = Shell.get()) shell->ShowEnd();
}

void AS_Manager::LoadScene(bool mian) {
    if (GameShell* shell = Shell.get()) shell->LoadScene(mian);
}
