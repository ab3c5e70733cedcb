/*
 * Turns a JSON scene document into live scene objects in stages, and a failed stage ends the build
 * with one message naming the place. The text is parsed, its layer names are registered, include
 * entries are replaced by the shared documents they name, and detached object trees are built with
 * their components. Component fields are read after the whole tree exists, because they may refer
 * to other objects by path. The finished roots are handed to the engine last, so a failure before
 * that discards the detached trees and restores the layer table.
 */
#include "engine/core/SceneDocument.h"

#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace lt {

using nlohmann::json;

namespace {

/// `o[key]` when it is a string, else `otherwise`: outside documents may hold anything there, and
/// json::value() throws on a field of another type.
std::string stringField(const json& o, const char* key, const std::string& otherwise = {}) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : otherwise;
}


// A component whose fields are still to be read. The pointers are borrowed: `component` belongs to
// the detached tree and `spec` points into the parsed document, so both must stay in place until
// applyFields has run.
struct PendingFields {
    Component* component;
    const ComponentType* type;
    const json* spec;
    std::string objectPath;
};

// What field readers use to turn paths and names into objects, assets and types. Object paths are
// resolved among this document's own roots, not in the scene that will receive them.
class DocumentContext final : public FieldContext {
public:
    DocumentContext(const TypeRegistry& reg, AssetResolver* assets) : registry_(reg), assets_(assets) {}
    std::vector<SceneObject*> roots;

    SceneObject* resolveObject(const std::string& path) override {
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (SceneObject* r : roots) {
            // Roots may share a name. When the rest of the path isn't found under one of them, the
            // search goes on to the next, so "A/Door" finds the Door of a second A if the first
            // has none.
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r;
            if (SceneObject* o = r->find(std::string_view(path).substr(slash + 1))) return o;
        }
        return nullptr;
    }
    AssetResolver* assets() override { return assets_; }
    const TypeRegistry& registry() const override { return registry_; }

private:
    const TypeRegistry& registry_;
    AssetResolver* assets_;
};

// Builds detached objects in two passes: object() creates the trees and queues each component,
// then applyFields() fills in the queued fields. It keeps a reference to the document name, which
// must outlive it.
class Builder {
public:
    Builder(Engine& e, const std::string& doc) : engine_(e), doc_(doc) {}

