/*
 * Places an object on the engine layer named after its layer type when it awakes, and finds the
 * tags that apply to any object by walking up its parents. Layers are matched by name, so the
 * enum's numbers need not equal the engine's.
 */
#include "games/RedeZuZid/SMPTagAndLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace RedeZuZid {

std::optional<int> SMPTagAndLayer::EngineLayer(const lt::Engine& engine, RedeZuZid_LayerType type) {
    const std::string* name = lt::enumTable<RedeZuZid_LayerType>().nameOf(static_cast<long long>(type));
    return name ? engine.layers().find(*name) : std::nullopt;
}

void SMPTagAndLayer::awake() {
    // Default means leaving the layer as it is, not moving the object to a layer of that name.
    if (layerType == RedeZuZid_LayerType::Default) return;
    if (const std::optional<int> n = EngineLayer(engine(), layerType)) {
        object().setLayer(*n);
        return;
    }
    // The level document names the game's layers; without them the object stays on its own layer.
    const std::string* name = lt::enumTable<RedeZuZid_LayerType>().nameOf(static_cast<long long>(layerType));
    lt::logger().error("SMPTagAndLayer: no engine layer named \"" + (name ? *name : std::string("?")) + "\" for " +
                       object().name());
}

// The object itself is tried first, so its own tags win over a parent's.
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
