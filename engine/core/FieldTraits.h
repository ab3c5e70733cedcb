#pragma once
// How a field of each supported type is read from a scene document and copied into a clone. A field type
// without a FieldTraits specialisation cannot be declared serialisable (a compile error, on purpose).
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace lt {

class SceneObject;
class Component;
class TypeRegistry;
// Asset handles by name only: the asset module defines them (and links this one), so this header must not
// include it.
class Texture;
struct Sprite;
struct AudioClip;
struct TextAsset;
using TexturePtr = std::shared_ptr<Texture>;
using SpritePtr = std::shared_ptr<Sprite>;
using AudioClipPtr = std::shared_ptr<AudioClip>;
using TextAssetPtr = std::shared_ptr<TextAsset>;
struct ComponentType;

/// Finds assets of the package a document belongs to, by name. Null results mean "not found".
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    virtual SpritePtr sprite(const std::string& name) = 0;
    virtual TexturePtr texture(const std::string& name) = 0;
    virtual AudioClipPtr audio(const std::string& name) = 0;
    virtual TextAssetPtr text(const std::string& name) = 0;
};

/// What a field reader may ask of the document being loaded.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// An object by path from the document's roots ("Canvas/Panel/Button"); nullptr when none.
    virtual SceneObject* resolveObject(const std::string& path) = 0;
    /// Asset look-up; may return nullptr when the document has no assets.
    virtual AssetResolver* assets() = 0;
    virtual const TypeRegistry& registry() const = 0;
};

/// Maps originals to their copies while a template object is copied.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    /// The copy of `original` when it is inside the copied tree, else `original` itself.
    virtual SceneObject* mapObject(SceneObject* original) const = 0;
    virtual Component* mapComponent(Component* original) const = 0;
};

namespace fields {
// Readers for the leaf types; each returns false and fills `error` when the value has the wrong shape.
bool read(const nlohmann::json& j, bool& out, std::string& error);
bool read(const nlohmann::json& j, int& out, std::string& error);
bool read(const nlohmann::json& j, long long& out, std::string& error);
bool read(const nlohmann::json& j, float& out, std::string& error);
bool read(const nlohmann::json& j, double& out, std::string& error);
bool read(const nlohmann::json& j, std::string& out, std::string& error);
bool read(const nlohmann::json& j, Vec2& out, std::string& error);
bool read(const nlohmann::json& j, Vec3& out, std::string& error);
bool read(const nlohmann::json& j, Vec4& out, std::string& error);
bool read(const nlohmann::json& j, Color& out, std::string& error);
bool read(const nlohmann::json& j, Rect& out, std::string& error);
/// Object reference: a path string, or null for none. Fills `object` (nullptr for null).
bool readObject(const nlohmann::json& j, FieldContext& ctx, SceneObject*& object, std::string& error);
/// Component reference: a path string (the first component of `wanted` type there), or
/// {"path": P, "component": TypeName}. The result is checked against `wanted` by the caller.
bool readComponent(const nlohmann::json& j, FieldContext& ctx, Component*& out, std::string& error,
                   bool (*accepts)(Component*));
/// Enumeration value: its name ("ScaleWithScreenSize") or its number; either must be one of `table`'s.
bool readEnum(const nlohmann::json& j, const EnumTable& table, long long& out, std::string& error);
bool readAssetName(const nlohmann::json& j, std::string& name, std::string& error);
bool isArray(const nlohmann::json& j);
std::size_t arraySize(const nlohmann::json& j);
const nlohmann::json& arrayAt(const nlohmann::json& j, std::size_t i);
bool isNull(const nlohmann::json& j);
bool isObject(const nlohmann::json& j);
/// The member `key` of an object, or nullptr.
const nlohmann::json* member(const nlohmann::json& j, const std::string& key);
std::vector<std::string> keys(const nlohmann::json& j);
} // namespace fields

template <class F, class Enable = void>
struct FieldTraits; // no general case: unsupported field types do not compile

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_same_v<F, std::string> ||
                                       std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> ||
                                       std::is_same_v<F, Vec4> || std::is_same_v<F, Color> ||
                                       std::is_same_v<F, Rect>>> {
    static bool read(const nlohmann::json& j, F& out, FieldContext&, std::string& error) {
        if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, int> || std::is_same_v<F, float> ||
                      std::is_same_v<F, double> || std::is_same_v<F, long long> ||
                      !std::is_arithmetic_v<F>) {
            return fields::read(j, out, error);
        } else {
            long long v = 0;
            if (!fields::read(j, v, error)) return false;
            out = static_cast<F>(v);
            return true;
        }
    }
    static void copy(const F& src, F& dst, const CloneMap&) { dst = src; }
};

