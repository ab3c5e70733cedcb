#pragma once
// One level of the line-drawing game: the level built from the level list, its states, the start of
// play on the first release, the clock, winning (the clock runs out with every dog safe) and losing (a
// dog stung, or touching lava, water or spikes), unlocking the next level, pause, and the sound effects.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "games/RedeZuZid/SMPLevelData.h"

#include <functional>
#include <string>
#include <vector>

namespace lt {
class AudioSource;
class SceneObject;
class Text;
} // namespace lt

class GameShell;

namespace RedeZuZid {

class SMPDrawingManager;
class SMPUIManager;

inline constexpr const char* kCurrentLevelKey = "SMPCurrentLevel";
inline constexpr const char* kUnlockLevelKey = "SMPUnlockLevel";
inline constexpr const char* kMusicKey = "SMPMusic";
inline constexpr const char* kSoundKey = "SMPSound";
inline constexpr const char* kLevelScene = "RedeZuZidLevel";
inline constexpr const char* kHomeScene = "RedeZuZidHome";

int GetPref(const char* key, int defaultValue = 0);
void SetPref(const char* key, int value);

/// The root of a created level.
class SMPLevel final : public lt::Component {
public:
    int levelIndex = 0;
    std::vector<lt::Handle<lt::SceneObject>> dogList;
    static void describe(lt::TypeBuilder<SMPLevel>& t) { t.field("levelIndex", &SMPLevel::levelIndex); }
};

enum class SMPState { DRAWING = 0, PLAYING = 1, FINISH = 2, GAMEOVER = 3, PAUSE = 4 };
LT_ENUM_NAMES(SMPState, DRAWING, PLAYING, FINISH, GAMEOVER, PAUSE)

class SMPGameController final : public lt::Component {
public:
    using STATE = SMPState;
    static inline SMPGameController* instance = nullptr;

    lt::Handle<SMPLevel> currentLevel;
    int levelIndex = 0;
    int maxLevel = 90;
    lt::Handle<SMPUIManager> uiManager;
    lt::TextAssetPtr levelConfig;              ///< the level list
    lt::Handle<SMPDrawingManager> drawManager;
    lt::Handle<lt::SceneObject> templates;     ///< children named Brick, Water, Lava, Spike, Glass, Dog, Hive
    STATE currentState = STATE::DRAWING;
    STATE previousState = STATE::DRAWING;

    static void describe(lt::TypeBuilder<SMPGameController>& t);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void CreateLevel();
    void ActiveDog();
    void GamePause();
    void GameResume();

    const std::vector<SMPLevelData>& Levels() const { return levels_; }
    const SMPLevelData* Data() const;

private:
    lt::SceneObject* place(const std::string& kind, lt::Vec2 at, lt::Vec2 size, float angle, lt::SceneObject* parent);

    std::vector<SMPLevelData> levels_;
    int playing_ = -1; ///< index into levels_
};

class SMPUIManager final : public lt::Component {
public:
    lt::Handle<GameShell> shell;
    lt::Handle<lt::SceneObject> clock;
    lt::Handle<lt::Text> clockText;
    lt::Handle<lt::Text> levelText;
    lt::Handle<lt::SceneObject> hint;     ///< "draw a line" shown while drawing
    lt::Handle<lt::SceneObject> fail;
    lt::Handle<lt::SceneObject> complete;
    lt::Handle<lt::SceneObject> overPanel; ///< the shared over panel holding the win and the fail part
    lt::Handle<lt::SceneObject> failPanel;
    lt::Handle<lt::SceneObject> winPanel;
    lt::Handle<lt::SceneObject> settingsPanel;
    float timerMax = 10;
    float timer = 10;
    bool startClock = false;

    static void describe(lt::TypeBuilder<SMPUIManager>& t);
    void start() override;
    void update() override;

    void ActiveClock();
    void ShowResult();
    void Replay();
    void NextLevel();
    void Home();
    void Settings();
    void GameContinue();
    void Toggle_Music(bool toggle);

    /// Sets the level's time and label (from the controller once the level exists).
    void Init(int levelIndex, float seconds);
    /// The result shown, once: true for a win.
    bool ResultShown() const { return resultShown_; }
    bool Won() const { return won_; }

private:
    void failSequence();
    void winSequence();
    void showPanel(const lt::Handle<lt::SceneObject>& panel);

    bool resultShown_ = false;
    bool won_ = false;
    bool shellStarted_ = false;
};

/// The sound effects (and the music, which the setting really switches).
class SMPAudioManager final : public lt::Component {
public:
    static inline SMPAudioManager* instance = nullptr;

    lt::Handle<lt::AudioSource> failAudio, winAudio, dogAudio, buttonAudio, breakAudio;
    lt::Handle<lt::AudioSource> musicAudio; ///< looping music, playing while the music setting is on
    int soundState = 1;
    int musicState = 1;

    static void describe(lt::TypeBuilder<SMPAudioManager>& t);
    void awake() override;
    void start() override;
    void onDestroy() override;

    void TurnSoundOn();
    void TurnSoundOff();
    void TurnMusicOn();
    void TurnMusicOff();

    /// Called whenever the sound setting is applied; returns an id for Unsubscribe.
    int OnSoundChanged(std::function<void()> fn);
    void Unsubscribe(int id);
    static void Play(lt::Handle<lt::AudioSource> SMPAudioManager::*which);

private:
    void raise();
    void applyMusic();
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 0;
};

} // namespace RedeZuZid
