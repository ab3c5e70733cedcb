#pragma once
// The conveyor fruit-cutting game: fruits made every RandomTime seconds at the template's place glide left
// past the fixed knife; a tap swings it and a fruit its blade touches is cut and scores difficulty + 1. A
// fruit reaching the finish line uncut costs one of three lives. Won when the countdown runs out, lost
// when the lives are gone. Choices (difficulty, skin) and the best are kept under the scene's name, so
// the scenes sharing this game keep theirs apart; in scenes named "…All…" each fruit is red or blue.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace lt {
class AudioSource;
class Dropdown;
class SceneObject;
class Text;
} // namespace lt

class GameShell;

namespace AllCutFruitFruit {

class CFFKnife;

class CFFManager final : public lt::Component {
public:
    struct Difficulty {
        std::string Name;
        float Speed = 0.004f; ///< × 10 world units per 1/60 s
        float Size = 1;
        float RandomTime = 2;
        float Countdown = 60;
        static void describeRecord(lt::RecordBuilder<Difficulty>& r) {
            r.field("Name", &Difficulty::Name)
                .field("Speed", &Difficulty::Speed)
                .field("Size", &Difficulty::Size)
                .field("RandomTime", &Difficulty::RandomTime)
                .field("Countdown", &Difficulty::Countdown);
        }
    };
    struct Skin {
        std::string Name;
        std::vector<lt::SpritePtr> ZhengSprites, PianSprites;
        static void describeRecord(lt::RecordBuilder<Skin>& r) {
            r.field("Name", &Skin::Name).field("ZhengSprites", &Skin::ZhengSprites).field("PianSprites", &Skin::PianSprites);
        }
    };

    std::vector<Skin> Skins;
    std::vector<Difficulty> Difficultys;
    lt::Handle<GameShell> Shell; ///< panels, difficulty label and choice, over panel and best
    lt::Handle<lt::SceneObject> DifficultyTag, HpTran, PanelMain, PanelDifficulty, PanelGame, PanelSet, PanelOver;
    lt::Handle<lt::SceneObject> FruitObj;
    lt::Handle<lt::Text> TextGameScore, TextGameTime, TextOverScore, TextOverHistory;
    lt::Handle<lt::Dropdown> DropdownSkin;
    lt::Handle<CFFKnife> Knife;
    lt::Handle<lt::AudioSource> SoundSource;
    lt::AudioClipPtr RespawnClips, WinClips, LoseClips, CountdownClips, DianClips;

    static CFFManager* Instance();
    static void describe(lt::TypeBuilder<CFFManager>& t);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void SetDifficultyTag();
    void SelectDifficulty();
    void StartGame(int difficulty);
    void CreatItem();
    void ScoreSui();
    void HPSui();
    void GameOver();
    void LoadScene(bool mian);
    void Toggle_Music(bool toggle);

    /// Nothing moves: the settings or over panel shows.
    bool Halted() const;
    bool Running() const { return _isRunning; }
    int Score() const { return _score; }
    int Hp() const { return _hp; }
    float CountdownLeft() const { return _countdown; }
    int DifficultyInUse() const { return _difficulty; }
    int GameOvers() const { return gameOvers_; }
    void Play(const lt::AudioClipPtr& clip);

private:
    static bool showing(const lt::Handle<lt::SceneObject>& o);
    void showLives();
    int skinValue() const;

    int _difficulty = 0;
    Difficulty _diffConfig;
    Skin _skinConfig;
    float _timer = 0;
    float _countdown = 0;
    bool _isRunning = false;
    int _score = 0;
    int _hp = 2;
    bool directStart_ = false;
    int gameOvers_ = 0;
};

} // namespace AllCutFruitFruit
