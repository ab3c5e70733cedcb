#pragma once
// The matching game: a sample picture and a board of pictures scattered over the play area, some equal to
// the sample. A match scores the difficulty's points, a wrong pick costs them; when every match is found
// the level is won and the next board (level + 1, score kept) is dealt by reloading the scene; a score
// below zero loses and the run starts again at level 1 with 10 points. The sample and the cycling picture
// are one colour, the board the other (pure red / pure blue, drawn per board). Level and score are static,
// so they survive the reloads; leaving the course puts them back.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace lt {
class AudioSource;
class SceneObject;
class Text;
class UiImage;
} // namespace lt

class GameShell;
class MatchingBackdrop;

class MatchingGameManager final : public lt::Component {
public:
    struct Skin {
        std::string Name;
        std::vector<lt::SpritePtr> Sprites;
        static void describeRecord(lt::RecordBuilder<Skin>& r) { r.field("Name", &Skin::Name).field("Sprites", &Skin::Sprites); }
    };
    struct ColorSet {
        std::string Name;
        std::vector<lt::Handle<lt::Graphic>> ColorOne; ///< [0] the cycling picture, [2] the sample
        std::vector<lt::Handle<lt::Graphic>> ColorTwo;
        static void describeRecord(lt::RecordBuilder<ColorSet>& r) {
            r.field("Name", &ColorSet::Name).field("ColorOne", &ColorSet::ColorOne).field("ColorTwo", &ColorSet::ColorTwo);
        }
    };

    static constexpr const char* kDiffKey = "MatchingMasterDiffent";
    static constexpr const char* kHistoryKey = "MatchingMasterHistory";
    static constexpr int kStartLevel = 1;
    static constexpr int kStartScore = 10;
    static inline int _level = kStartLevel;
    static inline int _score = kStartScore;
    /// Level 1, score 10 (a new run; also when the course is left).
    static void ResetStatics();

    std::vector<Skin> Skins; ///< skin 0 feeds the cycling picture, 1 and up the boards
    std::vector<lt::AudioClipPtr> SoundClips; ///< 0..4 a match, 5 a wrong pick, 6 lost, 7 won
    std::vector<ColorSet> ColorSets;
    lt::Handle<lt::AudioSource> SoundSource;
    lt::Handle<MatchingBackdrop> ResterAnimator;
    lt::Handle<GameShell> Shell;
    lt::Handle<lt::SceneObject> GameTipFalse, GameTipTrue;
    lt::Handle<lt::Text> TextGameTitle, TextGameScore, TextOverTitle;
    lt::Handle<lt::SceneObject> CanvasRect;
    lt::Handle<lt::SceneObject> ImageTemplate;
    lt::SpritePtr LoseSp, WinSp;
    lt::Handle<lt::UiImage> EndBtn;
    lt::Handle<lt::Text> EndBtnText;

    static void describe(lt::TypeBuilder<MatchingGameManager>& t);
    void awake() override;
    void start() override;
    void update() override;

    void OnPlayBtnOnClick();
    void StartGame(int diffent);
    void GameInit(int diffent);
    void GenerateUniqueRandomPositions();
    void SetImageOnCilk(lt::SceneObject& picture, int skinIndex, int spriteIndex);
    void ButtonImageOncilk(lt::SceneObject& picture, bool isAction);
    void GameOver(bool isAction);
    void LoadScene(bool mian);
    void Toggle_Music(bool toggle);

    int TrueImages() const { return _trueImage; }
    int Points() const { return _diffent; }
    int NumberOfObjects() const { return _numberOfObjects; }
    int SampleSkin() const { return _skin; }
    int SampleIndex() const { return _sample; }
    const std::vector<lt::Vec2>& Positions() const { return _generatedPositions; }
    /// The pictures of this board, in the order placed, and whether each matches.
    const std::vector<std::pair<lt::Handle<lt::SceneObject>, bool>>& Pictures() const { return _pictures; }
    bool Over() const { return _over; }

private:
    void play(std::size_t index);
    void showScore();
    float cycleSeconds() const;

    int _numberOfObjects = 0;
    int _diffent = 1;
    int _trueImage = 0;
    int _spriteIndex = 0;
    int _skin = 1, _sample = 0;
    float _timer = 0;
    bool _started = false, _over = false;
    std::vector<lt::Vec2> _generatedPositions;
    std::vector<std::pair<lt::Handle<lt::SceneObject>, bool>> _pictures;
};