    // Builds one object and, by recursion, its children. Returns null after recording the reason
    // in `error`; the part already built is then destroyed as the owning pointers go out of scope.
    std::unique_ptr<SceneObject> object(const json& spec, const std::string& parentPath) {
        if (!spec.is_object()) return fail(parentPath, "", "an object must be a JSON object");
        if (!spec.contains("name") || !spec["name"].is_string())
            return fail(parentPath + "/?", "name", "missing or not a string");
        const std::string name = spec["name"].get<std::string>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        auto obj = std::make_unique<SceneObject>(engine_, name);
        std::string err;
        for (auto it = spec.begin(); it != spec.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            // These three are handled outside the loop; a key that matches none of the branches
            // below is an error, so a misspelt property is reported instead of ignored.
            if (key == "name" || key == "components" || key == "children") continue;
            bool ok = true;
            if (key == "active") {
                bool a = true;
                ok = fields::read(v, a, err);
                obj->setActive(a);
            } else if (key == "tag") {
                std::string t;
                ok = fields::read(v, t, err);
                obj->setTag(t);
            } else if (key == "layer") {
                int l = 0;
                ok = readLayer(v, l, err);
                obj->setLayer(l);
            } else if (key == "position") {
                Vec3 p{};
                ok = fields::read(v, p, err);
                obj->transform().setLocalPosition(p);
            } else if (key == "rotation") {
                Vec3 r{};
                ok = fields::read(v, r, err);
                obj->transform().setLocalEulerAngles(r);
            } else if (key == "scale") {
                Vec3 s{1, 1, 1};
                ok = fields::read(v, s, err);
                obj->transform().setLocalScale(s);
            } else {
                ok = false;
                err = "unknown object property";
            }
            // Checked after the setter, which has then run with whatever value was left by the
            // failed read. That doesn't matter, since the object is dropped here.
            if (!ok) return fail(path, key, err);
        }
        if (spec.contains("components")) {
            const json& comps = spec["components"];
            if (!comps.is_array()) return fail(path, "components", "expected an array");
            for (const json& c : comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    return fail(path, "components", "a component needs a \"type\"");
                const std::string typeName = c["type"].get<std::string>();
                const ComponentType* type = engine_.types().find(typeName);
                if (!type) return fail(path, typeName, "unknown component type");
                if (!type->create) return fail(path, typeName, "abstract component type");
                auto made = type->create();
                // "enabled" is applied before the component is attached, while its other fields
                // wait for applyFields.
                if (c.contains("enabled")) {
                    bool en = true;
                    if (!fields::read(c["enabled"], en, err)) return fail(path, typeName + ".enabled", err);
                    made->setEnabled(en);
                }
                Component* raw = obj->attach(std::move(made), type->callbacks, type, false);
                // Stores the address of the JSON entry, not a copy, so the document must not be
                // changed from here on.
                pending_.push_back({raw, type, &c, path});
            }
        }
        if (spec.contains("children")) {
            const json& children = spec["children"];
            if (!children.is_array()) return fail(path, "children", "expected an array");
            for (const json& ch : children) {
                auto child = object(ch, path);
                // The nested call has already recorded the error with the child's own path;
                // calling fail() again would add nothing, as the first message is kept.
                if (!child) return nullptr;
                obj->adoptChild(std::move(child));
            }
        }
        return obj;
    }

    // Second pass, run once every root is built and listed in `ctx`, so a field may refer to an
    // object that comes later in the document. Stops at the first unknown or unreadable field.
    bool applyFields(DocumentContext& ctx) {
        for (const auto& p : pending_) {
            for (auto it = p.spec->begin(); it != p.spec->end(); ++it) {
                const std::string& key = it.key();
                // Both were used up by object(); without this skip they would be looked up as
                // component fields.
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* f = p.type->findField(key);
                if (!f) {
                    fail(p.objectPath, p.type->name + "." + key, "unknown field");
                    return false;
                }
                std::string err;
                if (!f->read(*p.component, it.value(), ctx, err)) {
                    fail(p.objectPath, p.type->name + "." + key, err);
                    return false;
                }
            }
        }
        return true;
    }

    // A layer by name (from the engine's layer table) or by number 0..31.
    bool readLayer(const json& v, int& layer, std::string& err) {
        if (v.is_string()) {
            const std::string name = v.get<std::string>();
            // Names from the document's own "layers" are found too, because buildSceneDocument
            // puts them in the engine's table before objects are built.
            if (auto n = engine_.layers().find(name)) {
                layer = *n;
                return true;
            }
            err = "unknown layer \"" + name + "\"";
            return false;
        }
        if (!fields::read(v, layer, err)) return false;
        if (layer < 0 || layer >= LayerTable::kCount) {
            err = std::to_string(layer) + " is not a layer number (0..31)";
            return false;
        }
        return true;
    }

    // Records the first error and always returns null, so object() can return the call directly.
    // For a bad layer on Child under Root the text reads: document name, then "Root/Child: layer:
    // " and the reason.
    std::unique_ptr<SceneObject> fail(const std::string& path, const std::string& field, const std::string& why) {
        if (error.empty())
            error = doc_ + ": " + (path.empty() ? "(document)" : path) + (field.empty() ? "" : ": " + field) +
                    ": " + why;
        return nullptr;
    }

    std::string error;

private:
    Engine& engine_;
    const std::string& doc_;
    std::vector<PendingFields> pending_;
};

// Counts includes open at the same time: eight may be nested inside one another, and a ninth is
// refused.
constexpr int kMaxIncludeDepth = 8;

