/*
 * Turns component classes into run-time records, so that code holding only a name or a Component
 * reference can create components, read their fields from JSON, copy them and call their methods.
 * Registering a class makes a record, looks up the record of its base, and runs the class's
 * describe function, which fills the record through a builder. The builder captures member
 * pointers in closures that take plain Component references and cast them back to the class. The
 * registry owns the finished records, and base links and lookups share raw pointers to them, so a
 * base must be registered before the classes derived from it.
 */
#pragma once
// Component types by name: how to make one, its serialisable fields and its bindable methods. Each
// component class declares these in one place:
//
//   static void describe(lt::TypeBuilder<Button>& t) {
//       t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
//       t.method("Press", &Button::press);
//   }
//
// and the module that owns it registers it: registry.add<Button>("Button") (or add<Derived, Base>).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTraits.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace lt {

class SceneObject;

// Type-erased access to one field. The closures cast with static_cast, unchecked, so the component
// passed in must be of the class that described the field or derive from it.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string&)> read;
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
    /// For object and component references: the object the field refers to now (tools use it).
    std::function<SceneObject*(const Component&)> objectOf;
    /// For enumeration fields: the names of their values (tools use it).
    const EnumTable* enumNames = nullptr;
};

namespace detail {
template <class F>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
// Handles to anything but SceneObject pass their target here, so such a target type must convert
// to Component*.
SceneObject* objectOfComponent(Component* c);
} // namespace detail

enum class ArgKind { None, Bool, Int, Float, String, Object };

// A caller must pass an ArgValue that holds the type named by arg, because call does not convert:
// a Float method needs a float, not an int. For None the value is ignored.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const ArgValue&)> call;
};

