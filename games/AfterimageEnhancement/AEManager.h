#pragma once
// The afterimage drill on the common shell: the pictures of a group are lit one at a time in a row of
// slots, each followed by a black mask, group after group, for 120 s of play time. The next group is kept
// from one run to the next. In a scene whose name contains "VR" the drill starts by itself and starts
// again 4 s after it ends. No score.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace lt {
class AudioSource;
class SceneObject;
class UiImage;
} // namespace lt

class GameShell;

class AEManager final : public lt::Component {
public:
    /// One picture group.
    struct SkinGroup {
        std::vector<lt::SpritePtr> Sprites; ///< one per slot
        static void describeRecord(lt::RecordBuilder<SkinGroup>& r) { r.field("Sprites", &SkinGroup::Sprites); }
    };

    lt::Handle<GameShell> Shell;
    lt::Handle<lt::SceneObject> PanelIntro;
    lt::Handle<lt::AudioSource> SoundSource;
    lt::AudioClipPtr Clip;      ///< played with each new picture
    float IntervalLight = 4;    ///< seconds a picture is lit
    float IntervalDark = 2;     ///< seconds of black between pictures
    lt::Handle<lt::SceneObject> BlackMask;
    std::vector<lt::Handle<lt::UiImage>> Imgs;
    std::vector<SkinGroup> Skins;

    int Round = 0;  ///< the picture group
    int Number = 0; ///< the next slot and picture

    static constexpr const char* kRoundKey = "AERound";

    static void describe(lt::TypeBuilder<AEManager>& t);
    void awake() override;
    void start() override;
    void update() override;

    void StartGame();
    void DisplayPic();
    void GameOver();
    void VRLoadScene();
    void LoadScene(bool main);

    bool Playing() const { return _isPlaying; }
    float PlayTime() const { return _time; }
    /// Pictures shown this run, as (group, slot).
    const std::vector<std::pair<int, int>>& Shown() const { return _shown; }
    static bool IsVRScene();

private:
    enum class Phase { Check, Light, Dark };
    /// Steps 1-4 of the sequence: the check before a picture, then the picture.
    void check();

    float _time = 0;
    bool _isPlaying = false;
    bool _started = false;
    bool _directStart = false;
    Phase _phase = Phase::Check;
    float _wait = 0;
    std::vector<std::pair<int, int>> _shown;
};
