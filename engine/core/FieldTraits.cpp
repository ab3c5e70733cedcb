/*
 * Turns JSON values from scene documents into typed field values. Each reader checks the value's
 * shape and returns true with the result stored, or false with a message in `error`. Narrow number
 * types are read through wider ones, while vectors, rectangles and colour arrays share one
 * number-list helper. Object and component references are paths resolved through the FieldContext.
 * The small JSON queries near the end let the templates in FieldTraits.h work with a
 * forward-declared JSON type.
 */
#include "engine/core/FieldTraits.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace lt::fields {

using nlohmann::json;

namespace {
// Fills `n` consecutive floats from an array of exactly `n` numbers, or from an object with x, y,
// z, w members. Elements are stored as they are checked, so [1, 2, "a"] read into three floats
// fails with the first two already written.
bool numbers(const json& j, float* out, std::size_t n, std::string& error) {
    if (j.is_array() && j.size() == n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                error = "expected " + std::to_string(n) + " numbers";
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    static const char* names[] = {"x", "y", "z", "w"};
    // The limit of 4 keeps the index inside `names`. Absent members read as 0, so {"y": 2} gives
    // (0, 2, 0) for three floats; other keys are ignored.
    if (j.is_object() && n <= 4) {
        for (std::size_t i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it != j.end() && !it->is_number()) {
                error = std::string("\"") + names[i] + "\" is not a number";
                return false;
            }
            out[i] = it == j.end() ? 0.f : it->get<float>();
        }
        return true;
    }
    error = "expected an array of " + std::to_string(n) + " numbers";
    return false;
}
// Returns -1 for a character that is not a hex digit, which callers must test because 0 is a valid
// digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool read(const json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) {
        error = "expected true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}

// A string must match a name in the table; anything else goes through the integer reader, so 2 and
// 2.0 are equal, and its error is replaced by one listing the accepted names.
bool readEnum(const json& j, const EnumTable& table, long long& out, std::string& error) {
    if (j.is_string()) {
        const long long* v = table.find(j.get_ref<const std::string&>());
        if (!v) {
            error = "unknown value \"" + j.get<std::string>() + "\" (one of " + table.list() + ")";
            return false;
        }
        out = *v;
        return true;
    }
    if (!read(j, out, error)) {
        error = "expected a value name (one of " + table.list() + ") or its number";
        return false;
    }
    // `out` already holds the number here, even when it is refused. The enumeration FieldTraits
    // passes a local, so the field itself stays unchanged.
    if (!table.nameOf(out)) {
        error = "value " + std::to_string(out) + " is out of range (one of " + table.list() + ")";
        return false;
    }
    return true;
}

bool read(const json& j, long long& out, std::string& error) {
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return true;
    }
    // Whole-valued floats count as integers: 3.0 reads as 3, while 3.5 is refused. The 9e15 bound
    // lies just under 2^53, below which a double holds every integer exactly, and it keeps the
    // cast in range.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::floor(d) == d && std::abs(d) < 9e15) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    error = "expected an integer";
    return false;
}

bool read(const json& j, int& out, std::string& error) {
    // Reading into the wider type first lets 3000000000 be reported as out of range instead of
    // being cut down to a wrong int.
    long long v = 0;
    if (!read(j, v, error)) return false;
    if (v < INT32_MIN || v > INT32_MAX) {
        error = "integer out of range";
        return false;
    }
    out = int(v);
    return true;
}

bool read(const json& j, double& out, std::string& error) {
    if (!j.is_number()) {
        error = "expected a number";
        return false;
    }
    out = j.get<double>();
    return true;
}

bool read(const json& j, float& out, std::string& error) {
    double d = 0;
    if (!read(j, d, error)) return false;
    out = float(d);
    return true;
}

