#pragma once
// Scene documents: JSON descriptions of object trees.
//
//   { "objects": [ { "name": "Canvas", "active": true, "tag": "Untagged", "layer": 5,
//                    "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//                    "components": [ { "type": "Button", "enabled": true, "interactable": true,
//                                      "transition": "ColorTint",
//                                      "onClick": [ { "target": "Canvas/Ctr", "component": "HomeView",
//                                                     "method": "BtnPlay", "arg": 2 } ] } ],
//                    "children": [ ... ] } ] }
//
// "layer" is a number 0..31 or a name of the engine's layer table; an optional top-level "layers":
// {"Dog": 9, "Bee": 10} adds names to that table before the objects are read.
//
// Object references are paths from the document's roots ("Canvas/Panel/Button"); asset references are
// names looked up in the document's package. Enumeration fields take the value's name ("ColorTint") or its
// number; a name or number that is not one of the enumeration's values is an error.
//
// Shared parts: an entry { "include": "Common/GamePanels", ... } in an "objects" or "children" array is
// replaced by the roots of the shared document of that name (served by the engine's SceneIncludes
// service), with optional changes applied to the copy before it is built:
//   "override": { "GameCanvas/PanelMain/Title": { "active": false, "position": [0, 1, 0],
//                                                 "components": { "Text": { "text": "..." } } } }
//     object properties replace the shared ones; each component entry merges its fields into the first
//     component of that type on the object (or adds the component when there is none);
//   "add": { "GameCanvas/PanelGame": [ { "name": "Coins", ... } ] }   children appended at that path;
//   "name": "HintCard"   renames the root of a one-root document (a part included several times side by
//                        side), after the override and add paths, which keep the shared names.
// Paths name objects of the shared document from its roots. The spliced objects are part of the including
// document, so references in either are paths from the final roots; shared documents may include others
// (up to 8 deep, no cycles).
//
// Any error (bad JSON, unknown component type or field, a
// field of the wrong type, a reference that does not resolve) fails the whole document with one message
// naming the document, the object path and the field; nothing of it is added to the scene.
#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

struct DocumentBuild {
    bool ok = false;
    std::string error;
    std::vector<SceneObject*> roots;
};

/// Shared documents for includes: "<folder>/<name>.json", names of plain segments joined by "/".
class SceneIncludes {
public:
    explicit SceneIncludes(std::filesystem::path folder) : folder_(std::move(folder)) {}
    /// The text of the shared document, or nothing when the name is not a plain relative name or no such
    /// document exists.
    std::optional<std::string> load(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

/// Builds a document into `scene` (as roots, or under `parent`). Components wake when the scene is
/// loaded (at once when it already is).
DocumentBuild buildSceneDocument(Engine& engine, std::string_view text, const std::string& documentName,
                                 Scene& scene, AssetResolver* assets = nullptr, SceneObject* parent = nullptr);

/// Scenes stored as "<folder>/<SceneName>.json" documents, with an optional asset resolver.
class DocumentSceneSource : public SceneSource {
public:
    explicit DocumentSceneSource(std::filesystem::path folder, std::shared_ptr<AssetResolver> assets = nullptr)
        : folder_(std::move(folder)), assets_(std::move(assets)) {}
    std::optional<bool> build(Engine& engine, const std::string& name, Scene& scene, std::string& error) override;

private:
    std::filesystem::path folder_;
    std::shared_ptr<AssetResolver> assets_;
};

} // namespace lt
