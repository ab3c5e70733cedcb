/*
 * Runs a session of the sorting game from the start button to the end of the clock. The start
 * request reaches begin(), which sets the clock and deals the first board; update() counts down
 * while CanDrag() holds, and a tile dropped on something calls IsWin(). A solved board stops play,
 * Win() waits out its sound, and ReStartGame() takes the next size and time from CompareSizeRules.
 * Tile and slot objects are reused between boards, so Items and Slots must stay in step with the
 * containers' children. isPlay drops between boards, whereas over_ is final.
 */
#include "games/CompareSizes/CompareSizeController.h"

#include "engine/assets/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/CompareSizes/CompareSizeItem.h"
#include "games/CompareSizes/CompareSizeRules.h"
#include "games/CompareSizes/CompareSizeSlot.h"
#include "games/common/GameShell.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

void CompareSizeController::describe(lt::TypeBuilder<CompareSizeController>& t) {
    t.field("WaitTime", &CompareSizeController::WaitTime)
        .field("WrongTipTime", &CompareSizeController::WrongTipTime)
        .field("LevelUpTimes", &CompareSizeController::LevelUpTimes)
        .field("CompareNumMin", &CompareSizeController::CompareNumMin)
        .field("CompareNumMax", &CompareSizeController::CompareNumMax)
        .field("Shell", &CompareSizeController::Shell)
        .field("GameScoreText", &CompareSizeController::GameScoreText)
        .field("GameTimeText", &CompareSizeController::GameTimeText)
        .field("PosGroup", &CompareSizeController::PosGroup)
        .field("ChoiceGroup", &CompareSizeController::ChoiceGroup)
        .field("ChoiceItem", &CompareSizeController::ChoiceItem)
        .field("PosItem", &CompareSizeController::PosItem)
        .field("Audio", &CompareSizeController::Audio)
        .field("LargeToSmall", &CompareSizeController::LargeToSmall)
        .field("SmallToLarge", &CompareSizeController::SmallToLarge)
        .field("GameWinClip", &CompareSizeController::GameWinClip)
        .field("GameOverClip", &CompareSizeController::GameOverClip)
        .field("WrongClip", &CompareSizeController::WrongClip);
    t.method("StartBtnOnClick", &CompareSizeController::StartBtnOnClick)
        .method("SetBtnOnClick", &CompareSizeController::SetBtnOnClick)
        .method("HomeBtnOnClick", &CompareSizeController::HomeBtnOnClick)
        .method("Toggle_Music", &CompareSizeController::Toggle_Music);
}

void CompareSizeController::awake() {
    MonoSingleton::awake();
    // A source assigned in the scene wins; otherwise the one on this object is used.
    if (!Audio.get()) Audio = lt::Handle<lt::AudioSource>(object().getComponent<lt::AudioSource>());
    if (GameShell* shell = Shell.get()) {
        shell->HistoryKey = kHistoryKey;
        // The shell's start leads into begin() through this callback, whose int argument is not
        // used here.
        shell->OnStartGame = [this](int) { begin(); };
    }
}

void CompareSizeController::start() { isPlay = false; }

void CompareSizeController::StartBtnOnClick() {
    if (GameShell* shell = Shell.get()) shell->StartGame(shell->Difficulty); // its start calls begin()
    else begin();
}

void CompareSizeController::begin() {
    // started_ is never cleared, so a second start request cannot reset the clock or deal over a
    // running board.
    if (started_) return;
    started_ = true;
    CurrTime = float(WaitTime);
    showTime();
    isPlay = true;
    isTip = false;
    CurrNumCount = CompareSizeRules::BoardSize(CompareNumMin);
    // The first level starts at 1 and later ones at 0: with LevelUpTimes 5 the first level-up
    // comes after 4 solved boards, the following ones after 5 each.
    CurrLevelTimes = 1;
    if (lt::Text* t = GameScoreText.get()) t->text = std::to_string(Score);
    play(LargeToSmall);
    InitializeNumbers();
}