// Finds the JSON object at a path such as "Root/Child": "Root" is matched in the top list, then
// "Child" in Root's children. At each level the first object of that name is taken, with no return
// to a later sibling of the same name. The result points into `objects` and lasts only while the
// arrays around it are unchanged.
json* findByPath(json& objects, const std::string& path) {
    json* list = &objects;
    json* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        if (list && list->is_array())
            for (json& o : *list)
                if (o.is_object() && stringField(o, "name") == part) {
                    found = &o;
                    break;
                }
        if (!found) return nullptr;
        if (slash == std::string::npos) return found;
        // An object without children leaves `list` null, so the next part of the path finds
        // nothing and the function returns null.
        list = found->contains("children") ? &(*found)["children"] : nullptr;
        start = slash + 1;
    }
    return found;
}

// Merges a patch into one object of a shared document. Plain properties replace the old value
// whole, while components merge field by field: {"components": {"Lamp": {"range": 3}}} sets range
// on the first Lamp and keeps its other fields. A failure may leave `target` partly changed; the
// caller then abandons the document.
bool applyOverride(json& target, const json& patch, std::string& why) {
    if (!patch.is_object()) {
        why = "an override must be a JSON object";
        return false;
    }
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.key() == "name" || it.key() == "children") {
            why = "an override cannot change \"" + it.key() + "\"";
            return false;
        }
        if (it.key() != "components") {
            target[it.key()] = it.value();
            continue;
        }
        if (!it.value().is_object()) {
            why = "override components must map a type to its fields";
            return false;
        }
        // Indexing inserts a null when the object has no "components", and the next line turns
        // that into an empty array to append to.
        json& comps = target["components"];
        if (!comps.is_array()) comps = json::array();
        for (auto c = it.value().begin(); c != it.value().end(); ++c) {
            if (!c.value().is_object()) {
                why = "override fields of " + c.key() + " must be a JSON object";
                return false;
            }
            // Matched by type name, first one only: a second component of the same type can't be
            // reached by an override.
            json* existing = nullptr;
            for (json& have : comps)
                if (have.is_object() && stringField(have, "type") == c.key()) {
                    existing = &have;
                    break;
                }
            // A type the object lacks is added, so an override can also give an object a new
            // component.
            if (!existing) {
                comps.push_back(json{{"type", c.key()}});
                existing = &comps.back();
            }
            for (auto f = c.value().begin(); f != c.value().end(); ++f) (*existing)[f.key()] = f.value();
        }
    }
    return true;
}

// Rewrites the JSON before any object is created, so the Builder sees plain objects and needs no
// knowledge of includes. The first error is kept and ends the expansion.
class IncludeExpander {
public:
    IncludeExpander(Engine& e, const std::string& doc) : engine_(e), doc_(doc) {}
    std::string error;

    /// Replaces include entries of `objects` (and of every "children" below) by their documents.
    bool expand(json& objects, const std::string& where) {
        if (!objects.is_array()) return true; // the builder reports the wrong shape
        // Collected in a new array because one include can yield several entries or none; they
        // take the include's place and the surrounding order is kept. Entries are moved out as
        // they are handled, so after a failure `objects` is not usable.
        json out = json::array();
        for (json& entry : objects) {
            if (entry.is_object() && entry.contains("include")) {
                json spliced = json::array();
                if (!include(entry, where, spliced)) return false;
                for (json& o : spliced) out.push_back(std::move(o));
                continue;
            }
            if (entry.is_object() && entry.contains("children")) {
                const std::string name = stringField(entry, "name", "?");
                if (!expand(entry["children"], where.empty() ? name : where + "/" + name)) return false;
            }
            out.push_back(std::move(entry));
        }
        objects = std::move(out);
        return true;
    }

private:
    bool fail(const std::string& where, const std::string& why) {
        if (error.empty()) error = doc_ + ": " + (where.empty() ? "(document)" : where) + ": include: " + why;
        return false;
    }