struct ComponentType {
    std::string name;
    // std::type_index has no default constructor, so void stands in until TypeRegistry::add sets
    // the real type.
    std::type_index type = typeid(void);
    const ComponentType* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; ///< empty for abstract types
    unsigned callbacks = 0;
    // Only what the class's own describe adds; inherited fields stay in the base's record and are
    // reached through base.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// A field of this type or a base, or nullptr.
    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
    /// This type or one of its bases is `other`.
    bool isA(const ComponentType* other) const;
    /// Every field of the base chain, base first.
    std::vector<const FieldInfo*> allFields() const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    template <class C, class F>
    TypeBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "lt::TypeBuilder::field(): member of an unrelated class");
        t_.fields.push_back(
            {std::move(name),
             [member](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
                 // Reads straight into the member, so no setter runs; a member that must react to
                 // changes belongs in property().
                 return FieldTraits<F>::read(j, static_cast<T&>(c).*member, ctx, err);
             },
             [member](const Component& s, Component& d, const CloneMap& map) {
                 FieldTraits<F>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, map);
             },
             {}});
        if constexpr (std::is_enum_v<F>) t_.fields.back().enumNames = &enumTable<F>();
        // The handle test has to be a compile-time branch, since get() on a plain int or string
        // member would not compile.
        if constexpr (detail::IsHandle<F>::value) {
            t_.fields.back().objectOf = [member](const Component& c) -> SceneObject* {
                auto* target = (static_cast<const T&>(c).*member).get();
                if constexpr (std::is_same_v<F, Handle<SceneObject>>) return target;
                else return detail::objectOfComponent(target);
            };
        }
        return *this;
    }

    /// A field set through a setter (for members that must react to changes).
    template <class V, class C>
    TypeBuilder& property(std::string name, V (C::*getter)() const, void (C::*setter)(V)) {
        using Plain = std::remove_cvref_t<V>;
        // Plain drops const and reference from V, so a getter returning const std::string& still
        // gets a std::string local to read into.
        t_.fields.push_back({std::move(name),
                             [setter](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
                                 Plain v{};
                                 // A failed read returns before the setter is called, leaving the
                                 // component's current value in place.
                                 if (!FieldTraits<Plain>::read(j, v, ctx, err)) return false;
                                 (static_cast<T&>(c).*setter)(v);
                                 return true;
                             },
                             [getter, setter](const Component& s, Component& d, const CloneMap& map) {
                                 // The copy goes through a local so that the target's setter runs,
                                 // and the clone map is applied before the setter sees the value.
                                 Plain v{};
                                 FieldTraits<Plain>::copy((static_cast<const T&>(s).*getter)(), v, map);
                                 (static_cast<T&>(d).*setter)(v);
                             },
                             {}});
        if constexpr (std::is_enum_v<Plain>) t_.fields.back().enumNames = &enumTable<Plain>();
        return *this;
    }

    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)()) {
        t_.methods.push_back({std::move(name), ArgKind::None,
                              [fn](Component& c, const ArgValue&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& method(std::string name, void (C::*fn)(A)) {
        using P = std::remove_cvref_t<A>;
        ArgKind kind;
        // bool must be tested first, because std::is_integral_v<bool> is true and it would
        // otherwise be classed as Int.
        if constexpr (std::is_same_v<P, bool>) kind = ArgKind::Bool;
        else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) kind = ArgKind::Int;
        else if constexpr (std::is_floating_point_v<P>) kind = ArgKind::Float;
        else if constexpr (std::is_same_v<P, std::string>) kind = ArgKind::String;
        else {
            static_assert(std::is_same_v<P, SceneObject*>, "lt::TypeBuilder::method(): unsupported argument type");
            kind = ArgKind::Object;
        }
        // The branches mirror the kind chosen above and must change together with it. Integers and
        // enumerations both travel as int: an argument of 2 reaches an enumeration parameter as
        // static_cast<P>(2).
        t_.methods.push_back({std::move(name), kind, [fn](Component& c, const ArgValue& a) {
                                  T& self = static_cast<T&>(c);
                                  if constexpr (std::is_same_v<P, bool>) (self.*fn)(std::get<bool>(a));
                                  else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>)
                                      (self.*fn)(static_cast<P>(std::get<int>(a)));
                                  else if constexpr (std::is_floating_point_v<P>) (self.*fn)(std::get<float>(a));
                                  else if constexpr (std::is_same_v<P, std::string>)
                                      (self.*fn)(std::get<std::string>(a));
                                  else (self.*fn)(std::get<Handle<SceneObject>>(a).get());
                              }});
        return *this;
    }

private:
    ComponentType& t_;
};

// A describe inherited from a base that takes TypeBuilder<Base>& does not satisfy this, as
// TypeBuilder<T> is an unrelated type. Such a class adds no fields of its own and the base's are
// not recorded twice.
template <class T>
concept DescribedComponent = requires(TypeBuilder<T>& b) { T::describe(b); };

class TypeRegistry {
public:
    /// Registers T under `name`; Base (already registered) contributes its fields and methods.
    template <class T, class Base = void>
    ComponentType& add(std::string name) {
        auto t = std::make_unique<ComponentType>();
        t->name = std::move(name);
        t->type = typeid(T);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            // Looked up once, at this moment; registering Base later does not fill in this
            // pointer.
            t->base = find(typeid(Base));
        }
        // A class without a default constructor also leaves create empty, so test it before
        // calling.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t->create = [] { return std::unique_ptr<Component>(new T()); };
        t->callbacks = detail::callbackMask<T>();
        if constexpr (DescribedComponent<T>) {
            TypeBuilder<T> b(*t);
            T::describe(b);
        }
        return insert(std::move(t));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    /// The registered type of an existing component (its most derived registered class).
    const ComponentType* typeOf(const Component& c) const { return find(typeid(c)); }
    std::vector<const ComponentType*> all() const;

private:
    ComponentType& insert(std::unique_ptr<ComponentType> t);
    // Each record has its own heap allocation, so growth of this vector does not move it and the
    // pointers in both maps and in base stay valid.
    std::vector<std::unique_ptr<ComponentType>> types_;
    // std::less<> allows lookup by std::string_view without building a std::string.
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

} // namespace lt
