#pragma once
// The merge-fruit game's screens on the common shell: the skin choice and start, score, coins and the
// countdown in play, the buy-time offer when the time runs out with enough coins, the over panel with the
// best score ("CompoundHistory"), and the coins earned from the score when the scene is left.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "games/common/GameCountdown.h"

namespace lt {
class Dropdown;
class SceneObject;
class Text;
} // namespace lt

class GameShell;

namespace CompoundBigWatermelon {

class FuseComFruitManager;
class FuseComGameManager;

class FuseComUIManager final : public lt::Component {
public:
    lt::Handle<GameShell> Shell; ///< menu, game, settings and over panels
    lt::Handle<lt::SceneObject> BuyPanel;
    lt::Handle<lt::Text> TextGameScore;
    lt::Handle<lt::Text> TextGameCoin;
    lt::Handle<lt::Text> TextGameTime;
    lt::Handle<lt::Dropdown> DropdownSkin;
    int Timer = 180; ///< seconds a game lasts

    static constexpr const char* kCoinKey = "CompoundCoin";
    static constexpr const char* kSkinKey = "CompoundDropdownSkin";
    static constexpr const char* kHistoryKey = "CompoundHistory";

    static void describe(lt::TypeBuilder<FuseComUIManager>& t);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ButtonStartGame();
    void GameInit(int skin);
    void AddScore(int score);
    /// The end: `IsAction` true for the warning line, false for the time running out.
    void GameOver(bool IsAction);
    void BuyCoin();
    /// The offer's other button: the game ends as if the warning line had ended it.
    void ButtonGiveUp();

    bool IsGame() const { return _isGame; }
    int Score() const { return _score; }
    int Coin() const { return _coin; }
    int SecondsLeft() const { return _countdown.Seconds; }

private:
    void showLabels();

    lt::Handle<FuseComFruitManager> _fruitManager;
    lt::Handle<FuseComGameManager> _gameManager;
    GameCountdown _countdown;
    bool _isGame = false;
    bool _started = false;
    int _score = 0;
    int _coin = 0;
};

} // namespace CompoundBigWatermelon
