#include "games/RedeZuZid/SMPTagAndLayer.h"

#include "engine/core/SceneObject.h"

namespace RedeZuZid {

void SMPTagAndLayer::awake() {
    if (layerType != RedeZuZid_LayerType::Default) object().setLayer(int(layerType));
}

SMPTagAndLayer* SMPTagAndLayer::Of(lt::SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* t = o->getComponent<SMPTagAndLayer>()) return t;
    return nullptr;
}

RedeZuZid_TagType SMPTagAndLayer::TagOf(lt::SceneObject* o) {
    SMPTagAndLayer* t = Of(o);
    return t ? t->tagType : RedeZuZid_TagType::Default;
}

} // namespace RedeZuZid
