/*
 * Moves a number tile by pointer and settles where it ends up. onBeginDrag notes the tile's parent
 * and slot and lifts it to the drag layer, onDrag follows the pointer, and onEndDrag places it by
 * what lies under the pointer, swapping or returning tiles as needed. During the drag the old slot
 * still records the tile, so a cancelled drag only has to put it back. Each completed move must
 * leave the slots' records, the tiles' currSlot and the parents agreeing, because the controller
 * judges the board from the slots' numbers.
 */
#include "games/CompareSizes/CompareSizeItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/CompareSizes/CompareSizeController.h"
#include "games/CompareSizes/CompareSizeSlot.h"

void CompareSizeItem::describe(lt::TypeBuilder<CompareSizeItem>& t) {
    t.field("Num", &CompareSizeItem::Num)
        .field("NumText", &CompareSizeItem::NumText)
        .field("ChoiceGrouop", &CompareSizeItem::ChoiceGrouop)
        .field("DragLayer", &CompareSizeItem::DragLayer)
        .field("audioSource", &CompareSizeItem::audioSource)
        .field("Interaction", &CompareSizeItem::Interaction);
}

void CompareSizeItem::SetNum(int num) {
    Num = num;
    if (lt::Text* t = NumText.get()) t->text = std::to_string(num);
    object().setName("CompareSizeItem_" + std::to_string(num));
}

void CompareSizeItem::PlaceIn(lt::SceneObject& container) {
    object().setParent(&container, false);
    if (auto* rt = object().getComponent<lt::RectTransform>()) {
        // A layout group anchors its children at its top-left: centred again for a slot or the drag layer.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
    }
    transform().setLocalPosition({0, 0, 0});
    currParent = lt::Handle<lt::SceneObject>(&container);
}

void CompareSizeItem::catchRays(bool on) {
    if (auto* g = object().getComponent<lt::Graphic>()) g->raycastTarget = on;
}

namespace {

// Without a controller nothing can be dragged.
bool playing() {
    CompareSizeController* c = CompareSizeController::Instance();
    return c && c->CanDrag();
}

} // namespace

void CompareSizeItem::onBeginDrag(lt::PointerEventData&) {
    if (!playing()) return;
    // Set only when the drag is accepted; onDrag and onEndDrag ignore a gesture that began while
    // play was stopped.
    dragging_ = true;
    catchRays(false);
    lt::SceneObject* parent = object().parent();
    currParent = lt::Handle<lt::SceneObject>(parent);
    // Looks at the direct parent only, so a tile from the free container gets an empty currSlot.
    // The drop relies on this to tell the two cases apart.
    currSlot = lt::Handle<CompareSizeSlot>(parent ? parent->getComponent<CompareSizeSlot>() : nullptr);
    // Over everything else, where it is now on the screen. The slot it left keeps its record of it.
    lt::SceneObject* layer = DragLayer.get();
    if (!layer) return;
    // Read before the parent changes: setParent with false keeps the local values, so the tile
    // would otherwise jump on the screen.
    const lt::Vec3 world = transform().position();
    object().setParent(layer, false);
    const lt::Vec3 local = layer->transform().inverseTransformPoint(world);
    if (auto* rt = object().getComponent<lt::RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = {local.x, local.y};
    }
    transform().setLocalPosition({local.x, local.y, 0});
}

void CompareSizeItem::onDrag(lt::PointerEventData& e) {
    if (!dragging_ || !playing()) return;
    lt::SceneObject* parent = object().parent();
    // Screen pixels into the parent's units: the canvas scale factor and any scale of the board.
    const float scale = parent ? parent->transform().lossyScale().x : 1.f;
    // At a scale of 2, a pointer move of 10 pixels shifts the tile by 5 units. A scale of 0 is
    // replaced by 1 to avoid dividing by zero.
    if (auto* rt = object().getComponent<lt::RectTransform>()) rt->anchoredPosition += e.delta / (scale != 0 ? scale : 1.f);
}

void CompareSizeItem::onEndDrag(lt::PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    // Where a refused drop returns to: the parent noted at the start of the drag, or the free
    // container if that is gone.
    lt::SceneObject* home = currParent.get() ? currParent.get() : ChoiceGrouop.get();
    if (!playing()) {
        // The game stopped (settings opened, time out) while the tile was held: it goes back, so the
        // board never loses a tile.
        catchRays(true);
        if (home) PlaceIn(*home);
        return;
    }
    lt::SceneObject* target = e.pointerCurrentRaycast.object;
    CompareSizeSlot* from = currSlot.get();
    lt::SceneObject* free = ChoiceGrouop.get();
    // Does not touch any slot's record, so the caller must already have given the tile's old slot
    // another tile.
    const auto toFree = [&](CompareSizeItem& tile) {
        if (free) tile.PlaceIn(*free);
        tile.currSlot = {};
    };
    if (!target) {
        if (home) PlaceIn(*home);
    } else {
        CompareSizeSlot* slot = target->getComponent<CompareSizeSlot>();
        // The pointer may hit a tile instead of the slot beneath it, so the slot is looked up from
        // that tile's parent. A free tile usually has no slot above it and falls through to the
        // tile case further down.
        if (!slot && target->tag() == "Player" && target->parent())
            slot = target->parent()->getComponentInParent<CompareSizeSlot>();
        if (slot) {
            CompareSizeItem* other = slot->GetItem();
            // other == this when the tile is dropped back on its own slot, whose record was kept.
            // The old slot is cleared only when it is a different one, so a tile never counts in
            // two slots.
            if (!other || other == this) {
                if (from && from != slot) from->ClearItem();
                slot->SetItem(this, Num);
                currSlot = lt::Handle<CompareSizeSlot>(slot);
            } else if (from) {
                // With 7 dragged from slot A onto 12 in slot B, A takes 12 and B takes 7. Neither
                // slot is empty in between, so no clearing is needed.
                from->SetItem(other, other->Num); // the two swap
                other->currSlot = lt::Handle<CompareSizeSlot>(from);
                slot->SetItem(this, Num);
                currSlot = lt::Handle<CompareSizeSlot>(slot);
            } else {
                // The slot records the new tile first, then the displaced one goes back to the
                // free container.
                slot->SetItem(this, Num);
                currSlot = lt::Handle<CompareSizeSlot>(slot);
                toFree(*other);
            }
        } else if (target->tag() == "Player" && target->getComponent<CompareSizeItem>()) {
            CompareSizeItem* other = target->getComponent<CompareSizeItem>();
            // Both tiles are free, so there is nothing to exchange and the dragged one returns.
            if (!from) {
                if (home) PlaceIn(*home);
            } else {
                from->SetItem(other, other->Num); // the free tile takes the dragged tile's place
                other->currSlot = lt::Handle<CompareSizeSlot>(from);
                toFree(*this);
            }
        } else if (home) {
            PlaceIn(*home);
        }
    }
    catchRays(true);
    // The drag layer must not become the tile's home, or a later cancelled drag would leave it
    // there.
    if (lt::SceneObject* p = object().parent(); p && p != DragLayer.get()) currParent = lt::Handle<lt::SceneObject>(p);
    // A drop on nothing sends the tile home and changes no slot, so the board needs no check.
    if (target)
        if (CompareSizeController* c = CompareSizeController::Instance()) c->IsWin();
    if (lt::AudioSource* a = audioSource.get(); a && Interaction) a->playOneShot(Interaction);
}
