/*
 * Answers queries about registered component types and stores new ones. Member lookups walk the
 * base pointers from the type itself upwards, while the registry resolves names and C++ types
 * through two maps that point at the same objects.
 */
#include "engine/core/TypeRegistry.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace lt {

SceneObject* detail::objectOfComponent(Component* c) { return c ? c->objectPtr() : nullptr; }

// The most derived type is searched first, so its field hides a base field of the same name;
// allFields() lists both.
const FieldInfo* ComponentType::findField(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::findMethod(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// Compares addresses, which works because each registration creates a single ComponentType object.
bool ComponentType::isA(const ComponentType* other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

std::vector<const FieldInfo*> ComponentType::allFields() const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

ComponentType& TypeRegistry::insert(std::unique_ptr<ComponentType> t) {
    assert(!byName_.count(t->name) && "TypeRegistry::add(): name registered twice");
    // Taken before the move; the object stays at its heap address, so the map entries remain valid
    // as types_ grows.
    ComponentType& ref = *t;
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(t));
    return ref;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

} // namespace lt
