/*
 * Keeps a slot's tile and number together by passing every change, clearing included, through
 * SetItem().
 */
#include "games/CompareSizes/CompareSizeSlot.h"

#include "games/CompareSizes/CompareSizeItem.h"

void CompareSizeSlot::ClearItem() { SetItem(nullptr, 0); }

void CompareSizeSlot::SetItem(CompareSizeItem* item, int num) {
    currItem = lt::Handle<CompareSizeItem>(item);
    Num = num;
    if (item) item->PlaceIn(object());
}
