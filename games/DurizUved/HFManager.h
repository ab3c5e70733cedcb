#pragma once
// The find-the-twin game on the common shell: a sample picture, and a board (the layout chosen by the level
// dropdown) of picture buttons floating after their anchors. A tap on the sample's twin scores 10, a wrong
// one costs 10; each tap deals the pictures and the sample anew. The game starts at 100 and ends when the
// time runs out or the score falls to 0.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace lt {
class Dropdown;
class SceneObject;
class Text;
class UiImage;
} // namespace lt

class GameShell;
class HFPre;

class HFManager final : public lt::Component {
public:
    lt::Handle<GameShell> Shell;
    std::vector<lt::SpritePtr> bRSprites;           ///< all different, at least as many as a layout's buttons
    std::vector<lt::Handle<lt::SceneObject>> objs;  ///< the layouts, one per level
    std::vector<lt::AudioClipPtr> soundList;        ///< success sounds
    lt::Handle<lt::UiImage> b;                      ///< the sample's two images
    lt::Handle<lt::UiImage> r;
    lt::Handle<lt::Text> TextGameScore;
    lt::Handle<lt::Text> TextGameTime;
    lt::Handle<lt::Dropdown> D_Level;
    float Timer = 60; ///< game length in seconds

    static constexpr const char* kLevelKey = "DurizUvedLevel";
    static constexpr const char* kDifficultyKey = "DurizUvedDifficulty";
    static constexpr const char* kBestKey = "DurizUvedBEstScore";
    static constexpr const char* kBestFormat = "历史最佳：：{0}";
    static constexpr float kDirectStartDelay = 0.25f;

    static void describe(lt::TypeBuilder<HFManager>& t);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnPlayBtnOnClick();
    void StartGame(int diff);
    void Init();
    /// Deals pictures to the buttons under `Type` and picks the sample among the first eight.
    void ResetPer(lt::SceneObject* Type);
    /// Judges a tap.
    void Reshing(bool isImage);
    void GameOver();
    void LoadScene(bool mian);

    int Score() const { return cuurScore; }
    bool IsGame() const { return _isGame; }
    lt::SceneObject* Board() const { return go.get(); }
    /// The picture buttons of the board in play.
    std::vector<HFPre*> Buttons() const;
    /// The sample's picture (what both sample images show).
    lt::SpritePtr Sample() const;

private:
    lt::Handle<lt::SceneObject> go;
    int cuurScore = 100;
    bool _isGame = false;
    float _timer = 0;
    bool _inited = false;
};