    // Loads one shared document, expands its own includes, then applies "override", "add" and
    // "name" in that order and hands its roots back in `spliced`. Only the shared document's
    // "objects" are used; a "layers" table in it is not read.
    bool include(const json& entry, const std::string& where, json& spliced) {
        if (!entry["include"].is_string()) return fail(where, "the name must be a string");
        const std::string name = entry["include"].get<std::string>();
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "include" && it.key() != "override" && it.key() != "add" && it.key() != "name")
                return fail(where, name + ": unknown property \"" + it.key() + "\"");
        // Looks at the includes still open, not at those already finished, so the same document
        // may be included many times side by side but not from within itself.
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) return fail(where, name + " includes itself");
        if (int(stack_.size()) >= kMaxIncludeDepth) return fail(where, name + ": includes nested too deep");
        const auto* source = engine_.service<SceneIncludes>();
        std::optional<std::string> text = source ? source->load(name) : std::nullopt;
        if (!text) return fail(where, "no shared document " + name);
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // test catches.
        json shared = json::parse(*text, nullptr, false);
        if (shared.is_discarded() || !shared.is_object() || !shared.contains("objects") || !shared["objects"].is_array())
            return fail(where, name + " is not a document with an \"objects\" array");
        stack_.push_back(name);
        // Nested includes are expanded before the paths below are looked up, so an override or add
        // can reach objects that came from a deeper document, under any new name given there.
        const bool ok = expand(shared["objects"], where);
        // Popped before the error check, so the stack matches the open includes on both outcomes.
        // The "add" objects below belong to the including document and are expanded without this
        // name on the stack.
        stack_.pop_back();
        if (!ok) return false;
        json& roots = shared["objects"];
        if (entry.contains("override")) {
            if (!entry["override"].is_object()) return fail(where, name + ": \"override\" must map paths to changes");
            for (auto it = entry["override"].begin(); it != entry["override"].end(); ++it) {
                json* target = findByPath(roots, it.key());
                if (!target) return fail(where, name + ": no object " + it.key() + " to override");
                std::string why;
                if (!applyOverride(*target, it.value(), why)) return fail(where, name + ": " + it.key() + ": " + why);
            }
        }
        if (entry.contains("add")) {
            if (!entry["add"].is_object()) return fail(where, name + ": \"add\" must map paths to objects");
            // Runs after the overrides, so an override path can't name an object added here,
            // though a later add can go beneath one placed by an earlier add.
            for (auto it = entry["add"].begin(); it != entry["add"].end(); ++it) {
                json* target = findByPath(roots, it.key());
                if (!target) return fail(where, name + ": no object " + it.key() + " to add to");
                if (!it.value().is_array()) return fail(where, name + ": add " + it.key() + ": expected an array");
                // `entry` is read-only and expand() rewrites its argument, so it works on a copy.
                json added = it.value();
                if (!expand(added, where)) return false;
                json& children = (*target)["children"];
                if (!children.is_array()) children = json::array();
                for (json& o : added) children.push_back(std::move(o));
            }
        }
        if (entry.contains("name")) {
            // Renamed last: the override and add paths above name the shared document's own objects.
            if (!entry["name"].is_string() || entry["name"].get<std::string>().empty())
                return fail(where, name + ": \"name\" must be a non-empty string");
            // One new name can't serve several roots, and an empty document has nothing to rename.
            if (roots.size() != 1) return fail(where, name + ": \"name\" needs a document with one root");
            roots[0]["name"] = entry["name"];
        }
        spliced = std::move(roots);
        return true;
    }

    Engine& engine_;
    const std::string& doc_;
    // Names of the shared documents being expanded, outermost first; used for both the cycle test
    // and the depth limit.
    std::vector<std::string> stack_;
};