void CompareSizeController::InitializeNumbers() {
    const std::vector<int> list = CompareSizeRules::DrawNumbers(CurrNumCount);
    GenerateTargetOrder(list);
    // Both containers were filled from the same draw, so the target is a reordering of it: 7, 21,
    // 3 gives 21, 7, 3.
    TargetOrder = CompareSizeRules::Descending(list);
}

void CompareSizeController::GenerateTargetOrder(const std::vector<int>& list) {
    // Tiles lying in slots are children of those slots. They must return to the container before
    // GenerateList counts its children, or it would create new tiles beside the old ones.
    if (lt::SceneObject* free = ChoiceGroup.get())
        for (auto& h : Items)
            if (CompareSizeItem* item = h.get()) {
                item->PlaceIn(*free);
                item->currSlot = {};
            }
    // Items is rebuilt from the container, while Slots is kept: fill adds a slot only if it is not
    // listed yet, so the left-to-right order survives.
    Items.clear();
    if (lt::SceneObject* c = ChoiceGroup.get()) GenerateList(*c, list, Items);
    if (lt::SceneObject* c = PosGroup.get()) GenerateList(*c, list, Slots);
}

lt::SceneObject* CompareSizeController::GetContentChild(std::size_t i, lt::SceneObject& content) {
    if (i < content.childCount()) {
        lt::SceneObject* child = content.child(i);
        child->setActive(true); // a child left inactive by a smaller board is used again
        return child;
    }
    // The container's address picks the template: slots for PosGroup, tiles for anything else.
    lt::SceneObject* templ = &content == PosGroup.get() ? PosItem.get() : ChoiceItem.get();
    if (!templ) return nullptr;
    lt::SceneObject* copy = engine().instantiate(*templ, &content);
    copy->setActive(true);
    return copy;
}

template <class T>
void CompareSizeController::GenerateList(lt::SceneObject& content, const std::vector<int>& list,
                                         std::vector<lt::Handle<T>>& objList) {
    // True only for the slot container; the growing path below passes it on as the request to
    // resize.
    const bool slots = std::is_same_v<T, CompareSizeSlot>;
    const auto fill = [&](lt::SceneObject* o, std::size_t i, bool resize) {
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) return;
        if constexpr (std::is_same_v<T, CompareSizeSlot>) {
            // Forgets the last board's tile, which has already been moved back to the free
            // container.
            c->SetItem(nullptr, 0);
            if (resize)
                if (auto* rt = o->getComponent<lt::RectTransform>()) rt->sizeDelta = CompareSizeRules::SlotSize(int(list.size()));
        } else {
            c->SetNum(list[i]);
        }
        if (std::none_of(objList.begin(), objList.end(), [&](const lt::Handle<T>& h) { return h.get() == c; }))
            objList.emplace_back(c);
    };
    // The board grows: existing children are refilled first and only the shortfall is
    // instantiated. With 2 children and 3 numbers, indices 0 and 1 are reused and index 2 is a
    // copy. Slot sizes are set only on this path, for old and new slots alike, so the whole row
    // matches.
    if (content.childCount() < list.size()) {
        for (std::size_t i = 0; i < list.size(); ++i) fill(GetContentChild(i, content), i, slots);
        return;
    }
    // Snapshot: SetItem may move tiles, never children of this container, but stay safe.
    std::vector<lt::SceneObject*> children;
    for (std::size_t i = 0; i < content.childCount(); ++i) children.push_back(content.child(i));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Surplus children are switched off rather than destroyed, ready for a larger board.
        if (i >= list.size()) {
            children[i]->setActive(false);
            continue;
        }
        children[i]->setActive(true);
        fill(children[i], i, false);
    }
    // Deactivated ones no longer belong to the board.
    std::erase_if(objList, [](const lt::Handle<T>& h) { return !h.get() || !h.get()->object().activeSelf(); });
}