/// Enumerations are written by value name (numbers still read); see EnumNames.h.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(detail::HasEnumNames<E>, "an enumeration field needs LT_ENUM_NAMES after its enumeration");
    static bool read(const nlohmann::json& j, E& out, FieldContext&, std::string& error) {
        long long v = 0;
        if (!fields::readEnum(j, enumTable<E>(), v, error)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static void copy(const E& src, E& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<Handle<SceneObject>> {
    static bool read(const nlohmann::json& j, Handle<SceneObject>& out, FieldContext& ctx, std::string& error);
    static void copy(const Handle<SceneObject>& src, Handle<SceneObject>& dst, const CloneMap& map);
};

template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool read(const nlohmann::json& j, Handle<T>& out, FieldContext& ctx, std::string& error) {
        Component* c = nullptr;
        if (!fields::readComponent(j, ctx, c, error,
                                   [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }))
            return false;
        out = Handle<T>(static_cast<T*>(dynamic_cast<T*>(c)));
        return true;
    }
    static void copy(const Handle<T>& src, Handle<T>& dst, const CloneMap& map) {
        T* s = src.get();
        dst = Handle<T>(s ? dynamic_cast<T*>(map.mapComponent(s)) : nullptr);
    }
};

/// Shared assets, looked up by name in the document's package.
template <class A>
struct AssetFieldTraits {
    static bool read(const nlohmann::json& j, std::shared_ptr<A>& out, FieldContext& ctx, std::string& error) {
        if (fields::isNull(j)) {
            out.reset();
            return true;
        }
        std::string name;
        if (!fields::readAssetName(j, name, error)) return false;
        AssetResolver* assets = ctx.assets();
        if (!assets) {
            error = "no assets to resolve \"" + name + "\"";
            return false;
        }
        if constexpr (std::is_same_v<A, Sprite>) out = assets->sprite(name);
        else if constexpr (std::is_same_v<A, Texture>) out = assets->texture(name);
        else if constexpr (std::is_same_v<A, AudioClip>) out = assets->audio(name);
        else out = assets->text(name);
        if (!out) {
            error = "asset \"" + name + "\" not found";
            return false;
        }
        return true;
    }
    static void copy(const std::shared_ptr<A>& src, std::shared_ptr<A>& dst, const CloneMap&) { dst = src; }
};
template <>
struct FieldTraits<SpritePtr> : AssetFieldTraits<Sprite> {};
template <>
struct FieldTraits<TexturePtr> : AssetFieldTraits<Texture> {};
template <>
struct FieldTraits<AudioClipPtr> : AssetFieldTraits<AudioClip> {};
template <>
struct FieldTraits<TextAssetPtr> : AssetFieldTraits<TextAsset> {};

template <class E>
struct FieldTraits<std::vector<E>> {
    static bool read(const nlohmann::json& j, std::vector<E>& out, FieldContext& ctx, std::string& error) {
        if (!fields::isArray(j)) {
            error = "expected an array";
            return false;
        }
        std::vector<E> result(fields::arraySize(j));
        for (std::size_t i = 0; i < result.size(); ++i) {
            if (!FieldTraits<E>::read(fields::arrayAt(j, i), result[i], ctx, error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
        out = std::move(result);
        return true;
    }
    static void copy(const std::vector<E>& src, std::vector<E>& dst, const CloneMap& map) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<E>::copy(src[i], dst[i], map);
    }
};

/// Plain records (level tables, option lists) used as field values: a struct R declares its members with
/// `static void describeRecord(lt::RecordBuilder<R>& r) { r.field("name", &R::name); ... }`.
template <class R>
class RecordBuilder {
public:
    struct Member {
        std::string name;
        std::function<bool(const nlohmann::json&, R&, FieldContext&, std::string&)> read;
        std::function<void(const R&, R&, const CloneMap&)> copy;
    };
    template <class F>
    RecordBuilder& field(std::string name, F R::*m) {
        members.push_back({std::move(name),
                           [m](const nlohmann::json& j, R& r, FieldContext& ctx, std::string& e) {
                               return FieldTraits<F>::read(j, r.*m, ctx, e);
                           },
                           [m](const R& s, R& d, const CloneMap& map) { FieldTraits<F>::copy(s.*m, d.*m, map); }});
        return *this;
    }
    std::vector<Member> members;
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) { R::describeRecord(b); };

template <DescribedRecord R>
struct FieldTraits<R> {
    static const std::vector<typename RecordBuilder<R>::Member>& members() {
        static const auto list = [] {
            RecordBuilder<R> b;
            R::describeRecord(b);
            return b.members;
        }();
        return list;
    }
    static bool read(const nlohmann::json& j, R& out, FieldContext& ctx, std::string& error) {
        if (!fields::isObject(j)) {
            error = "expected an object";
            return false;
        }
        for (const auto& key : fields::keys(j)) {
            const auto& ms = members();
            auto it = std::find_if(ms.begin(), ms.end(), [&](const auto& m) { return m.name == key; });
            if (it == ms.end()) {
                error = "unknown field \"" + key + "\"";
                return false;
            }
            if (!it->read(*fields::member(j, key), out, ctx, error)) {
                error = key + ": " + error;
                return false;
            }
        }
        return true;
    }
    static void copy(const R& src, R& dst, const CloneMap& map) {
        for (const auto& m : members()) m.copy(src, dst, map);
    }
};

} // namespace lt
