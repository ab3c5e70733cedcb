/*
 * Runs the carousel as a loop of one-shot timers: each automatic advance reorders the content if
 * needed, picks the next active item, starts a slide and books the next advance. Pointer and drag
 * events cancel or rebook that timer, and a drag's end turns the content position back into an
 * item. All paths share nowCenterNode, the measured item size and the child order, which looping
 * changes and the indicators' refItem links can restore. start must gather the components, sizes
 * and initial position before InitStates uses them.
 */
#include "app/account/ImageSwiper.h"

#include "app/account/TipNode.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

namespace {

// Both the scheduling and the cancelling go through this name, so the two must keep using the same
// string.
const std::string kAutoSwipe = "startAutoSwipe";

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfToEven(double x) {
    const double down = std::floor(x);
    const double frac = x - down;
    if (frac < 0.5) return down;
    if (frac > 0.5) return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

} // namespace

void ImageSwiper::describe(lt::TypeBuilder<ImageSwiper>& t) {
    t.field("swipeDir", &ImageSwiper::swipeDir).field("enbaleAuto", &ImageSwiper::enbaleAuto);
    t.field("enbaleDrag", &ImageSwiper::enbaleDrag).field("ItemNum", &ImageSwiper::ItemNum);
    t.field("swipeDura", &ImageSwiper::swipeDura).field("swipeTime", &ImageSwiper::swipeTime);
    t.field("tipMod", &ImageSwiper::tipMod);
    t.method("SetKeepSwipe", &ImageSwiper::SetKeepSwipe).method("ClickTips", &ImageSwiper::ClickTips);
}

// Null when the scroll view is missing or has no content; callers treat that as nothing to do.
lt::RectTransform* ImageSwiper::Content() const {
    const lt::ScrollRect* s = scrollrect.get();
    return s ? s->content.get() : nullptr;
}

lt::SceneObject* ImageSwiper::ContentObject() const {
    lt::RectTransform* c = Content();
    return c ? c->objectPtr() : nullptr;
}

// Books a single advance; startAutoSwipe books its own successor, which is what keeps the carousel
// going.
void ImageSwiper::ScheduleAutoSwipe() {
    invoke(kAutoSwipe, swipeDura, [this] { startAutoSwipe(); });
}

void ImageSwiper::SetScrollEnabled(bool on) {
    if (lt::ScrollRect* s = scrollrect.get()) s->setEnabled(on);
}

void ImageSwiper::start() {
    // The template enters the list first, so it serves as indicator 0 and InitTips copies it only
    // for the second child onwards. It stays hidden until InitTips gives it an item.
    if (TipNode* mod = tipMod.get()) {
        mod->imageSwiper = lt::Handle<ImageSwiper>(this);
        mod->object().setActive(false);
        tipList.push_back(tipMod);
    }
    scrollrect = lt::Handle<lt::ScrollRect>(getComponent<lt::ScrollRect>());
    scrolltran = lt::Handle<lt::RectTransform>(getComponent<lt::RectTransform>());
    lt::RectTransform* content = Content();
    if (!content) lt::logger().warning("ImageSwiper " + object().path() + ": no scroll view with content; it stays idle");
    hvLayoutGroup = lt::Handle<lt::HorizontalOrVerticalLayoutGroup>(
        content ? content->getComponent<lt::HorizontalOrVerticalLayoutGroup>() : nullptr);
    lt::EventTrigger* trigger = getComponent<lt::EventTrigger>();
    if (!trigger) trigger = object().addComponent<lt::EventTrigger>();
    et = lt::Handle<lt::EventTrigger>(trigger);
    // Without a layout group Space stays 0 and setItemWH measures nothing, so the looping in
    // rePosSwiperNodes stays off.
    if (const auto* layout = hvLayoutGroup.get()) Space = layout->spacing;
    setItemWH();

    // The trigger may outlive this component: its listeners hold a handle, not the pointer.
    lt::Handle<ImageSwiper> self(this);
    // Wraps a member function as a listener that does nothing once the carousel is gone.
    auto forward = [self](void (ImageSwiper::*fn)(lt::PointerEventData&)) {
        return [self, fn](lt::PointerEventData& e) {
            if (ImageSwiper* s = self.get()) (s->*fn)(e);
        };
    };
    AddETEvent(*trigger, lt::EventTriggerType::PointerEnter, forward(&ImageSwiper::OnPointerIn));
    AddETEvent(*trigger, lt::EventTriggerType::PointerExit, forward(&ImageSwiper::OnPointerOut));
    AddETEvent(*trigger, lt::EventTriggerType::BeginDrag, forward(&ImageSwiper::OnBeginDrag));
    AddETEvent(*trigger, lt::EventTriggerType::EndDrag, forward(&ImageSwiper::OnEndDrag));

    // Slides change one axis only and take the other coordinate from initPos, so this has to be
    // stored before InitStates starts the first slide.
    if (content) initPos = lt::Vec3(content->anchoredPosition, content->transform().localPosition().z);
    InitStates();
}

void ImageSwiper::onEnable() {
    if (!enbaleAuto) return;
    // Drops an advance that is still pending, so that enabling again does not leave two timers
    // running.
    cancelInvoke(kAutoSwipe);
    ScheduleAutoSwipe();
}

void ImageSwiper::onDisable() { cancelInvoke(kAutoSwipe); }

void ImageSwiper::InitStates() {
    // The original order has to be back before InitTips, which ties indicator i to child i; tying
    // them to a looped order would make that order the new original.
    initItemsIndex();
    SetScrollEnabled(false);
    cancelInvoke();
    if (enbaleAuto) ScheduleAutoSwipe();
    InitTips();
    // Travelling towards higher positions starts at the first active item, otherwise at the last,
    // so the whole row lies ahead.
    nowCenterNode = lt::Handle<lt::SceneObject>(Ascending() ? GetNextCdAsc() : GetNextCdDesc());
    if (lt::SceneObject* center = nowCenterNode.get()) doMoveToCenterNode(center);
    refreshTipsState();
}

void ImageSwiper::setItemWH() {
    lt::SceneObject* content = ContentObject();
    if (!hvLayoutGroup || !content || content->childCount() == 0) return;
    // One child stands for all: its size sets the step between items, whether or not it is active.
    const lt::Rect r = lt::rectTransformOf(*content->child(0)).rect();
    itemWidth = r.width;
    itemHeight = r.height;
}

void ImageSwiper::InitTips() {
    lt::SceneObject* content = ContentObject();
    if (!content) return;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        // With five children and a template, the list grows from one entry to five by four copies.
        // A later call reuses the existing entries and only renews their items.
        if (i >= tipList.size()) {
            TipNode* mod = tipMod.get();
            if (!mod) break; // no template to copy indicators from
            lt::SceneObject* copy = engine().instantiate(mod->object(), mod->object().parent());
            copy->transform().setLocalScale(lt::Vec3(1));
            copy->transform().setLocalRotation(lt::Quat(1, 0, 0, 0));
            tipList.emplace_back(copy->getComponent<TipNode>());
        }
        TipNode* tip = tipList[i].get();
        if (!tip) continue;
        lt::SceneObject* item = content->child(i);
        tip->refItem = lt::Handle<lt::SceneObject>(item);
        tip->object().setActive(item->activeSelf());
    }
}