bool CompareSizeController::CanDrag() const {
    if (!isPlay || over_) return false;
    const GameShell* shell = Shell.get();
    return !(shell && shell->Paused());
}

void CompareSizeController::showTime() {
    // Rounds to the nearest second, so 7.6 shows as 8 and the label already reads 0 in the last
    // moments before the end. Negative time shows as 0.
    if (lt::Text* t = GameTimeText.get()) t->text = std::to_string(std::lround(std::max(0.f, CurrTime)));
}

void CompareSizeController::update() {
    if (!CanDrag()) return; // settings open, solved board waiting, or over: the clock stands still
    CurrTime -= engine().time().deltaTime;
    showTime();
    // isTip limits the sound to once per board; without it the sound would start again every frame
    // below the threshold.
    if (CurrTime <= float(WrongTipTime) && !isTip) WrongTip();
    if (CurrTime <= 0) GameOver();
}

void CompareSizeController::WrongTip() {
    isTip = true;
    play(WrongClip);
}

void CompareSizeController::IsWin() {
    if (!isPlay || over_) return;
    std::vector<int> nums;
    // A slot that no longer exists counts as 0, which matches no target, so the board cannot pass
    // as solved.
    for (auto& h : Slots) nums.push_back(h.get() ? h.get()->Num : 0);
    if (!CompareSizeRules::Solved(nums, TargetOrder)) return;
    // Cleared before the wait in Win(): the clock and dragging stop, and another IsWin() call
    // returns at once instead of scoring the board twice.
    isPlay = false;
    Win();
}

void CompareSizeController::Win() {
    play(GameWinClip);
    // The next board waits for the length of the win sound, or has no delay when there is no clip.
    const float wait = GameWinClip ? GameWinClip->length : 0.f;
    invoke("Win", wait, [this] {
        if (over_) return;
        Score += CompareSizeRules::kPoints;
        if (lt::Text* t = GameScoreText.get()) t->text = std::to_string(Score);
        ReStartGame();
    });
}

void CompareSizeController::ReStartGame() {
    isPlay = true;
    // WaitTime itself is overwritten with the result, so a shortened time carries over to all
    // later boards.
    CompareSizeRules::Progress p{CurrNumCount, CurrLevelTimes, WaitTime};
    p = CompareSizeRules::NextBoard(p, LevelUpTimes, CompareNumMin, CompareNumMax);
    CurrNumCount = p.numCount;
    CurrLevelTimes = p.levelTimes;
    WaitTime = p.waitTime;
    CurrTime = float(WaitTime);
    showTime();
    isTip = false;
    InitializeNumbers();
}

void CompareSizeController::GameOver() {
    // Once: closing the settings panel after the end, or a late win, cannot end the game again.
    if (over_) return;
    // Set before the shell is called, so anything that asks CanDrag() or Over() from there on sees
    // a finished game.
    over_ = true;
    isPlay = false;
    CurrTime = 0;
    showTime();
    if (GameShell* shell = Shell.get()) shell->ShowOver(Score);
    play(GameOverClip);
}

void CompareSizeController::SetBtnOnClick(bool isOpen) {
    GameShell* shell = Shell.get();
    if (!shell) return;
    if (isOpen) shell->BtnSettings();
    else shell->BtnCloseSettings();
}

void CompareSizeController::HomeBtnOnClick(bool isMain) {
    if (GameShell* shell = Shell.get()) shell->LoadScene(isMain);
}

void CompareSizeController::Toggle_Music(bool toggle) {
    if (GameShell* shell = Shell.get()) shell->Toggle_Music(toggle);
}

void CompareSizeController::play(const std::shared_ptr<lt::AudioClip>& clip) {
    // A missing source or clip just means silence, so callers need not check their clips.
    if (lt::AudioSource* a = Audio.get(); a && clip) a->playOneShot(clip);
}
