#pragma once
// The whack-a-mole game: the holes of the chosen level map show pictures of the chosen skin from time to
// time; a good picture tapped adds points, a wrong one takes them away. 100 points and a countdown to start;
// the game ends when the time runs out or the score falls to 0. The best score is "WhackMolehistory".
// Panels, the difficulty choice, settings (the countdown stops), restart and music come from GameShell.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "games/common/GameCountdown.h"

#include <vector>

namespace lt {
class Dropdown;
class SceneObject;
class Text;
class UiImage;
} // namespace lt

class GameShell;

class WhackMole_GameManager final : public lt::Component {
public:
    struct WhackMoleConfig {
        int DaoTime = 60;          ///< game length, seconds
        int AddScore = 2;          ///< base points per tap
        float RandTimeRange = 3;   ///< the longest wait before a hole shows a picture
        float ClickWaitTime = 1.5; ///< seconds a shown picture stays up
        static void describeRecord(lt::RecordBuilder<WhackMoleConfig>& r) {
            r.field("DaoTime", &WhackMoleConfig::DaoTime)
                .field("AddScore", &WhackMoleConfig::AddScore)
                .field("RandTimeRange", &WhackMoleConfig::RandTimeRange)
                .field("ClickWaitTime", &WhackMoleConfig::ClickWaitTime);
        }
    };
    struct SpriteSet {
        std::vector<lt::SpritePtr> A; ///< the pictures shown
        std::vector<lt::SpritePtr> B; ///< the same pictures after a hit
        static void describeRecord(lt::RecordBuilder<SpriteSet>& r) { r.field("A", &SpriteSet::A).field("B", &SpriteSet::B); }
    };

    static constexpr const char* kSkinKey = "WhackMoleSkinDropdown";
    static constexpr const char* kLevelKey = "WhackMoleLevelDropdown";
    static constexpr const char* kDiffKey = "WhackMoleDifficultyDropdown";
    static constexpr const char* kHistoryKey = "WhackMolehistory";

    std::vector<WhackMoleConfig> WhackMoleConfigs; ///< by difficulty
    std::vector<lt::Handle<lt::SceneObject>> mapObjList;
    std::vector<SpriteSet> Skins;                  ///< the four skins
    std::vector<lt::AudioClipPtr> SoundClipList;   ///< 0 wrong, 1..5 good, 6 score 0, 7 time out
    lt::Handle<GameShell> Shell;
    lt::Handle<lt::Dropdown> Dropdown_Skin, Dropdown_Level;
    lt::Handle<lt::Text> TextGameScore, TextGameTime;
    std::vector<lt::Handle<lt::UiImage>> GoodPreview; ///< shows the chosen skin's good pictures in play

    WhackMoleConfig _WhackMoleConfig;
    bool IsStartGame = false;
    int Score = 0;
    int Timer = 0;
    float RandTimeRange = 0, ClickWaitTime = 0;

    static void describe(lt::TypeBuilder<WhackMole_GameManager>& t);
    void awake() override;
    void start() override;
    void update() override;

    void OnPlayBtnOnClick();
    void StartGame(int diff);
    void InitGame(int diff);
    void OpenLevel();
    void UpdateScore(bool isAdd);
    void PlayAudioClip(int index);
    void GameOver();
    void LoadScene(bool mian);
    void Toggle_Music(bool toggle);

    /// The skin chosen in the dropdown (held to the four sets).
    const SpriteSet* ChosenSkin() const;
    int LevelValue() const;
    /// The countdown stands still: settings open or not playing.
    bool Paused() const;

private:
    void showLabels();
    GameCountdown _countdown;
    bool _over = false;
};
