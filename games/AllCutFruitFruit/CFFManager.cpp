/*
 * Runs one round of the fruit-cutting game: it starts the round, spawns fruits on a timer, counts
 * time, score and lives, and shows the result. With a shell, starts go through it and come back by
 * OnStartGame to StartGame, which resets the round's state. While _isRunning is set, update
 * handles taps, spawning and the countdown, and the fruits report back through ScoreSui and HPSui.
 * The round ends in GameOver, either when the countdown runs out or when the lives are gone. Knife
 * and fruits poll Halted, so an open settings or over panel freezes them too.
 */
#include "games/AllCutFruitFruit/CFFManager.h"

#include "app/core/GameStatic.h"
#include "app/core/ScenesUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "games/AllCutFruitFruit/AllCutFruitFruitRules.h"
#include "games/AllCutFruitFruit/CFFFruitItem.h"
#include "games/AllCutFruitFruit/CFFKnife.h"
#include "games/common/BestScore.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"
#include "games/common/ScenePrefs.h"

#include <algorithm>

namespace AllCutFruitFruit {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
lt::Handle<CFFManager>& instance() {
    static lt::Handle<CFFManager> h;
    return h;
}
void setText(const lt::Handle<lt::Text>& t, const std::string& s) {
    if (lt::Text* text = t.get()) text->text = s;
}
} // namespace

CFFManager* CFFManager::Instance() { return instance().get(); }

void CFFManager::describe(lt::TypeBuilder<CFFManager>& t) {
    t.field("Skins", &CFFManager::Skins)
        .field("Difficultys", &CFFManager::Difficultys)
        .field("Shell", &CFFManager::Shell)
        .field("DifficultyTag", &CFFManager::DifficultyTag)
        .field("HpTran", &CFFManager::HpTran)
        .field("PanelMain", &CFFManager::PanelMain)
        .field("PanelDifficulty", &CFFManager::PanelDifficulty)
        .field("PanelGame", &CFFManager::PanelGame)
        .field("PanelSet", &CFFManager::PanelSet)
        .field("PanelOver", &CFFManager::PanelOver)
        .field("FruitObj", &CFFManager::FruitObj)
        .field("TextGameScore", &CFFManager::TextGameScore)
        .field("TextGameTime", &CFFManager::TextGameTime)
        .field("TextOverScore", &CFFManager::TextOverScore)
        .field("TextOverHistory", &CFFManager::TextOverHistory)
        .field("DropdownSkin", &CFFManager::DropdownSkin)
        .field("CFFKnife", &CFFManager::Knife)
        .field("SoundSource", &CFFManager::SoundSource)
        .field("RespawnClips", &CFFManager::RespawnClips)
        .field("WinClips", &CFFManager::WinClips)
        .field("LoseClips", &CFFManager::LoseClips)
        .field("CountdownClips", &CFFManager::CountdownClips)
        .field("DianClips", &CFFManager::DianClips);
    t.method("SelectDifficulty", &CFFManager::SelectDifficulty)
        .method("StartGame", &CFFManager::StartGame)
        .method("LoadScene", &CFFManager::LoadScene)
        .method("Toggle_Music", &CFFManager::Toggle_Music);
}

void CFFManager::awake() {
    // The latest manager to awake becomes the one Instance() returns.
    instance() = lt::Handle<CFFManager>(this);
    if (GameShell* shell = Shell.get()) {
        shell->StartDirectly = false; // the direct start falls back on the stored difficulty: done here
        shell->OnStartGame = [this](int d) { StartGame(d); };
    }
}

void CFFManager::onDestroy() {
    // Only the published manager withdraws the handle; one destroyed after a successor has awoken
    // leaves the successor's entry in place.
    if (Instance() == this) instance() = {};
}

void CFFManager::start() {
    SetDifficultyTag();
    // The direct start is noted here and carried out by the first update.
    directStart_ = !GameStatic::IsGameMain;
    showLives();
}