void ImageSwiper::refreshTipsState() {
    const lt::SceneObject* center = nowCenterNode.get();
    for (const auto& h : tipList) {
        TipNode* tip = h.get();
        if (!tip) continue;
        lt::SceneObject* item = tip->refItem.get();
        // An indicator whose item is gone or inactive is hidden, and it is also set to unselected.
        tip->object().setActive(item && item->activeSelf());
        if (item && item == center) tip->Selected();
        else tip->Unselected();
    }
}

void ImageSwiper::initItemsIndex() {
    const lt::SceneObject* content = ContentObject();
    for (std::size_t i = 0; i < tipList.size(); ++i) {
        const TipNode* tip = tipList[i].get();
        lt::SceneObject* item = tip ? tip->refItem.get() : nullptr;
        // Ascending order matters: once positions 0 to i-1 are settled, placing item i does not
        // disturb them. Items that are no longer children of the content are left alone.
        if (item && item->parent() == content) item->setSiblingIndex(int(i));
    }
}

void ImageSwiper::startAutoSwipe() {
    cancelInvoke(kAutoSwipe);
    // Looping comes before the sibling index is read, because it changes the indices. Travelling
    // right to left with the current item last, moving the first child to the end gives it a
    // successor again.
    rePosSwiperNodes();
    if (!nowCenterNode) nowCenterNode = lt::Handle<lt::SceneObject>(Ascending() ? GetNextCdAsc() : GetNextCdDesc());
    // The current item may have been moved to another parent, where its sibling index would say
    // nothing about this content.
    if (lt::SceneObject* center = nowCenterNode.get(); center && center->parent() == ContentObject()) {
        // When no active item lies ahead, which happens if the content is too short to loop, the
        // carousel stays on its item but keeps the timer going.
        if (lt::SceneObject* next = getNextNode(center->siblingIndex())) {
            nowCenterNode = lt::Handle<lt::SceneObject>(next);
            doMoveToCenterNode(next);
        }
    }
    if (enbaleAuto) ScheduleAutoSwipe();
}

