/*
 * Runs a timed round of dragging one object onto a target: it places both, counts down, counts the
 * hits and hands the score to the shell at the end. A start request passes through the shell when
 * there is one, comes back by OnStartGame and ends in StartGame(). The move object sets
 * IsMouseInput and IsCollision during a drag; the target reads them to decide on a hit, then calls
 * RangeSprite() and PlaySound(). start() must have measured the view and the sprites before
 * anything is placed.
 */
#include "games/Vodezuzu/VodezuzuGameManager.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "games/Vodezuzu/VodezuzuMove.h"
#include "games/Vodezuzu/VodezuzuPlayer.h"
#include "games/Vodezuzu/VodezuzuRules.h"
#include "games/common/GameColors.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

#include <algorithm>

// Static, so the move object can test it without a handle. It outlives the scene, which is why
// awake() clears it.
bool VodezuzuGameManager::isGame = false;

namespace {

int storedInt(const char* key) { return App().prefs ? App().prefs->getInt(key, 0) : 0; }

// Returns a pointer into the list, or null for an empty one; it is valid while the list is
// unchanged. The draw must leave out its upper end: three entries give index 0, 1 or 2.
template <class T>
const T* pick(const std::vector<T>& list) {
    return list.empty() ? nullptr : &list[std::size_t(GameRandom::Range(0, int(list.size())))];
}

lt::Vec2 boundsSize(lt::SpriteRenderer* r) { return r ? r->bounds().size() : lt::Vec2(0, 0); }

void setLabel(const lt::Handle<lt::Text>& label, int value) {
    if (lt::Text* t = label.get()) t->text = std::to_string(value);
}

} // namespace

void VodezuzuGameManager::describe(lt::TypeBuilder<VodezuzuGameManager>& t) {
    t.field("Shell", &VodezuzuGameManager::Shell)
        .field("audioClips", &VodezuzuGameManager::audioClips)
        .field("SkinList", &VodezuzuGameManager::SkinList)
        .field("Bglist", &VodezuzuGameManager::Bglist)
        .field("vodezuzuPlayer", &VodezuzuGameManager::vodezuzuPlayer)
        .field("vodezuzuMove", &VodezuzuGameManager::vodezuzuMove)
        .field("BGImage", &VodezuzuGameManager::BGImage)
        .field("TextGameScore", &VodezuzuGameManager::TextGameScore)
        .field("TextGameTime", &VodezuzuGameManager::TextGameTime)
        .field("Timer", &VodezuzuGameManager::Timer)
        .field("TopBand", &VodezuzuGameManager::TopBand);
    t.method("OnPlayBtnOnClick", &VodezuzuGameManager::OnPlayBtnOnClick)
        .method("ButtonStartGame", &VodezuzuGameManager::ButtonStartGame)
        .method("LoadScene", &VodezuzuGameManager::LoadScene);
}

void VodezuzuGameManager::awake() {
    isGame = false;
    if (GameShell* shell = Shell.get()) {
        shell->HistoryKey = kBestKey;
        shell->MusicInverted = true;  // this game's toggle silences it when on
        // The callback holds a plain pointer to this manager, so it must not be called after the
        // manager is gone.
        shell->StartDirectly = false; // a direct start plays the stored difficulty, not the course's
        // The play button (difficulty 0..2) and the choice panel both come here.
        shell->OnStartGame = [this](int dif) {
            // Stored before the start, because RangeSprite() reads the difficulty back from the
            // preferences on each hit.
            if (App().prefs) App().prefs->setInt(kDifficultyKey, dif);
            StartGame(dif);
        };
    }
}

void VodezuzuGameManager::start() {
    if (lt::SceneCamera* cam = lt::SceneCamera::main(engine())) {
        const float halfHeight = cam->orthographicSize;
        // An orthographic size is half the view's height: 5 with an aspect of 1.6 gives a
        // half-width of 8.
        _pointRect = {halfHeight * cam->aspect(), halfHeight};
    }
    // Adding the full sizes, not the halves, leaves a gap between the sprites: widths 2 and 1 ask
    // for centres 3 apart, while they would touch at 1.5.
    const lt::Vec2 t = targetSize(), m = moveSize();
    width = t.x + m.x;
    height = t.y + m.y;
    setLabel(TextGameScore, 0);
    setLabel(TextGameTime, Timer);
    _directStart = !GameStatic::IsGameMain;
}

// The band is cut from the top and held between 0 and the view's height, so the height never turns
// negative. With half-sizes 8 by 5 and a band of 1 the field runs from -5 to 4 in y.
lt::Rect VodezuzuGameManager::Field() const {
    const float band = std::min(std::max(TopBand, 0.f), 2 * _pointRect.y);
    return {-_pointRect.x, -_pointRect.y, 2 * _pointRect.x, 2 * _pointRect.y - band};
}

lt::Vec2 VodezuzuGameManager::targetSize() const {
    return boundsSize(vodezuzuPlayer.get() ? vodezuzuPlayer.get()->sprite.get() : nullptr);
}
lt::Vec2 VodezuzuGameManager::moveSize() const {
    return boundsSize(vodezuzuMove.get() ? vodezuzuMove.get()->sprite.get() : nullptr);
}

