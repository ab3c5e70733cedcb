/*
 * Runs one level from layout to result. The controller reads the saved level index, parses the
 * level list, builds the chosen level from templates and waits for the first finished stroke; that
 * release wakes the dogs and starts the interface's clock. The interface counts down and turns
 * either the end of the time or a GAMEOVER state into a failure or a win. The two meet through the
 * static instance and currentState, while preferences carry the level index across scene loads.
 * The audio manager is reached statically, so a sound can be requested without holding a reference
 * to it.
 */
#include "games/RedeZuZid/SMPGame.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/GlobalConfig.h"
#include "app/core/ScenesUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "games/RedeZuZid/SMPCreatures.h"
#include "games/RedeZuZid/SMPDrawingManager.h"
#include "games/RedeZuZid/SMPRules.h"
#include "games/common/GameColors.h"
#include "games/common/GameShell.h"

#include <algorithm>

namespace RedeZuZid {
namespace {

// An empty handle is skipped, so the interface still works when a scene leaves some of its
// optional objects unset.
void show(const lt::Handle<lt::SceneObject>& o, bool on) {
    if (lt::SceneObject* p = o.get()) p->setActive(on);
}

} // namespace

// Without a preferences store, reads give the default and writes are dropped, so the level still
// runs but keeps no progress.
int GetPref(const char* key, int defaultValue) { return App().prefs ? App().prefs->getInt(key, defaultValue) : defaultValue; }
void SetPref(const char* key, int value) {
    if (App().prefs) App().prefs->setInt(key, value);
}

// ---- controller ----

void SMPGameController::describe(lt::TypeBuilder<SMPGameController>& t) {
    t.field("maxLevel", &SMPGameController::maxLevel)
        .field("uiManager", &SMPGameController::uiManager)
        .field("levelConfig", &SMPGameController::levelConfig)
        .field("drawManager", &SMPGameController::drawManager)
        .field("templates", &SMPGameController::templates)
        .field("currentState", &SMPGameController::currentState);
    t.method("GamePause", &SMPGameController::GamePause).method("GameResume", &SMPGameController::GameResume);
}

void SMPGameController::awake() {
    instance = this;
    currentState = STATE::DRAWING;
    levelIndex = GetPref(kCurrentLevelKey, 0);
}

void SMPGameController::start() {
    CreateLevel();
}

// Clears the static pointer only if it is still this controller's own; another controller may have
// registered itself in awake before this one goes.
void SMPGameController::onDestroy() {
    if (instance == this) instance = nullptr;
    // Leaving while paused (home from the settings panel, or the course left) must not keep time stopped.
    if (currentState == STATE::PAUSE || engine().time().timeScale == 0) engine().setTimeScale(1);
}

// Null until CreateLevel has picked a level. The pointer leads into levels_, so it must not be
// kept across another CreateLevel, which replaces that list.
const SMPLevelData* SMPGameController::Data() const {
    return playing_ >= 0 && std::size_t(playing_) < levels_.size() ? &levels_[std::size_t(playing_)] : nullptr;
}

// Copies the child of templates named by kind and puts it under parent. The angle is in degrees,
// and a size of zero keeps the template's own scale, which is how dogs and hives are placed. A
// missing template is logged and gives null, so a caller that goes on to use the result has to
// check it.
lt::SceneObject* SMPGameController::place(const std::string& kind, lt::Vec2 at, lt::Vec2 size, float angle, lt::SceneObject* parent) {
    lt::SceneObject* t = templates.get() ? templates.get()->find(kind) : nullptr;
    if (!t) {
        lt::logger().error("关卡模板缺失：" + kind);
        return nullptr;
    }
    lt::SceneObject* o = engine().instantiate(*t, parent);
    o->setActive(true);
    o->transform().setPosition(lt::Vec3(at, 0));
    o->transform().setRotation(glm::angleAxis(glm::radians(angle), lt::Vec3(0, 0, 1)));
    if (size != lt::Vec2(0)) o->transform().setLocalScale(lt::Vec3(size, 1));
    // A kinematic body would be driven there (a step moves it 2 units at most): teleport it.
    if (auto* body = o->getComponent<lt::Rigidbody2D>()) {
        body->setPosition(at);
        body->setRotation(angle);
    }
    return o;
}

void SMPGameController::CreateLevel() {
    std::string error;
    levels_ = levelConfig ? ParseLevels(levelConfig->text, &error) : std::vector<SMPLevelData>{};
    if (!error.empty()) lt::logger().error("关卡列表无法读取：" + error);
    // The stored index wraps by maxLevel, and never reaches past the list whatever maxLevel says.
    if (levelIndex >= maxLevel && maxLevel != 0) levelIndex %= maxLevel;
    playing_ = SMPRules::LevelToPlay(levelIndex, maxLevel, int(levels_.size()));
    // With nothing to play, no level object is made and currentLevel stays unset; ActiveDog then
    // returns early and the interface is never given a time.
    if (playing_ < 0) return;
    // Takes over the index really played, since Replay and NextLevel save their value from it.
    // With maxLevel 30, a stored 31 has already become 1 above, so the next level is 2 and not 32.
    levelIndex = playing_;
    const SMPLevelData& d = levels_[std::size_t(playing_)];
    lt::SceneObject* root = engine().createObject("Level");
    auto* level = root->addComponent<SMPLevel>();
    level->levelIndex = levelIndex;
    currentLevel = lt::Handle<SMPLevel>(level);
    // One pair is drawn per level, so all its dogs share one colour and its bees the other.
    const auto [dogColor, beeColor] = GameColors::RandomPair();
    for (const SMPBox& b : d.bricks) place("Brick", b.at, b.size, b.angle, root);
    for (const SMPBox& b : d.water) place("Water", b.at, b.size, b.angle, root);
    for (const SMPBox& b : d.lava) place("Lava", b.at, b.size, b.angle, root);
    for (const SMPBox& b : d.spikes) place("Spike", b.at, b.size, b.angle, root);
    for (const SMPBox& b : d.glass) place("Glass", b.at, b.size, b.angle, root);
    for (lt::Vec2 p : d.dogs) {
        if (lt::SceneObject* dog = place("Dog", p, lt::Vec2(0), 0, root)) {
            if (auto* s = dog->getComponent<lt::SpriteRenderer>()) s->color = dogColor;
            // Kinematic bodies ignore gravity, so the dogs stay in place while the player draws;
            // ActiveDog makes them dynamic when play starts.
            if (auto* body = dog->getComponent<lt::Rigidbody2D>()) body->setBodyType(lt::RigidbodyType2D::Kinematic);
            level->dogList.emplace_back(dog);
        }
    }
    // No bee is placed here, so the colour goes on the template itself, before the hives exist,
    // and copies made from it later carry it.
    if (lt::SceneObject* bee = templates.get() ? templates.get()->find("Bee") : nullptr)
        if (auto* s = bee->getComponent<lt::SpriteRenderer>()) s->color = beeColor;
    for (const SMPHiveData& h : d.hives) {
        if (lt::SceneObject* hive = place("Hive", h.at, lt::Vec2(0), 0, root)) {
            // The count and delay are set on the placed copy, so each hive keeps its own values
            // and the template stays unchanged.
            if (auto* cell = hive->getComponent<SMPBeeCellular>()) {
                cell->beeTotalInCell = h.bees;
                cell->genDelay = h.delay;
            }
        }
    }
    if (SMPUIManager* ui = uiManager.get()) ui->Init(levelIndex, d.time);
}

void SMPGameController::update() {
    // This is where time restarts after a pause: GameResume only restores the state, and the next
    // update finds time stopped without a PAUSE. Returning here leaves that frame's input unread,
    // so a release in it cannot start play.
    if (currentState != STATE::PAUSE && engine().time().timeScale == 0) {
        engine().setTimeScale(1);
        return;
    }
    if (currentState != STATE::DRAWING || !engine().input().getMouseButtonUp(0)) return;
    // A release on a button (the settings button) is no drawing: play starts with a release on the level.
    if (auto* ui = engine().service<lt::UiSystem>(); ui && ui->events().isPointerOverUI(engine().input().mousePosition())) {
        SMPDrawingManager* draw = drawManager.get();
        // A stroke that began on the level still counts when the finger is lifted over a button;
        // only a release without a begun stroke is ignored.
        if (!draw || !draw->Began()) return;
    }
    currentState = STATE::PLAYING;
    ActiveDog();
    if (SMPUIManager* ui = uiManager.get()) ui->ActiveClock();
}

void SMPGameController::ActiveDog() {
    SMPLevel* level = currentLevel.get();
    if (!level) return;
    // A handle whose dog no longer exists gives null and is skipped.
    for (const auto& h : level->dogList)
        if (lt::SceneObject* dog = h.get())
            if (auto* body = dog->getComponent<lt::Rigidbody2D>()) body->setBodyType(lt::RigidbodyType2D::Dynamic);
}

void SMPGameController::GamePause() {
    // A second pause must not get through: it would save PAUSE as previousState, and GameResume
    // would then restore PAUSE and leave the game stuck.
    if (currentState == STATE::PAUSE) return;
    previousState = currentState;
    currentState = STATE::PAUSE;
    engine().setTimeScale(0);
}

void SMPGameController::GameResume() {
    if (currentState != STATE::PAUSE) return;
    currentState = previousState;
}

// ---- interface ----

void SMPUIManager::describe(lt::TypeBuilder<SMPUIManager>& t) {
    t.field("shell", &SMPUIManager::shell)
        .field("clock", &SMPUIManager::clock)
        .field("clockText", &SMPUIManager::clockText)
        .field("levelText", &SMPUIManager::levelText)
        .field("hint", &SMPUIManager::hint)
        .field("fail", &SMPUIManager::fail)
        .field("complete", &SMPUIManager::complete)
        .field("overPanel", &SMPUIManager::overPanel)
        .field("failPanel", &SMPUIManager::failPanel)
        .field("winPanel", &SMPUIManager::winPanel)
        .field("settingsPanel", &SMPUIManager::settingsPanel)
        .field("timerMax", &SMPUIManager::timerMax);
    t.method("ActiveClock", &SMPUIManager::ActiveClock)
        .method("ShowResult", &SMPUIManager::ShowResult)
        .method("Replay", &SMPUIManager::Replay)
        .method("NextLevel", &SMPUIManager::NextLevel)
        .method("Home", &SMPUIManager::Home)
        .method("Settings", &SMPUIManager::Settings)
        .method("GameContinue", &SMPUIManager::GameContinue)
        .method("Toggle_Music", &SMPUIManager::Toggle_Music);
}

// Sets timerMax as well as timer because start copies timerMax into timer; the level's time
// therefore holds whether Init or start runs first.
void SMPUIManager::Init(int levelIndex, float seconds) {
    timerMax = seconds;
    timer = timerMax;
    if (lt::Text* t = levelText.get()) t->text = SMPRules::LevelLabel(levelIndex);
    if (lt::Text* t = clockText.get()) t->text = std::to_string(SMPRules::ClockSeconds(timer));
}

void SMPUIManager::start() {
    timer = timerMax;
    startClock = false;
    show(clock, false);
    show(fail, false);
    show(complete, false);
    show(hint, true);
}

void SMPUIManager::showPanel(const lt::Handle<lt::SceneObject>& panel) {
    show(settingsPanel, false);
    show(overPanel, true);
    show(panel, true);
}

void SMPUIManager::update() {
    if (!shellStarted_) {
        // The level has no menu of its own (the title scene is its menu): play shows at once.
        shellStarted_ = true;
        if (GameShell* s = shell.get()) s->StartGame(0);
        // Hidden after StartGame, so the result panels end up closed whatever the shell did with
        // them.
        show(failPanel, false);
        show(winPanel, false);
        show(overPanel, false);
    }
    SMPGameController* game = SMPGameController::instance;
    // The panel closed another way (the back key) resumes as its own button would.
    if (game && game->currentState == SMPState::PAUSE && settingsPanel.get() && !settingsPanel.get()->activeSelf())
        game->GameResume();
    if (!startClock || !game) return;
    // The timer may end a little below zero: with 0.01 left and a frame of 0.016 it becomes
    // -0.006, and the result follows on the next update. Running out of time is a win unless the
    // state is already GAMEOVER.
    if (timer > 0) {
        timer -= engine().time().deltaTime;
        if (lt::Text* t = clockText.get()) t->text = std::to_string(SMPRules::ClockSeconds(timer));
    } else {
        startClock = false;
        show(clock, false);
        ShowResult();
        return;
    }
    // A loss ends the countdown early. It is looked at only while the clock runs, so a GAMEOVER
    // set before ActiveClock waits until then.
    if (game->currentState == SMPState::GAMEOVER) {
        startClock = false;
        show(clock, false);
        ShowResult();
    }
}

void SMPUIManager::ActiveClock() {
    show(clock, true);
    show(hint, false);
    startClock = true;
}

void SMPUIManager::ShowResult() {
    // The result is decided once: later stings or losses do not change it, and the failure plays once.
    if (resultShown_) return;
    resultShown_ = true;
    SMPGameController* game = SMPGameController::instance;
    // GAMEOVER is the only failing state; any other state, or no controller at all, counts as a
    // win. FINISH is set before winSequence so the state already tells the outcome.
    if (game && game->currentState == SMPState::GAMEOVER) {
        SMPAudioManager::Play(&SMPAudioManager::failAudio);
        failSequence();
    } else {
        SMPAudioManager::Play(&SMPAudioManager::winAudio);
        if (game) game->currentState = SMPState::FINISH;
        winSequence();
    }
}

void SMPUIManager::failSequence() {
    won_ = false;
    show(fail, true);
    invoke("failPanel", 1.f, [this] { showPanel(failPanel); });
}

void SMPUIManager::winSequence() {
    won_ = true;
    // The unlock is stored at once, not with the panel a second later, so leaving during the delay
    // does not lose it.
    SetPref(kUnlockLevelKey, SMPRules::UnlockAfterWin(GetPref(kUnlockLevelKey, 0), GetPref(kCurrentLevelKey, 0)));
    show(complete, true);
    invoke("winPanel", 1.f, [this] { showPanel(winPanel); });
}

void SMPUIManager::Replay() {
    // The controller reads this preference in awake after the reload, so saving the played index
    // brings back the same level even if the stored one had been wrapped.
    if (SMPGameController* game = SMPGameController::instance) SetPref(kCurrentLevelKey, game->levelIndex);
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void SMPUIManager::NextLevel() {
    SMPGameController* game = SMPGameController::instance;
    // No upper limit is applied here; CreateLevel wraps the index after the load. With maxLevel
    // 30, winning index 29 stores 30, which wraps to 0.
    const int next = (game ? game->levelIndex : GetPref(kCurrentLevelKey, 0)) + 1;
    if (game) game->levelIndex = next;
    SetPref(kCurrentLevelKey, next);
    UtilityTool::ScenesUtility::LoadScene(kLevelScene, false);
}

void SMPUIManager::Home() { UtilityTool::ScenesUtility::LoadScene(kHomeScene, false); }

void SMPUIManager::Settings() {
    SMPAudioManager::Play(&SMPAudioManager::buttonAudio);
    // Pausing comes before the panel opens, because update resumes a paused game as soon as it
    // sees the settings panel inactive.
    if (SMPGameController* game = SMPGameController::instance) game->GamePause();
    if (GameShell* s = shell.get()) s->BtnSettings();
    else show(settingsPanel, true);
}

void SMPUIManager::GameContinue() {
    SMPAudioManager::Play(&SMPAudioManager::buttonAudio);
    if (GameShell* s = shell.get()) s->BtnCloseSettings();
    else show(settingsPanel, false);
    // Harmless if update has already noticed the closed panel and resumed, as GameResume does
    // nothing outside PAUSE.
    if (SMPGameController* game = SMPGameController::instance) game->GameResume();
}

// True means mute. This sets the listener's volume and leaves the audio manager's music and sound
// states, and the stored preferences, as they are.
void SMPUIManager::Toggle_Music(bool toggle) { GlobalConfig::SetListenerVolume(engine(), toggle ? 0.f : 1.f); }

// ---- sound ----

void SMPAudioManager::describe(lt::TypeBuilder<SMPAudioManager>& t) {
    t.field("failAudio", &SMPAudioManager::failAudio)
        .field("winAudio", &SMPAudioManager::winAudio)
        .field("dogAudio", &SMPAudioManager::dogAudio)
        .field("buttonAudio", &SMPAudioManager::buttonAudio)
        .field("breakAudio", &SMPAudioManager::breakAudio)
        .field("musicAudio", &SMPAudioManager::musicAudio);
    t.method("TurnSoundOn", &SMPAudioManager::TurnSoundOn)
        .method("TurnSoundOff", &SMPAudioManager::TurnSoundOff)
        .method("TurnMusicOn", &SMPAudioManager::TurnMusicOn)
        .method("TurnMusicOff", &SMPAudioManager::TurnMusicOff);
}

void SMPAudioManager::awake() {
    // The first manager stays. A later one removes only its own component, and its start and
    // onDestroy leave the shared instance alone.
    if (instance && instance != this) {
        engine().destroy(this);
        return;
    }
    instance = this;
}

void SMPAudioManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void SMPAudioManager::start() {
    if (instance != this) return;
    // The stored values are inverted against the states: 0, also the default when nothing is
    // saved, means on, and any other value means off.
    musicState = GetPref(kMusicKey, 0) == 0 ? 1 : 0;
    applyMusic();
    if (GetPref(kSoundKey, 0) != 0) TurnSoundOff();
    else TurnSoundOn();
}

void SMPAudioManager::TurnSoundOn() {
    for (auto* s : {failAudio.get(), winAudio.get(), dogAudio.get(), buttonAudio.get(), breakAudio.get()})
        if (s) s->setVolume(1);
    // Set before raise, so listeners that read soundState see the new value. The music source is
    // not in the list above and keeps its volume.
    soundState = 1;
    raise();
}

void SMPAudioManager::TurnSoundOff() {
    for (auto* s : {failAudio.get(), winAudio.get(), dogAudio.get(), buttonAudio.get(), breakAudio.get()})
        if (s) s->setVolume(0);
    soundState = 0;
    raise();
}

void SMPAudioManager::TurnMusicOn() {
    musicState = 1;
    applyMusic();
}

void SMPAudioManager::TurnMusicOff() {
    musicState = 0;
    applyMusic();
}

void SMPAudioManager::applyMusic() {
    lt::AudioSource* m = musicAudio.get();
    if (!m) return;
    // Starts only a silent source, so turning music on twice does not restart the track.
    if (musicState == 1 && !m->isPlaying()) m->play();
    if (musicState == 0) m->stop();
}

// The returned id is what Unsubscribe needs. Ids keep counting up and are not reused after a
// removal.
int SMPAudioManager::OnSoundChanged(std::function<void()> fn) {
    listeners_.emplace_back(++nextId_, std::move(fn));
    return nextId_;
}

void SMPAudioManager::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SMPAudioManager::raise() {
    // Works on a copy so that a listener may subscribe or unsubscribe during the call without
    // breaking the loop; one removed midway is still called in this round.
    const auto copy = listeners_;
    for (const auto& l : copy) l.second();
}

// The caller names the source by member pointer, and it is looked up in the current instance at
// the time of the call. Without a manager or a set source, nothing plays.
void SMPAudioManager::Play(lt::Handle<lt::AudioSource> SMPAudioManager::*which) {
    if (!instance) return;
    if (lt::AudioSource* s = (instance->*which).get()) s->play();
}

} // namespace RedeZuZid