void ImageSwiper::MoveTopLineToBottom() {
    if (lt::SceneObject* first = GetNextCdAsc()) first->setAsLastSibling();
}

void ImageSwiper::MoveBottomLineToTop() {
    if (lt::SceneObject* last = GetNextCdDesc()) last->setAsFirstSibling();
}

lt::SceneObject* ImageSwiper::GetNextCdAsc() {
    lt::SceneObject* content = ContentObject();
    if (!content) return nullptr;
    for (std::size_t i = 0; i < content->childCount(); ++i)
        if (content->child(i)->activeSelf()) return content->child(i);
    return nullptr;
}

lt::SceneObject* ImageSwiper::GetNextCdDesc() {
    lt::SceneObject* content = ContentObject();
    if (!content) return nullptr;
    for (std::size_t i = content->childCount(); i-- > 0;)
        if (content->child(i)->activeSelf()) return content->child(i);
    return nullptr;
}

// Counts active children only: with child 1 inactive, child 3 has active index 2. Slide targets
// need this number, whereas getNextNode takes the plain sibling index.
int ImageSwiper::getNodeActiveIndex(lt::SceneObject* tran) {
    lt::SceneObject* content = ContentObject();
    if (!content || !tran) return -1;
    int active = 0;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        lt::SceneObject* c = content->child(i);
        if (!c->activeSelf()) continue;
        if (c == tran) return active;
        ++active;
    }
    return -1;
}

lt::SceneObject* ImageSwiper::getActiveChild(lt::SceneObject* parent, int idx) {
    if (!parent || idx < 0) return nullptr;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        lt::SceneObject* c = parent->child(i);
        // The count drops only on active children, since the test short-circuits. For idx 1 and
        // children active, inactive, active, the first lowers it to 0, the second is skipped and
        // the third is returned.
        if (c->activeSelf() && idx-- == 0) return c;
    }
    return nullptr;
}

lt::SceneObject* ImageSwiper::getNextNode(int idx) {
    lt::SceneObject* content = ContentObject();
    if (!content) return nullptr;
    const int count = int(content->childCount());
    if (Ascending()) {
        for (int i = idx + 1; i < count; ++i)
            if (content->child(std::size_t(i))->activeSelf()) return content->child(std::size_t(i));
    } else {
        // Capping idx at count keeps the first lookup inside the content: with 4 children and idx
        // 9 the search starts at position 3.
        for (int i = std::min(idx, count) - 1; i >= 0; --i)
            if (content->child(std::size_t(i))->activeSelf()) return content->child(std::size_t(i));
    }
    return nullptr;
}

