#pragma once
// The compare-size game: a board of distinct number tiles (1..30) in random order and a row of empty
// slots; the tiles are dragged into the slots from largest to smallest against a countdown. A solved board
// scores 2 and the next board follows; every few boards the board gains a tile and the time per board
// shrinks. The game ends when the time runs out; the best score is "CompareSizesScore".
// Panels, settings (the clock and dragging stop while they show), restart and music come from GameShell.
#include "app/core/MonoSingleton.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <vector>

namespace lt {
class AudioSource;
class SceneObject;
class Text;
struct AudioClip;
} // namespace lt

class CompareSizeItem;
class CompareSizeSlot;
class GameShell;

class CompareSizeController final : public MonoSingleton<CompareSizeController> {
public:
    static constexpr const char* kHistoryKey = "CompareSizesScore";

    int WaitTime = 30;     ///< seconds per board
    int WrongTipTime = 8;  ///< seconds left at which the hurry-up sound plays
    int LevelUpTimes = 5;
    int CompareNumMin = 2; ///< tiles on the first board
    int CompareNumMax = 6; ///< most tiles

    float CurrTime = 0;
    int CurrNumCount = 0;
    int CurrLevelTimes = 1;
    int Score = 0;
    bool isPlay = false;
    bool isTip = false;
    std::vector<int> TargetOrder;
    std::vector<lt::Handle<CompareSizeItem>> Items;
    std::vector<lt::Handle<CompareSizeSlot>> Slots;

    lt::Handle<GameShell> Shell;
    lt::Handle<lt::Text> GameScoreText;
    lt::Handle<lt::Text> GameTimeText;
    lt::Handle<lt::SceneObject> PosGroup;
    lt::Handle<lt::SceneObject> ChoiceGroup;
    lt::Handle<lt::SceneObject> ChoiceItem; ///< tile template
    lt::Handle<lt::SceneObject> PosItem;    ///< slot template
    lt::Handle<lt::AudioSource> Audio;
    std::shared_ptr<lt::AudioClip> LargeToSmall, SmallToLarge, GameWinClip, GameOverClip, WrongClip;

    static void describe(lt::TypeBuilder<CompareSizeController>& t);
    void awake() override;
    void start() override;
    void update() override;

    void StartBtnOnClick();
    void InitializeNumbers();
    void GenerateTargetOrder(const std::vector<int>& list);
    void WrongTip();
    void IsWin();
    void Win();
    void ReStartGame();
    void GameOver();
    void SetBtnOnClick(bool isOpen);
    void HomeBtnOnClick(bool isMain);
    void Toggle_Music(bool toggle);

    /// The clock runs and tiles can be dragged: playing, not solved, settings closed, not over.
    bool CanDrag() const;
    bool Over() const { return over_; }

private:
    void begin();
    void showTime();
    void play(const std::shared_ptr<lt::AudioClip>& clip);
    lt::SceneObject* GetContentChild(std::size_t i, lt::SceneObject& content);
    template <class T>
    void GenerateList(lt::SceneObject& content, const std::vector<int>& list, std::vector<lt::Handle<T>>& objList);

    bool over_ = false;
    bool started_ = false;
};
