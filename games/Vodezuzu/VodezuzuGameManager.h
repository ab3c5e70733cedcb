#pragma once
// The drag-to-target game on the common shell: a target animal (VodezuzuPlayer) and an object the child
// drags onto it (VodezuzuMove). Each drop scores one, changes the target's picture and swaps the red and
// blue tints; on the easiest difficulty both jump to new places, on the harder ones the target wanders (and
// on the hardest it is also animated). A countdown ends the game; the best score is kept.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "games/common/GameCountdown.h"

#include <vector>

namespace lt {
class SpriteRenderer;
class Text;
} // namespace lt

class GameShell;
class VodezuzuMove;
class VodezuzuPlayer;

class VodezuzuGameManager final : public lt::Component {
public:
    lt::Handle<GameShell> Shell;
    std::vector<lt::AudioClipPtr> audioClips; ///< success sounds
    std::vector<lt::SpritePtr> SkinList;      ///< target pictures
    std::vector<lt::SpritePtr> Bglist;        ///< background pictures
    lt::Handle<VodezuzuPlayer> vodezuzuPlayer;
    lt::Handle<VodezuzuMove> vodezuzuMove;
    lt::Handle<lt::SpriteRenderer> BGImage;
    lt::Handle<lt::Text> TextGameScore;
    lt::Handle<lt::Text> TextGameTime;
    int Timer = 300; ///< seconds left
    float TopBand = 0; ///< world units at the top of the view kept for the score bar: nothing is placed there

    bool IsMouseInput = false; ///< the move object is being dragged
    bool IsCollision = false;  ///< a drop may still score
    static bool isGame;

    static constexpr const char* kDifficultyKey = "VodezuzuDifficulty";
    static constexpr const char* kBestKey = "VodezuzuBestScore";
    static constexpr const char* kSceneName = "Vodezuzu";

    static void describe(lt::TypeBuilder<VodezuzuGameManager>& t);
    void awake() override;
    void start() override;
    void update() override;

    void OnPlayBtnOnClick();
    void ButtonStartGame(int dif);
    void StartGame(int dif);
    /// Both objects to new places, not too close.
    void RangePosition1();
    /// A place for the target away from the move object (z 0).
    lt::Vec3 RangePosition2();
    void RangeSprite();
    void PlaySound();
    void GameOver();
    void LoadScene(bool mian);

    int Score() const { return _score; }
    /// Half the view in world units (x: half-width, y: half-height).
    lt::Vec2 PointRect() const { return _pointRect; }
    /// Where objects are placed: the view less the top band.
    lt::Rect Field() const;
    /// The two sprites' sizes added: nearer than this on both axes is too close.
    lt::Vec2 Apart() const { return {width, height}; }

private:
    lt::Vec2 targetSize() const;
    lt::Vec2 moveSize() const;

    lt::Vec2 _pointRect{0, 0};
    float width = 0;
    float height = 0;
    GameCountdown _countdown;
    int _score = 0;
    bool _directStart = false;
};