void ImageSwiper::doMoveToCenterNode(lt::SceneObject* tran) {
    // The indicators follow nowCenterNode as it stands on entry, so callers assign it before
    // calling.
    refreshTipsState();
    nowCenterNode = lt::Handle<lt::SceneObject>(tran);
    lt::RectTransform* content = Content();
    const lt::RectTransform* view = scrolltran.get();
    const int i = getNodeActiveIndex(tran);
    // A target that is not an active child of the content has index -1, so no slide starts for it.
    if (!content || !view || i < 0 || i >= int(content->object().childCount())) return;
    const lt::Rect v = view->rect();
    const lt::Padding pad = hvLayoutGroup ? hvLayoutGroup->padding : lt::Padding{};
    const float n = float(i + 1);
    // Lines up the far edge of the item's slot with the far edge of the view. For a view and items
    // 300 wide, no spacing or padding, active index 2 gives n = 3 and x = 300 - 900 = -600.
    const lt::Vec2 target = Vertical() ? lt::Vec2(initPos.x, (itemHeight + Space) * n + pad.top - v.height)
                                       : lt::Vec2(v.width - pad.left - (Space + itemWidth) * n, initPos.y);
    lt::TweenManager& tweens = lt::installTweens(engine());
    // A slide still running would go on writing the same position as the new one.
    tweens.kill(content);
    lt::tweenAnchorPos(tweens, *content, target, swipeTime);
}

lt::SceneObject* ImageSwiper::getNowCenterTran() {
    const lt::RectTransform* content = Content();
    const lt::RectTransform* view = scrolltran.get();
    if (!content || !view) return nullptr;
    const lt::Rect v = view->rect();
    const lt::Padding pad = hvLayoutGroup ? hvLayoutGroup->padding : lt::Padding{};
    const lt::Vec2 p = content->anchoredPosition;
    // The inverse of doMoveToCenterNode's target: a is the item's active index plus one.
    const double a = Vertical() ? double(p.y + v.height - pad.top) / double(Space + itemHeight)
                                : double(v.width - p.x - pad.left) / double(Space + itemWidth);
    std::string error;
    lt::SceneObject* found = nullptr;
    // A zero step makes the division infinite or NaN, which must not reach the conversion to int.
    if (!std::isfinite(a)) {
        error = "the item size is 0";
    } else {
        const double n = RoundHalfToEven(std::fabs(a));
        found = n <= double(content->object().childCount()) ? getActiveChild(ContentObject(), int(n) - 1) : nullptr;
        if (!found) error = "no active item at index " + std::to_string(int(n) - 1);
    }
    if (!found) lt::logger().warning(kCenterFailed + error);
    return found;
}

void ImageSwiper::rePosSwiperNodes() {
    // The size may have been 0 at the start, for instance with no children yet, so it is measured
    // again here.
    if (itemWidth == 0 || itemHeight == 0) setItemWH();
    if (itemWidth == 0 || itemHeight == 0) return;
    lt::RectTransform* content = Content();
    const lt::RectTransform* view = scrolltran.get();
    if (!content || !view) return;
    const bool vertical = Vertical();
    const float step = (vertical ? itemHeight : itemWidth) + Space;
    const lt::Rect c = content->rect(), v = view->rect();
    const float contentSize = vertical ? c.height : c.width;
    const float viewSize = vertical ? v.height : v.width;
    // With a view and step of 300 and ItemNum 1, the content must be at least 600 long; below
    // that, moving an item could leave a visible gap.
    if (contentSize < viewSize + float(ItemNum) * step) return;
    // A reference, so the corrections below move the content itself.
    lt::Vec2& p = content->anchoredPosition;
    switch (swipeDir) {
    case SwipeDir::BottomToTop:
        // Reordering and shifting belong together: the first item leaving the front pulls the rest
        // up by one step, and the shift cancels that on screen.
        if (p.y >= step) {
            MoveTopLineToBottom();
            p.y -= step;
        }
        break;
    case SwipeDir::TopToBottom:
        if (p.y <= step) {
            MoveBottomLineToTop();
            p.y += step;
        }
        break;
    case SwipeDir::LeftToRight:
        // Travelling backwards, the last item goes in front while the one before the current is
        // still in reserve. With a step of 300, x = -300 becomes -600 and the same item stays in
        // view.
        if (p.x >= -step) {
            MoveBottomLineToTop();
            p.x -= step;
        }
        break;
    case SwipeDir::RightToLeft:
        // With a step of 300 and order A B C D, x = -300 shows B. After the move the order is B C
        // D A and x = 0, so B is still shown and C is next.
        if (p.x <= -step) {
            MoveTopLineToBottom();
            p.x += step;
        }
        break;
    }
}

