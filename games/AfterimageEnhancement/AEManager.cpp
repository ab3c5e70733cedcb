/*
 * Runs a timed picture sequence as a small state machine stepped by update(). awake() hooks the
 * run's start onto the shell, and both a self-start and StartGame() go through the shell to reach
 * that callback, which resets the clock and shows the first picture. After that a single
 * countdown, _wait, moves the phase from Light to Dark and on to check(), which either ends the
 * run or calls DisplayPic(). Round and Number point at the next picture to show, not the one on
 * screen.
 */
#include "games/AfterimageEnhancement/AEManager.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/ScenesUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiImage.h"
#include "games/AfterimageEnhancement/AERules.h"
#include "games/common/GameShell.h"

namespace {

// A handle that yields no object is skipped, so optional scene fields may stay unset.
void show(const lt::Handle<lt::SceneObject>& o, bool on) {
    if (lt::SceneObject* p = o.get()) p->setActive(on);
}

} // namespace

void AEManager::describe(lt::TypeBuilder<AEManager>& t) {
    t.field("Shell", &AEManager::Shell)
        .field("PanelIntro", &AEManager::PanelIntro)
        .field("SoundSource", &AEManager::SoundSource)
        .field("Clip", &AEManager::Clip)
        .field("IntervalLight", &AEManager::IntervalLight)
        .field("IntervalDark", &AEManager::IntervalDark)
        .field("BlackMask", &AEManager::BlackMask)
        .field("Imgs", &AEManager::Imgs)
        .field("Skins", &AEManager::Skins);
    t.method("StartGame", &AEManager::StartGame).method("LoadScene", &AEManager::LoadScene);
}

bool AEManager::IsVRScene() {
    return UtilityTool::ScenesUtility::GetActiveScene().find("VR") != std::string::npos;
}

void AEManager::awake() {
    if (GameShell* shell = Shell.get()) {
        shell->StartDirectly = false; // also starts by itself in the VR scenes
        // Nothing sets _started back to false, so a component plays one run and later calls are
        // ignored.
        shell->OnStartGame = [this](int) {
            if (_started) return;
            _started = true;
            show(PanelIntro, false);
            _isPlaying = true;
            _time = 0;
            const int stored = App().prefs ? App().prefs->getInt(kRoundKey, 0) : 0;
            Round = AERules::WrapRound(stored, int(Skins.size()));
            Number = 0;
            _phase = Phase::Check;
            _wait = 0;
            // Called directly, so the first picture appears at once instead of on the next
            // update().
            check();
        };
    }
}

void AEManager::start() {
    show(BlackMask, false);
    for (auto& h : Imgs)
        if (lt::UiImage* img = h.get()) img->object().setActive(false);
    // Only sets a flag; the first update() clears it and starts the run once.
    _directStart = !GameStatic::IsGameMain || IsVRScene();
}

void AEManager::StartGame() {
    if (GameShell* shell = Shell.get()) shell->StartGame(0); // panels, then the run (OnStartGame)
}

// Time is tested only here, between pictures. With 4 s lit and 2 s dark the checks fall about 6 s
// apart, so a limit passed in mid-picture ends the run after that picture's mask.
void AEManager::check() {
    if (!_isPlaying) return;
    if (AERules::TimeUp(_time)) {
        GameOver();
        return;
    }
    DisplayPic();
    if (lt::AudioSource* s = SoundSource.get(); s && Clip) s->playOneShot(Clip);
    show(BlackMask, false);
    _phase = Phase::Light;
    _wait += IntervalLight;
}

void AEManager::update() {
    if (_directStart) {
        _directStart = false;
        StartGame();
    }
    if (!_isPlaying) return;
    // The settings panel freezes the play clock and the sequence alike.
    if (GameShell* shell = Shell.get(); shell && shell->Paused()) return;
    const float dt = engine().time().deltaTime;
    _time += dt;
    _wait -= dt;
    // A long frame may cross several phases. With _wait at 0.5 in Light and a frame of 3 s, it
    // drops to -2.5, Dark raises it to -0.5, and the next picture raises it to 3.5.
    while (_isPlaying && _wait <= 0) {
        if (_phase == Phase::Light) {
            show(BlackMask, true);
            _phase = Phase::Dark;
            _wait += IntervalDark;
        } else {
            _phase = Phase::Check;
            check(); // a wait's leftover carries into the next picture's
            // With both intervals at zero _wait would never rise above 0 and _time stands still
            // inside the loop, so this break limits it to one picture per frame.
            if (IntervalLight <= 0 && IntervalDark <= 0) break;
        }
    }
}

void AEManager::DisplayPic() {
    const int slots = int(Imgs.size());
    const SkinGroup* group = Round >= 0 && Round < int(Skins.size()) ? &Skins[std::size_t(Round)] : nullptr;
    // Visits every slot, so lighting the new picture also switches off the previous one. A slot
    // without a sprite in the group lights nothing but still takes its turn.
    for (int i = 0; i < slots; ++i) {
        lt::UiImage* img = Imgs[std::size_t(i)].get();
        if (!img) continue;
        const bool lit = i == Number && group && i < int(group->Sprites.size());
        if (lit) img->sprite = group->Sprites[std::size_t(i)];
        img->object().setActive(lit);
    }
    _shown.emplace_back(Round, Number);
    const AERules::Step next = AERules::Next(Round, Number, slots, int(Skins.size()));
    Round = next.round;
    Number = next.number;
    // Number is not saved, so a run left in mid-group begins that group again from slot 0.
    if (App().prefs) App().prefs->setInt(kRoundKey, Round);
}

void AEManager::GameOver() {
    if (!_isPlaying) return;
    _isPlaying = false;
    if (GameShell* shell = Shell.get()) shell->ShowEnd();
    if (IsVRScene()) {
        // The component may be destroyed before the delay ends; the handle then yields null, where
        // a captured this would dangle.
        lt::Handle<AEManager> self(this);
        invoke("VRLoadScene", AERules::kVRRestartSeconds, [self] {
            if (AEManager* m = self.get()) m->VRLoadScene();
        });
    }
}

void AEManager::VRLoadScene() { LoadScene(false); }

void AEManager::LoadScene(bool main) {
    if (GameShell* shell = Shell.get()) shell->LoadScene(main);
}
