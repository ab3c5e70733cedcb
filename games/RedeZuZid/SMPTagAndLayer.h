#pragma once
// The tags every object taking part in collisions carries, and the mark of objects a stroke may pass over.
// The layer type puts the object on the engine's layer of the same name ("Wall", "Drawing", ...; the level
// document defines the game's names, "Water" and "Default" are the engine's own), so layer masks, camera
// culling and layer collision rules all see one numbering.
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string>

namespace lt {
class Engine;
class SceneObject;
} // namespace lt

namespace RedeZuZid {

enum class RedeZuZid_TagType { Default = 0, Brick = 1, Dog = 2, Bee = 3, Line = 4, Lava = 5, Water = 6, Spike = 7, Glass = 8 };
LT_ENUM_NAMES(RedeZuZid_TagType, Default, Brick, Dog, Bee, Line, Lava, Water, Spike, Glass)

enum class RedeZuZid_LayerType { Default = 0, game = 1, OnDraw = 2, Drawing = 3, Wall = 4, Water = 5 };
LT_ENUM_NAMES(RedeZuZid_LayerType, Default, game, OnDraw, Drawing, Wall, Water)

class SMPTagAndLayer final : public lt::Component {
public:
    RedeZuZid_TagType tagType = RedeZuZid_TagType::Default;
    RedeZuZid_LayerType layerType = RedeZuZid_LayerType::Default;

    static void describe(lt::TypeBuilder<SMPTagAndLayer>& t) {
        t.field("tagType", &SMPTagAndLayer::tagType).field("layerType", &SMPTagAndLayer::layerType);
    }
    void awake() override;

    /// The engine layer a layer type stands for (by its name), or nothing when the name is not defined.
    static std::optional<int> EngineLayer(const lt::Engine& engine, RedeZuZid_LayerType type);

    /// The tags of an object, or of the nearest ancestor carrying them (a collider may sit on a child).
    static SMPTagAndLayer* Of(lt::SceneObject* object);
    static RedeZuZid_TagType TagOf(lt::SceneObject* object);
};

/// Marks an object a stroke may pass over.
class SMPTarget final : public lt::Component {
public:
    std::string targetTagName;

    static void describe(lt::TypeBuilder<SMPTarget>& t) { t.field("targetTagName", &SMPTarget::targetTagName); }
    void awake() override {
        if (targetTagName.empty()) targetTagName = "Character";
    }
};

} // namespace RedeZuZid