bool read(const json& j, std::string& out, std::string& error) {
    if (!j.is_string()) {
        error = "expected a string";
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// These three rely on the vector's components being adjacent floats in x, y, z, w order, since the
// helper writes through a pointer to `x`.
bool read(const json& j, Vec2& out, std::string& error) { return numbers(j, &out.x, 2, error); }
bool read(const json& j, Vec3& out, std::string& error) { return numbers(j, &out.x, 3, error); }
bool read(const json& j, Vec4& out, std::string& error) { return numbers(j, &out.x, 4, error); }

bool read(const json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so "#RRGGBB" gives an opaque colour.
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            // Seven characters make three passes and nine make four. "#FF8000" gives 255/255 = 1,
            // 128/255 = about 0.502, and 0. A bad digit clears `ok`, so the value computed from -1
            // is never stored.
            for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                const int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
                ok = ok && hi >= 0 && lo >= 0;
                c[i] = float(hi * 16 + lo) / 255.f;
            }
            if (ok) {
                out = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
    }
    // Array components are taken as given, without dividing by 255; three of them leave alpha at
    // 1.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        if (!numbers(j, c, j.size(), error)) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    error = "expected a colour";
    return false;
}

bool read(const json& j, Rect& out, std::string& error) {
    float v[4];
    // The "width" key selects the named form, in which an absent member reads as 0. An array must
    // hold x, y, width and height in that order.
    if (j.is_object() && j.contains("width")) {
        for (auto [k, i] : {std::pair{"x", 0}, {"y", 1}, {"width", 2}, {"height", 3}}) {
            auto it = j.find(k);
            v[i] = (it != j.end() && it->is_number()) ? it->get<float>() : 0.f;
        }
    } else if (!numbers(j, v, 4, error)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Null is a valid "no object" and succeeds, whereas a path that resolves to nothing is an error.
bool readObject(const json& j, FieldContext& ctx, SceneObject*& object, std::string& error) {
    if (j.is_null()) {
        object = nullptr;
        return true;
    }
    if (!j.is_string()) {
        error = "expected an object path";
        return false;
    }
    const std::string path = j.get<std::string>();
    object = ctx.resolveObject(path);
    if (!object) {
        error = "no object at \"" + path + "\"";
        return false;
    }
    return true;
}

// Two filters apply: `accepts` tests the field's own C++ type, and the optional "component" name
// narrows the choice further. The first component passing both, in the object's order, wins, so
// the name is needed to pick a later one of a different type.
bool readComponent(const json& j, FieldContext& ctx, Component*& out, std::string& error,
                   bool (*accepts)(Component*)) {
    out = nullptr;
    if (j.is_null()) return true;
    std::string path, typeName;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        path = j["path"].get<std::string>();
        if (j.contains("component") && j["component"].is_string()) typeName = j["component"].get<std::string>();
    } else {
        error = "expected a component reference";
        return false;
    }
    SceneObject* o = ctx.resolveObject(path);
    if (!o) {
        error = "no object at \"" + path + "\"";
        return false;
    }
    const ComponentType* wanted = typeName.empty() ? nullptr : ctx.registry().find(typeName);
    // A misspelt type name is reported on its own, before the search could blame the object for
    // lacking it.
    if (!typeName.empty() && !wanted) {
        error = "unknown component type \"" + typeName + "\"";
        return false;
    }
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->componentAt(i);
        // A component without type information cannot match a named type, so it is skipped before
        // `isA` is called.
        if (wanted && !(c->type() && c->type()->isA(wanted))) continue;
        if (accepts(c)) {
            out = c;
            return true;
        }
    }
    error = "\"" + path + "\" has no component of the field's type" + (typeName.empty() ? "" : " " + typeName);
    return false;
}

bool readAssetName(const json& j, std::string& name, std::string& error) {
    if (!j.is_string()) {
        error = "expected an asset name";
        return false;
    }
    name = j.get<std::string>();
    return true;
}

bool isArray(const json& j) { return j.is_array(); }
std::size_t arraySize(const json& j) { return j.size(); }
// `i` must be below arraySize(j); the const index operator does no bounds check of its own.
const json& arrayAt(const json& j, std::size_t i) { return j[i]; }
bool isNull(const json& j) { return j.is_null(); }
bool isObject(const json& j) { return j.is_object(); }
// The result points into `j`, so it is usable only while `j` lives unmodified.
const json* member(const json& j, const std::string& key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
std::vector<std::string> keys(const json& j) {
    std::vector<std::string> out;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

} // namespace lt::fields

namespace lt {

bool FieldTraits<Handle<SceneObject>>::read(const nlohmann::json& j, Handle<SceneObject>& out, FieldContext& ctx,
                                            std::string& error) {
    SceneObject* o = nullptr;
    if (!fields::readObject(j, ctx, o, error)) return false;
    // Assigned only after a successful read, so a failed one leaves the old handle in place; null
    // empties it.
    out = Handle<SceneObject>(o);
    return true;
}

void FieldTraits<Handle<SceneObject>>::copy(const Handle<SceneObject>& src, Handle<SceneObject>& dst,
                                            const CloneMap& map) {
    // get() yields nullptr for a destroyed target, so the clone receives an empty handle and the
    // map is never asked about a dead object.
    SceneObject* s = src.get();
    dst = Handle<SceneObject>(s ? map.mapObject(s) : nullptr);
}

} // namespace lt