void CFFManager::SetDifficultyTag() {
    // Set without notifying, so restoring the stored skin does not count as a choice by the
    // player.
    if (lt::Dropdown* d = DropdownSkin.get()) d->setValueWithoutNotify(ScenePrefs::GetInt("Skin"));
    _difficulty = GameStatic::GameTrainDifficulty;
    // Lights the one child whose index equals the difficulty; a value outside the children's range
    // hides them all.
    if (lt::SceneObject* tag = DifficultyTag.get())
        for (std::size_t i = 0; i < tag->childCount(); ++i) tag->child(i)->setActive(int(i) == _difficulty);
}

// The dropdown wins over the stored skin, and the clamp guards against a value from a longer list:
// 5 with three skins gives 2.
int CFFManager::skinValue() const {
    const int v = DropdownSkin.get() ? DropdownSkin.get()->value() : ScenePrefs::GetInt("Skin");
    return Skins.empty() ? 0 : std::clamp(v, 0, int(Skins.size()) - 1);
}

void CFFManager::SelectDifficulty() {
    // Saved before the shell check, so the skin is kept even if no game can start.
    ScenePrefs::SetInt("Skin", DropdownSkin.get() ? DropdownSkin.get()->value() : 0);
    GameShell* shell = Shell.get();
    if (!shell) return;
    if (_difficulty > 2) shell->BtnPlay(); // opens the choice panel; its buttons start the game
    else shell->StartGame(_difficulty);
}

void CFFManager::StartGame(int d) {
    // With three difficulties a 5 becomes 2; with an empty list d is 0 and the lookup below is
    // skipped, leaving _diffConfig as it was.
    d = std::clamp(d, 0, Difficultys.empty() ? 0 : int(Difficultys.size()) - 1);
    ScenePrefs::SetInt("Difficulty", d);
    _difficulty = d;
    if (lt::SceneObject* p = PanelMain.get()) p->setActive(false);
    if (lt::SceneObject* p = PanelGame.get()) p->setActive(true);
    if (!Difficultys.empty()) _diffConfig = Difficultys[std::size_t(d)];
    if (!Skins.empty()) _skinConfig = Skins[std::size_t(skinValue())];
    _isRunning = true;
    // Read from _diffConfig, so the difficulty has to be looked up first.
    _countdown = _diffConfig.Countdown;
    _timer = 0;
    _score = 0;
    // 2 stands for three lives: icons 0, 1 and 2 are lit, and misses take it to 1, 0 and then -1,
    // which ends the round.
    _hp = 2;
    showLives();
    setText(TextGameScore, "0");
    setText(TextGameTime, std::to_string(Rules::SecondsShown(_countdown)));
    Play(CountdownClips);
}

// Asks for activity in the hierarchy, so a panel under an inactive parent does not count as
// showing.
bool CFFManager::showing(const lt::Handle<lt::SceneObject>& o) { return o.get() && o.get()->activeInHierarchy(); }

bool CFFManager::Halted() const { return showing(PanelSet) || showing(PanelOver); }

void CFFManager::Play(const lt::AudioClipPtr& clip) {
    if (lt::AudioSource* s = SoundSource.get(); s && clip) s->playOneShot(clip);
}

void CFFManager::update() {
    if (directStart_) {
        // Cleared before starting, so the direct start happens once.
        directStart_ = false;
        // A course difficulty outside 0..2 falls back on the one StartGame stored last.
        const int d = Rules::StartDifficulty(_difficulty, ScenePrefs::GetInt("Difficulty"));
        if (GameShell* shell = Shell.get()) shell->StartGame(d);
        else StartGame(d);
    }
    // Comes after the direct start, which still has to run while no round is running.
    if (Halted() || !_isRunning) return;
    const float dt = engine().time().deltaTime;
    // A tap during a swing restarts it, since OpenAnimator resets the knife's clock.
    if (engine().input().getMouseButtonDown(0)) {
        Play(DianClips);
        if (CFFKnife* k = Knife.get()) k->OpenAnimator();
    }
    _timer += dt;
    // The timer starts at 0, so the first fruit appears after one interval rather than at once.
    if (_timer > _diffConfig.RandomTime) {
        _timer = 0;
        CreatItem();
    }
    _countdown -= dt;
    setText(TextGameTime, std::to_string(Rules::SecondsShown(_countdown)));
    if (_countdown <= 0) {
        setText(TextGameTime, "0");
        Play(WinClips);
        GameOver();
    }
}

