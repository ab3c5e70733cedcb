#pragma once
// A slot of the compare-size board: the number of the tile in it (0 when empty) and that tile.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

class CompareSizeItem;

class CompareSizeSlot final : public lt::Component {
public:
    int Num = 0;
    lt::Handle<CompareSizeItem> currItem;

    static void describe(lt::TypeBuilder<CompareSizeSlot>&) {}

    bool IsEmpty() const { return !currItem.get(); }
    /// No tile, number 0.
    void ClearItem();
    /// Records `item` (may be none) and `num`; a tile moves under the slot at its centre.
    void SetItem(CompareSizeItem* item, int num);
    CompareSizeItem* GetItem() const { return currItem.get(); }
};