void ImageSwiper::AddETEvent(lt::EventTrigger& trigger, lt::EventTriggerType ei,
                             std::function<void(lt::PointerEventData&)> ua) {
    trigger.add(ei, std::move(ua));
}

// Holds the automatic advance back; OnPointerOut or the end of a drag books it again.
void ImageSwiper::OnPointerIn(lt::PointerEventData&) {
    if (enbaleDrag) SetScrollEnabled(true);
    cancelInvoke(kAutoSwipe);
}

void ImageSwiper::OnPointerOut(lt::PointerEventData&) {
    SetScrollEnabled(false);
    if (enbaleAuto) ScheduleAutoSwipe();
}

void ImageSwiper::OnBeginDrag(lt::PointerEventData&) {
    if (enbaleDrag) {
        // Stops a running slide, which would otherwise pull the content against the drag.
        if (lt::RectTransform* content = Content()) lt::installTweens(engine()).kill(content);
        SetScrollEnabled(true);
    }
    cancelInvoke(kAutoSwipe);
}

lt::SceneObject* ImageSwiper::getNearestEndItem() {
    lt::SceneObject* content = ContentObject();
    const lt::RectTransform* view = scrolltran.get();
    if (!content || !view) return nullptr;
    int active = 0;
    for (std::size_t i = 0; i < content->childCount(); ++i) active += content->child(i)->activeSelf() ? 1 : 0;
    if (active == 0) return nullptr;
    const lt::Vec2 p = Content()->anchoredPosition;
    const lt::Rect v = view->rect();
    const lt::Padding pad = hvLayoutGroup ? hvLayoutGroup->padding : lt::Padding{};
    const double a = Vertical() ? double(p.y + v.height - pad.top) / double(Space + itemHeight)
                                : double(v.width - p.x - pad.left) / double(Space + itemWidth);
    // For four items with a step and view of 300, x = 200 gives a = 0.33 and the first item, while
    // x = -1100 gives a = 4.67 and the last.
    return getActiveChild(content, std::isfinite(a) && a >= 1 ? active - 1 : 0);
}

void ImageSwiper::OnEndDrag(lt::PointerEventData&) {
    SetScrollEnabled(false);
    // Dragged past either end there is no item under the centre: snap back to the nearer end item rather
    // than leave the banner blank until the next automatic swipe.
    lt::SceneObject* center = getNowCenterTran();
    if (!center) center = getNearestEndItem();
    if (center) {
        nowCenterNode = lt::Handle<lt::SceneObject>(center);
        doMoveToCenterNode(center);
    }
    if (enbaleDrag) SetScrollEnabled(true);
    if (enbaleAuto) {
        // The wait starts afresh, so the item snapped to stays for a full swipeDura.
        cancelInvoke(kAutoSwipe);
        ScheduleAutoSwipe();
    }
}

void ImageSwiper::SetKeepSwipe() {
    SetScrollEnabled(false);
    if (enbaleAuto) ScheduleAutoSwipe();
}

void ImageSwiper::ClickTips(lt::SceneObject* sender) {
    // Undoes looping first, because the slide target depends on the item's place. If the order is
    // B C D A, C has index 1; restored to A B C D it has index 2, matching its indicator.
    initItemsIndex();
    nowCenterNode = lt::Handle<lt::SceneObject>(sender);
    doMoveToCenterNode(sender);
}