void CFFManager::CreatItem() {
    lt::SceneObject* tmpl = FruitObj.get();
    if (!tmpl || _skinConfig.ZhengSprites.empty()) return;
    // The copy gets the template's parent and world position, and is activated explicitly because
    // the template may be inactive in the scene.
    lt::SceneObject* o = engine().instantiate(*tmpl, tmpl->parent());
    o->transform().setPosition(tmpl->transform().position());
    o->setActive(true);
    const int i = GameRandom::Range(0, int(_skinConfig.ZhengSprites.size()));
    Config c;
    c.ZhengSprites = _skinConfig.ZhengSprites[std::size_t(i)];
    // A half-sprite list shorter than the whole-fruit list leaves this one null instead of reading
    // past its end.
    if (std::size_t(i) < _skinConfig.PianSprites.size()) c.PianSprites = _skinConfig.PianSprites[std::size_t(i)];
    c.Speed = _diffConfig.Speed;
    c.Size = _diffConfig.Size;
    if (CFFFruitItem* item = o->getComponent<CFFFruitItem>()) {
        // The fruit needs this handle to freeze with the game and to report cuts and misses;
        // without it a blade contact is ignored.
        item->Manager = lt::Handle<CFFManager>(this);
        item->InitItem(c);
    }
}

void CFFManager::ScoreSui() {
    if (!_isRunning) return; // a contact after the end changes nothing
    // _difficulty is the clamped value from StartGame, so a cut at difficulty 2 adds 3 points.
    _score += Rules::CutScore(_difficulty);
    setText(TextGameScore, std::to_string(_score));
}

void CFFManager::showLives() {
    lt::SceneObject* hp = HpTran.get();
    if (!hp) return;
    // With _hp at 1, icons 0 and 1 stay lit and icon 2 goes dark; at -1 none is lit.
    for (std::size_t i = 0; i < hp->childCount(); ++i) hp->child(i)->setActive(Rules::LifeIconShown(_hp, int(i)));
}

// The icons are refreshed before the loss check, so the last one is already dark when the over
// panel opens. A miss that leaves a life plays RespawnClips; the final one ends the round and
// plays LoseClips.
void CFFManager::HPSui() {
    if (!_isRunning) return;
    --_hp;
    showLives();
    if (!Rules::LivesGone(_hp)) {
        Play(RespawnClips);
        return;
    }
    GameOver();
    Play(LoseClips);
}

void CFFManager::GameOver() {
    if (!_isRunning) return; // once: the last miss and the end of the countdown may meet in one frame
    _isRunning = false;
    ++gameOvers_;
    // Without a shell there is no record to ask for, so the round's own score is displayed as the
    // best.
    int best = _score;
    if (GameShell* shell = Shell.get()) best = shell->ShowOver(_score);
    else if (lt::SceneObject* p = PanelOver.get()) p->setActive(true);
    setText(TextOverScore, std::to_string(_score));
    setText(TextOverHistory, BestScore::Text(best));
    lt::logger().log("游戏结束 得分:" + std::to_string(_score) + " " + BestScore::Text(best));
}

void CFFManager::LoadScene(bool mian) {
    if (GameShell* shell = Shell.get()) shell->LoadScene(mian);
}

void CFFManager::Toggle_Music(bool toggle) {
    if (GameShell* shell = Shell.get()) shell->Toggle_Music(toggle);
}

} // namespace AllCutFruitFruit
