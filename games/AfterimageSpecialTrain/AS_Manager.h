#pragma once
// The afterimage special drill on the common shell: a grid of one category's pictures (animals, fruits or
// directions) is shown, then hidden while a voice names a position and the category, in phases of a fixed
// length, until every position has been named once; then the over panel. No answer, no score.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace lt {
class AudioSource;
class SceneObject;
} // namespace lt

class GameShell;

class AS_Manager final : public lt::Component {
public:
    /// One category's pictures.
    struct Skin {
        std::string Name;
        std::vector<lt::SpritePtr> Sprites;
        static void describeRecord(lt::RecordBuilder<Skin>& r) { r.field("Name", &Skin::Name).field("Sprites", &Skin::Sprites); }
    };

    lt::Handle<GameShell> Shell;
    std::vector<Skin> Skins;                          ///< animals, fruits, directions
    std::vector<lt::AudioClipPtr> SoundClips;         ///< found by name
    std::vector<lt::Handle<lt::SceneObject>> ImagesTran; ///< one grid per difficulty
    lt::Handle<lt::AudioSource> SoundSource;
    lt::Handle<lt::SceneObject> PanelIntro;

    static constexpr const char* kDifficultyKey = "AfterimageSpecialTrainDiffent";
    static constexpr const char* kGetReady = "做好准备";

    static void describe(lt::TypeBuilder<AS_Manager>& t);
    void awake() override;
    void start() override;
    void update() override;

    void OnPlayButtonOnClick();
    /// The introduction's start button: plays the difficulty in use.
    void BtnIntroStart();
    void SetDiffent(int diff);
    void StartInit();
    void ImageSwitch();
    void PlayNumber(int number);
    /// The first clip of that name (its file name without extension), or none.
    lt::AudioClipPtr GetSoundCilp(const std::string& name) const;
    void GameOver();
    void LoadScene(bool mian);

    int Diff() const { return _diff; }
    int SkinIndex() const { return _skinsIndex; }
    int Named() const { return _imageIndex; }
    bool Playing() const { return _isPlaying; }
    float PhaseLength() const { return _timer; }
    /// The grid in use (nullptr before the start).
    lt::SceneObject* Grid() const;
    /// The names of the clips played so far, in order (what the child has heard).
    const std::vector<std::string>& PlayedClips() const { return _played; }

private:
    void play(const std::string& name, float* length = nullptr);

    int _diff = 0;
    int _difficulty = 0;
    int _skinsIndex = 0;
    int _imageIndex = 0;
    float _timer = 5;
    float _time = 0;
    bool _isPlaying = false;
    bool _started = false;
    bool _directStart = false;
    std::vector<std::string> _played;
};
