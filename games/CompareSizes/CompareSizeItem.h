#pragma once
// A number tile of the compare-size board, dragged between the free-tile container and the slots. While it
// is dragged it sits on the board's drag layer (drawn over everything) and stops catching pointer rays, so
// the drop finds what lies under it: a slot, a tile in a slot, a free tile or nothing.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventHandlers.h"

#include <memory>

namespace lt {
class AudioSource;
class SceneObject;
class Text;
struct AudioClip;
} // namespace lt

class CompareSizeSlot;

class CompareSizeItem final : public lt::Component,
                              public lt::IBeginDragHandler,
                              public lt::IDragHandler,
                              public lt::IEndDragHandler {
public:
    int Num = 0;
    lt::Handle<lt::Text> NumText;
    lt::Handle<lt::SceneObject> ChoiceGrouop; ///< the free-tile container
    lt::Handle<lt::SceneObject> DragLayer;    ///< where a dragged tile is drawn, over the board
    lt::Handle<lt::AudioSource> audioSource;
    std::shared_ptr<lt::AudioClip> Interaction; ///< the drop sound
    lt::Handle<lt::SceneObject> currParent;
    lt::Handle<CompareSizeSlot> currSlot;

    static void describe(lt::TypeBuilder<CompareSizeItem>& t);

    /// The number, its label and the object's name ("CompareSizeItem_7").
    void SetNum(int num);
    /// Moves the tile under `container` at its centre; the container becomes its currParent.
    void PlaceIn(lt::SceneObject& container);
    bool Dragging() const { return dragging_; }

    void onBeginDrag(lt::PointerEventData& e) override;
    void onDrag(lt::PointerEventData& e) override;
    void onEndDrag(lt::PointerEventData& e) override;

private:
    void catchRays(bool on);
    bool dragging_ = false;
};