// Starts a direct game on the first frame, then ticks the countdown. A paused shell returns before
// the tick, so paused time costs nothing, and the label is rewritten just when the whole second
// changes.
void VodezuzuGameManager::update() {
    if (_directStart) {
        // In the first frame: every component has started.
        _directStart = false;
        ButtonStartGame(storedInt(kDifficultyKey));
    }
    if (!isGame) return;
    if (GameShell* shell = Shell.get(); shell && shell->Paused()) return;
    const int before = _countdown.Seconds;
    _countdown.Tick(engine().time().deltaTime);
    Timer = _countdown.Seconds;
    if (Timer != before) setLabel(TextGameTime, Timer);
    // Ended() rather than "reached exactly 0": a game set up with no time left still ends.
    if (_countdown.Ended()) GameOver();
}

void VodezuzuGameManager::OnPlayBtnOnClick() {
    if (GameShell* shell = Shell.get()) shell->BtnPlay();
    else ButtonStartGame(GameStatic::GameTrainDifficulty);
}

// Both branches store the difficulty and reach StartGame(); with a shell this happens inside its
// callback, hence the early return.
void VodezuzuGameManager::ButtonStartGame(int dif) {
    if (GameShell* shell = Shell.get()) {
        shell->StartGame(dif); // panels, then OnStartGame: stored and started
        return;
    }
    if (App().prefs) App().prefs->setInt(kDifficultyKey, dif);
    StartGame(dif);
}

// A start during a running game is ignored. Difficulty 0 places both objects apart, 1 sets the
// target wandering and 2 adds the sway. The collider is made anew at the end, removed first so
// that the old box does not stay beside the new one.
void VodezuzuGameManager::StartGame(int dif) {
    if (isGame) return;
    if (lt::SpriteRenderer* bg = BGImage.get())
        if (const lt::SpritePtr* s = pick(Bglist)) bg->sprite = *s;
    isGame = true;
    _score = 0;
    _countdown = GameCountdown(Timer);
    setLabel(TextGameTime, Timer);
    setLabel(TextGameScore, 0);
    VodezuzuPlayer* player = vodezuzuPlayer.get();
    if (dif == 2 && player) {
        player->MoveLevel();
        player->AnimationLevel();
    } else if (dif == 1 && player) {
        player->MoveLevel();
    } else if (dif == 0) {
        RangePosition1();
    }
    if (VodezuzuMove* move = vodezuzuMove.get()) {
        move->RemoveCollider();
        move->AddCollider(moveSize());
    }
}

// The collider is taken off before the objects jump and put back at the new place. If either
// summed size is 0, a sprite could not be measured and both objects stay where they are.
void VodezuzuGameManager::RangePosition1() {
    VodezuzuMove* move = vodezuzuMove.get();
    VodezuzuPlayer* player = vodezuzuPlayer.get();
    if (!move || !player) return;
    move->RemoveCollider();
    if (width > 0 && height > 0) {
        const auto [t, m] = VodezuzuRules::PlaceApart(Field(), targetSize(), moveSize(), Apart());
        player->transform().setPosition({t.x, t.y, 0});
        move->transform().setPosition({m.x, m.y, 0});
    }
    move->AddCollider(moveSize());
}

lt::Vec3 VodezuzuGameManager::RangePosition2() {
    const lt::Vec3 m = vodezuzuMove.get() ? vodezuzuMove.get()->transform().position() : lt::Vec3(0);
    const lt::Vec2 p = VodezuzuRules::PointAwayFrom({m.x, m.y}, Field(), targetSize(), Apart());
    return {p.x, p.y, 0};
}

// The new picture is set before the objects are placed again, so targetSize() measures the picture
// that will be seen. On the harder difficulties the target's own wandering changes its place.
void VodezuzuGameManager::RangeSprite() {
    VodezuzuPlayer* player = vodezuzuPlayer.get();
    VodezuzuMove* move = vodezuzuMove.get();
    if (lt::SpriteRenderer* look = player ? player->sprite.get() : nullptr)
        if (const lt::SpritePtr* s = pick(SkinList)) look->sprite = *s;
    const auto [targetColor, moveColor] = GameColors::RandomPair();
    if (lt::SpriteRenderer* look = player ? player->sprite.get() : nullptr) look->color = targetColor;
    if (lt::SpriteRenderer* look = move ? move->sprite.get() : nullptr) look->color = moveColor;
    if (storedInt(kDifficultyKey) == 0) RangePosition1();
}

// Counts the hit as well as sounding it, and the count does not depend on a clip: an empty list or
// an empty entry just stays silent. Playing at the camera's position keeps the loudness
// independent of where the hit happened.
void VodezuzuGameManager::PlaySound() {
    ++_score;
    setLabel(TextGameScore, _score);
    if (const lt::AudioClipPtr* clip = pick(audioClips); clip && *clip) {
        lt::SceneCamera* cam = lt::SceneCamera::main(engine());
        lt::AudioSource::playClipAtPoint(engine(), *clip, cam ? cam->transform().position() : lt::Vec3(0));
    }
}

void VodezuzuGameManager::GameOver() {
    // Makes the end happen once per game, so the shell is given the score a single time.
    if (!isGame) return;
    isGame = false;
    // A drag cut short by the end scores nothing afterwards.
    IsMouseInput = false;
    IsCollision = false;
    if (GameShell* shell = Shell.get()) shell->ShowOver(_score);
}

void VodezuzuGameManager::LoadScene(bool mian) {
    if (GameShell* shell = Shell.get()) shell->LoadScene(mian);
}
