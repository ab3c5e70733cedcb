#pragma once
// The history: one row per stored record, newest first; a "no data" picture when there is none.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class SceneObject;
}

class QH_HistoryPanel final : public lt::Component {
public:
    lt::Handle<lt::SceneObject> RowTemplate;
    lt::Handle<lt::SceneObject> Image_NoData;
    lt::Handle<lt::SceneObject> Content;

    static void describe(lt::TypeBuilder<QH_HistoryPanel>& t);
    void onEnable() override;
};
