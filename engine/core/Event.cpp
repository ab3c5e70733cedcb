/*
 * Scene-document bindings are read from JSON, copied when an object tree is cloned, and called
 * when an event fires. Reading resolves each target path to a handle and checks component, method
 * and constant argument, so a bad entry is reported at load. The binding keeps component and
 * method as names, and each call looks them up again in the engine's type registry. An empty
 * (monostate) argument links the steps: reading leaves it when the document gives no constant, and
 * calling then passes the event's own argument.
 */
#include "engine/core/Event.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace lt::detail {

namespace {
// Compares the stored alternative exactly, with no numeric conversion: an int value does not match
// Float. A method without a parameter accepts whatever is held.
bool argMatches(ArgKind kind, const ArgValue& v) {
    switch (kind) {
    case ArgKind::None: return true;
    case ArgKind::Bool: return std::holds_alternative<bool>(v);
    case ArgKind::Int: return std::holds_alternative<int>(v);
    case ArgKind::Float: return std::holds_alternative<float>(v);
    case ArgKind::String: return std::holds_alternative<std::string>(v);
    case ArgKind::Object: return std::holds_alternative<Handle<SceneObject>>(v);
    }
    return false;
}
} // namespace

void invokeBinding(const EventBinding& b, const ArgValue& dynamicArg) {
    SceneObject* target = b.target.get();
    if (!target) return; // the receiver was destroyed: the call is dropped, as for any destroyed object
    const ComponentType* type = target->engine().types().find(b.component);
    if (!type) {
        logger().warning("Event target type \"" + b.component + "\" is not registered");
        return;
    }
    const MethodInfo* m = type->findMethod(b.method);
    if (!m) {
        logger().warning("Event target method \"" + b.component + "." + b.method + "\" does not exist");
        return;
    }
    // The first live component whose type is or derives from the named one receives the call. If
    // none is left, the call is dropped without a warning.
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->componentAt(i);
        if (!c->alive() || !c->type() || !c->type()->isA(type)) continue;
        const ArgValue& arg = std::holds_alternative<std::monostate>(b.argument) ? dynamicArg : b.argument;
        // With no constant, an Event<int> fired with 3 at a Float method holds an int, fails the
        // match and calls with 0.f, not 3.f.
        if (m->arg != ArgKind::None && !argMatches(m->arg, arg)) {
            // An event without a matching argument calls with the type's default value.
            ArgValue def;
            switch (m->arg) {
            case ArgKind::Bool: def = false; break;
            case ArgKind::Int: def = 0; break;
            case ArgKind::Float: def = 0.f; break;
            case ArgKind::String: def = std::string(); break;
            case ArgKind::Object: def = Handle<SceneObject>(); break;
            case ArgKind::None: break;
            }
            m->call(*c, def);
        } else {
            m->call(*c, arg);
        }
        return;
    }
}

// All or nothing: `out` is replaced only after every entry passed, so a failure leaves its old
// bindings intact. An empty array succeeds and clears them. Target objects and their components
// must already exist.
bool readBindings(const nlohmann::json& j, std::vector<EventBinding>& out, FieldContext& ctx, std::string& error) {
    if (!j.is_array()) {
        error = "expected an array of bindings";
        return false;
    }
    std::vector<EventBinding> result;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        const std::string where = "[" + std::to_string(i) + "]";
        // The order matters: indexing a const JSON object with a missing key is undefined, so
        // `contains` has to run before the string checks.
        if (!e.is_object() || !e.contains("target") || !e.contains("component") || !e.contains("method") ||
            !e["target"].is_string() || !e["component"].is_string() || !e["method"].is_string()) {
            error = where + ": a binding needs \"target\", \"component\" and \"method\"";
            return false;
        }
        EventBinding b;
        const std::string path = e["target"].get<std::string>();
        SceneObject* target = ctx.resolveObject(path);
        if (!target) {
            error = where + ": no object at \"" + path + "\"";
            return false;
        }
        b.target = Handle<SceneObject>(target);
        b.component = e["component"].get<std::string>();
        b.method = e["method"].get<std::string>();
        const ComponentType* type = ctx.registry().find(b.component);
        if (!type) {
            error = where + ": unknown component type \"" + b.component + "\"";
            return false;
        }
        const MethodInfo* m = type->findMethod(b.method);
        if (!m) {
            error = where + ": " + b.component + " has no method \"" + b.method + "\"";
            return false;
        }
        bool hasComponent = false;
        for (std::size_t k = 0; k < target->componentCount(); ++k)
            hasComponent = hasComponent || (target->componentAt(k)->type() && target->componentAt(k)->type()->isA(type));
        if (!hasComponent) {
            error = where + ": \"" + path + "\" has no " + b.component;
            return false;
        }
        if (e.contains("arg") && !e["arg"].is_null()) {
            const auto& a = e["arg"];
            switch (m->arg) {
            case ArgKind::Bool:
                if (a.is_boolean()) b.argument = a.get<bool>();
                break;
            case ArgKind::Int:
                // Integers are strict and floats lenient: 2.0 is refused for an Int method, while
                // 2 is accepted for a Float one and stored as 2.f.
                if (a.is_number_integer()) b.argument = a.get<int>();
                break;
            case ArgKind::Float:
                if (a.is_number()) b.argument = a.get<float>();
                break;
            case ArgKind::String:
                if (a.is_string()) b.argument = a.get<std::string>();
                break;
            case ArgKind::Object:
                if (a.is_string())
                    if (SceneObject* o = ctx.resolveObject(a.get<std::string>())) b.argument = Handle<SceneObject>(o);
                break;
            case ArgKind::None: break;
            }
            // Still empty means nothing fitted: a wrong JSON type, an object path that did not
            // resolve, or a constant given to a method that takes none.
            if (std::holds_alternative<std::monostate>(b.argument)) {
                error = where + ": argument does not fit " + b.component + "." + b.method;
                return false;
            }
        }
        result.push_back(std::move(b));
    }
    out = std::move(result);
    return true;
}

// `dst` is cleared before `src` is read, so the two must be different vectors.
void copyBindings(const std::vector<EventBinding>& src, std::vector<EventBinding>& dst, const CloneMap& map) {
    dst.clear();
    for (const auto& b : src) {
        EventBinding c = b;
        // Only live handles are remapped; one whose object is gone is carried over unchanged by
        // the copy above.
        if (SceneObject* t = b.target.get()) c.target = Handle<SceneObject>(map.mapObject(t));
        if (auto* h = std::get_if<Handle<SceneObject>>(&b.argument))
            if (SceneObject* o = h->get()) c.argument = Handle<SceneObject>(map.mapObject(o));
        dst.push_back(std::move(c));
    }
}

} // namespace lt::detail
