#pragma once
// A banner carousel: a scroll view whose content is a row or column of equally sized items laid out by a
// horizontal or vertical layout group. Every swipeDura seconds it slides (over swipeTime) to the next
// active item; it loops endlessly by moving the item that left the view to the far end of the content and
// shifting the content back by one item, so nothing jumps on screen. While the pointer is over it the
// automatic advance waits and (with enbaleDrag) the scroll view follows drags; a drag snaps to the nearest
// item when it ends. One TipNode indicator per content child shows which item is current.
//
// Only content children whose own active flag is set are items; the others get no visible indicator and
// are skipped by advancing, snapping and active indices.
#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventTrigger.h"

#include <functional>
#include <string>
#include <vector>

namespace lt {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class ScrollRect;
} // namespace lt

class TipNode;

/// Direction of travel; there is no value 0.
enum class SwipeDir { BottomToTop = 1, TopToBottom = 2, LeftToRight = 3, RightToLeft = 4 };
LT_ENUM_NAMES(SwipeDir, BottomToTop, TopToBottom, LeftToRight, RightToLeft)

class ImageSwiper : public lt::Component {
public:
    SwipeDir swipeDir = SwipeDir::RightToLeft;
    bool enbaleAuto = true;
    bool enbaleDrag = true;
    /// Item lines that must fit beyond the view before looping moves items.
    int ItemNum = 1;
    /// Seconds between automatic advances.
    float swipeDura = 5;
    /// Seconds of the slide and of the indicator switches.
    float swipeTime = 0.5f;
    lt::Handle<lt::HorizontalOrVerticalLayoutGroup> hvLayoutGroup;
    /// The current item (a content child).
    lt::Handle<lt::SceneObject> nowCenterNode;
    /// The indicator template; it is also indicator 0.
    lt::Handle<TipNode> tipMod;
    /// One indicator per content child, in child order.
    std::vector<lt::Handle<TipNode>> tipList;
    lt::Handle<lt::EventTrigger> et;
    lt::Handle<lt::ScrollRect> scrollrect;
    lt::Handle<lt::RectTransform> scrolltran;
    float itemWidth = 0;
    float itemHeight = 0;
    float Space = 0;
    /// The content's anchored position (z: its local z) when the carousel started.
    lt::Vec3 initPos{0};

    /// The warning logged when the item nearest a drag's end cannot be found.
    static inline const std::string kCenterFailed = "获取当前对象异常：";

    static void describe(lt::TypeBuilder<ImageSwiper>& t);
    void start() override;
    void onEnable() override;
    void onDisable() override;

    /// Restores the item order, parks the scroll view, restarts the schedule, builds the indicators and
    /// moves to the first item of the direction of travel.
    void InitStates();
    /// Item size := the size of the first content child (with a layout group).
    void setItemWH();
    /// One indicator per content child, copied from the template as needed; shown when its item is active.
    void InitTips();
    /// Indicators shown for active items; the current item's one selected.
    void refreshTipsState();
    /// Moves each indicator's item back to the indicator's position (undoes looping).
    void initItemsIndex();
    /// One automatic advance: loop the content, go to the next item, schedule the next advance.
    void startAutoSwipe();
    /// The first active child goes to the end of the content.
    void MoveTopLineToBottom();
    /// The last active child goes to the front of the content.
    void MoveBottomLineToTop();
    /// The first active content child, or nullptr.
    lt::SceneObject* GetNextCdAsc();
    /// The last active content child, or nullptr.
    lt::SceneObject* GetNextCdDesc();
    /// Index of `tran` among the active content children; -1 when it is not one of them.
    int getNodeActiveIndex(lt::SceneObject* tran);
    /// The active child of `parent` with active index `idx`, or nullptr.
    lt::SceneObject* getActiveChild(lt::SceneObject* parent, int idx);
    /// The active child after (or, travelling backwards, before) child position `idx`; nullptr at the end.
    lt::SceneObject* getNextNode(int idx);
    /// Slides the content so that `tran` is in view, over swipeTime.
    void doMoveToCenterNode(lt::SceneObject* tran);
    /// The active item nearest the content's position (after a drag); nullptr with a warning when none.
    lt::SceneObject* getNowCenterTran();
    /// The first or the last active item, whichever end the content was dragged past.
    lt::SceneObject* getNearestEndItem();
    /// Moves the item that left the view to the far end when the content is long enough.
    void rePosSwiperNodes();
    /// Adds one pointer-event entry calling `ua` to the trigger.
    void AddETEvent(lt::EventTrigger& trigger, lt::EventTriggerType ei, std::function<void(lt::PointerEventData&)> ua);

    void OnPointerIn(lt::PointerEventData& e);
    void OnPointerOut(lt::PointerEventData& e);
    void OnBeginDrag(lt::PointerEventData& e);
    void OnEndDrag(lt::PointerEventData& e);

    /// Parks the scroll view and schedules an advance (for scene bindings).
    void SetKeepSwipe();
    /// Restores the item order and moves to `sender` (an indicator's item).
    void ClickTips(lt::SceneObject* sender);

private:
    bool Vertical() const { return swipeDir == SwipeDir::BottomToTop || swipeDir == SwipeDir::TopToBottom; }
    /// Travelling towards higher child positions.
    bool Ascending() const { return swipeDir == SwipeDir::RightToLeft || swipeDir == SwipeDir::BottomToTop; }
    lt::RectTransform* Content() const;
    lt::SceneObject* ContentObject() const;
    void ScheduleAutoSwipe();
    void SetScrollEnabled(bool on);
};