// Accepts parts of letters, digits, "_", "-" and "." separated by single slashes, none starting
// with a dot. "ui/panel.v2" passes; "../panel", "/panel" and "ui//panel" do not. This keeps the
// path that load() forms below its folder by name.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part[0] == '.') return false;
        // The cast is needed because isalnum is undefined for negative values, which bytes above
        // 127 are where char is signed.
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

} // namespace

// A refused name and a file that can't be opened give the same empty result, which the expander
// reports as a missing shared document. The file is read again on every call.
std::optional<std::string> SceneIncludes::load(const std::string& name) const {
    if (!plainName(name)) return std::nullopt;
    std::ifstream in(folder_ / (name + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the stages in a fixed order: layers before objects that use their names, includes before
// building, all objects before any field, and adoption last. On failure `error` is set and the
// scene has received nothing from this document.
DocumentBuild buildSceneDocument(Engine& engine, std::string_view text, const std::string& documentName,
                                 Scene& scene, AssetResolver* assets, SceneObject* parent) {
    DocumentBuild result;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        result.error = documentName + ": not valid JSON";
        return result;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        result.error = documentName + ": (document): expected an object with an \"objects\" array";
        return result;
    }
    // Layer names the document's objects use: checked in full before any is added to the table.
    const LayerTable before = engine.layers();
    if (doc.contains("layers")) {
        const json& layers = doc["layers"];
        if (!layers.is_object()) {
            result.error = documentName + ": (document): layers: expected an object of names and numbers";
            return result;
        }
        // Names are defined on a copy, which shows clashes with existing names and leaves the
        // engine's table alone if a later entry is bad.
        LayerTable trial = engine.layers();
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            std::string err;
            if (!it.value().is_number_integer()) err = "expected a layer number (0..31)";
            else trial.define(it.key(), it.value().get<int>(), &err);
            if (!err.empty()) {
                result.error = documentName + ": (document): layers." + it.key() + ": " + err;
                return result;
            }
        }
        engine.layers() = trial;
    }
    // A document that fails leaves the layer table as it was.
    struct RestoreLayers {
        Engine& engine;
        LayerTable saved;
        bool keep = false;
        // Runs on every way out from here on, exceptions included, so later error returns need no
        // clean-up of their own.
        ~RestoreLayers() {
            if (!keep) engine.layers() = std::move(saved);
        }
    } restore{engine, before};
    IncludeExpander includes(engine, documentName);
    if (!includes.expand(doc["objects"], "")) {
        result.error = includes.error;
        return result;
    }
    Builder builder(engine, documentName);
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const json& spec : doc["objects"]) {
        auto o = builder.object(spec, "");
        if (!o) {
            result.error = builder.error;
            return result; // detached trees are discarded with `roots`; no hook of theirs ever ran
        }
        roots.push_back(std::move(o));
    }
    // The context gets the complete root list before the first field is read; a partial list would
    // make references to later roots fail.
    DocumentContext ctx(engine.types(), assets);
    for (auto& r : roots) ctx.roots.push_back(r.get());
    if (!builder.applyFields(ctx)) {
        result.error = builder.error;
        return result;
    }
    for (auto& r : roots) {
        // The raw pointer is taken before the move, which leaves `r` empty; ownership passes on
        // through adopt().
        result.roots.push_back(r.get());
        engine.adopt(std::move(r), &scene, parent);
    }
    // Set after the last step that can report an error; without it the destructor would take the
    // document's layer names out again.
    restore.keep = true;
    result.ok = true;
    return result;
}

// Three outcomes: nothing when the file can't be opened, so this source has no such scene; false
// with `error` set when the document is bad; true when the scene was built.
std::optional<bool> DocumentSceneSource::build(Engine& engine, const std::string& name, Scene& scene,
                                               std::string& error) {
    const auto file = folder_ / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    auto r = buildSceneDocument(engine, ss.str(), file.filename().string(), scene, assets_.get());
    if (!r.ok) error = r.error;
    return r.ok;
}

} // namespace lt
