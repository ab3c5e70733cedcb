/*
 * Drives a drop-down whose open list is built anew by show() and destroyed by hide(). The blocker
 * and the list are created under the outermost active canvas, not under the dropdown, and are
 * tracked by blocker_ and list_; list_ alone decides isExpanded(). A click on a row closes the
 * list and then hands the row's index to setValue(), while a click on the blocker only closes it.
 * setValue() relies on setValueWithoutNotify() to clamp the index and refresh the caption.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Clipper.h"

#include <algorithm>

namespace lt {
namespace {

// One row of an open list, and the full-canvas catcher behind it.
class DropdownItem final : public Component, public IPointerClickHandler {
public:
    Handle<Dropdown> owner;
    int index = 0;
    void onPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.get()) {
            // Closing first means an onValueChanged listener already sees isExpanded() as false.
            d->hide();
            d->setValue(index);
        }
    }
};

class DropdownBlocker final : public Component, public IPointerClickHandler {
public:
    Handle<Dropdown> owner;
    void onPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.get()) d->hide();
    }
};

// Walks to the top of the tree without stopping at the first match, so the last canvas found, the
// outermost active one, wins. Null when there is none.
Canvas* rootCanvasOf(SceneObject& o) {
    Canvas* root = nullptr;
    for (SceneObject* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

} // namespace

void Dropdown::describe(TypeBuilder<Dropdown>& t) {
    t.field("captionText", &Dropdown::captionText).field("captionImage", &Dropdown::captionImage);
    t.field("options", &Dropdown::options).field("itemHeight", &Dropdown::itemHeight);
    t.field("maxVisibleItems", &Dropdown::maxVisibleItems).field("listColor", &Dropdown::listColor);
    t.field("itemColor", &Dropdown::itemColor).field("selectedItemColor", &Dropdown::selectedItemColor);
    t.field("itemTextColor", &Dropdown::itemTextColor);
    t.property("value", &Dropdown::getValue, &Dropdown::setValueWithoutNotify);
    t.field("onValueChanged", &Dropdown::onValueChanged);
    t.method("Show", &Dropdown::show).method("Hide", &Dropdown::hide);
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // The list and blocker live under the root canvas, so disabling this object does not take them
    // along; they must be closed here.
    hide();
}

void Dropdown::setValueWithoutNotify(int v) {
    // With 3 options, 7 becomes 2 and -1 becomes 0. The empty case is separate because std::clamp
    // needs an upper bound no lower than its lower one.
    value_ = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    refreshShownValue();
}

void Dropdown::setValue(int v) {
    const int before = value_;
    setValueWithoutNotify(v);
    // Compares the clamped value: with 3 options and 2 chosen, setValue(9) ends at 2 again and
    // fires nothing.
    if (value_ != before) onValueChanged.invoke(value_);
}

void Dropdown::refreshShownValue() {
    // No valid option gives null, which blanks the caption text and disables the caption image
    // below.
    const DropdownOption* o = value_ >= 0 && value_ < int(options.size()) ? &options[std::size_t(value_)] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : std::string{};
    if (UiImage* i = captionImage.get()) {
        i->sprite = o ? o->image : nullptr;
        i->setEnabled(i->sprite != nullptr);
    }
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const auto& s : texts) options.push_back({s, nullptr});
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (isExpanded()) hide();
    else show();
}

void Dropdown::hide() {
    if (SceneObject* l = list_.get()) engine().destroy(l);
    if (SceneObject* b = blocker_.get()) engine().destroy(b);
    list_.reset();
    blocker_.reset();
}

void Dropdown::show() {
    // The rows are built from the options as they stand now; later edits to options do not reach a
    // list that is already open.
    if (isExpanded() || options.empty() || !rectTransform()) return;
    Canvas* canvas = rootCanvasOf(object());
    if (!canvas) return;
    SceneObject& root = canvas->object();
    const Rect canvasRect = canvas->rectTransform()->laidOutRect();
    Engine& e = engine();

    // Catches clicks outside the list.
    SceneObject* blocker = e.createObject("Blocker", &root);
    rectTransformOf(*blocker).stretchToParent();
    blocker->addComponent<UiImage>()->color = Color::clear();
    blocker->addComponent<DropdownBlocker>()->owner = Handle<Dropdown>(this);
    blocker_ = Handle<SceneObject>(blocker);

    // Our rectangle in the canvas's space.
    const auto corners = rectTransform()->worldCorners();
    // Corners 0 and 2 serve as bottom-left and top-right. Converting them to the root's local
    // space gives width in the same units as itemHeight and canvasRect.
    const Vec3 bl = root.transform().inverseTransformPoint(corners[0]);
    const Vec3 tr = root.transform().inverseTransformPoint(corners[2]);
    const float width = tr.x - bl.x;
    // 10 options with maxVisibleItems 6 show 6 rows, 600 units high at itemHeight 100. The inner
    // max keeps the clamp's bounds in order when maxVisibleItems is zero or negative.
    const int shown = std::clamp(int(options.size()), 1, std::max(1, maxVisibleItems));
    const float height = float(shown) * itemHeight;
    // Below us, or above when there is no room below.
    const bool below = bl.y - height >= canvasRect.y;
    SceneObject* list = e.createObject("Dropdown List", &root);
    RectTransform& lrt = rectTransformOf(*list);
    lrt.anchorMin = lrt.anchorMax = {0.5f, 0.5f};
    // The pivot is the list's top-left corner when opening down and its bottom-left when opening
    // up, so the list grows away from the dropdown's edge.
    lrt.pivot = {0, below ? 1.f : 0.f};
    lrt.sizeDelta = {width, height};
    // The anchors sit at the canvas centre, so the position is an offset from it: with
    // canvasRect.x = -540, width 1080 and bl.x = -200, x is -200.
    lrt.anchoredPosition = {bl.x - (canvasRect.x + canvasRect.width * 0.5f),
                            (below ? bl.y : tr.y) - (canvasRect.y + canvasRect.height * 0.5f)};
    list->addComponent<UiImage>()->color = listColor;
    list->addComponent<RectMask2D>();
    auto* scroll = list->addComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = MovementType::Clamped;

    SceneObject* content = e.createObject("Content", list);
    RectTransform& crt = rectTransformOf(*content);
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    // Tall enough for all the options, not just the shown ones; the part beyond the list's
    // rectangle is what scrolls.
    crt.sizeDelta = {0, float(options.size()) * itemHeight};
    crt.anchoredPosition = {0, 0};
    auto* column = content->addComponent<VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    scroll->content = Handle<RectTransform>(&crt);

    const float fontSize = captionText ? captionText->fontSize : 44.f;
    for (std::size_t i = 0; i < options.size(); ++i) {
        SceneObject* item = e.createObject("Item " + std::to_string(i) + ": " + options[i].text, content);
        RectTransform& irt = rectTransformOf(*item);
        irt.sizeDelta = {width, itemHeight};
        item->addComponent<UiImage>()->color = int(i) == value_ ? selectedItemColor : itemColor;
        auto* di = item->addComponent<DropdownItem>();
        di->owner = Handle<Dropdown>(this);
        di->index = int(i);
        SceneObject* label = e.createObject("Item Label", item);
        RectTransform& trt = rectTransformOf(*label);
        trt.stretchToParent();
        trt.setOffsetMin({24, 0});
        trt.setOffsetMax({-24, 0});
        auto* t = label->addComponent<Text>();
        t->text = options[i].text;
        t->fontSize = fontSize;
        t->color = itemTextColor;
        t->alignment = TextAnchor::MiddleLeft;
        t->raycastTarget = false;
    }
    list_ = Handle<SceneObject>(list);
    // Scroll so the chosen option is in view.
    if (int(options.size()) > shown) {
        // room is the furthest scroll in rows. With 10 options, 6 shown and itemHeight 100, room
        // is 4: value 2 scrolls 200 units, value 8 stops at 400 so no gap opens under the last
        // row.
        const float room = float(int(options.size()) - shown);
        crt.anchoredPosition.y = std::min(float(value_), room) * itemHeight;
    }
}

} // namespace lt
