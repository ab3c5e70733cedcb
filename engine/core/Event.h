#pragma once
// Events with two kinds of receivers: bindings stored in scene documents (object, component type, method,
// optional constant argument) and listeners added from code. Invoking calls the bindings first, then the
// listeners, each in the order added.
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace lt {

class SceneObject;

/// A constant or event-supplied argument of a bound method.
using ArgValue = std::variant<std::monostate, bool, int, float, std::string, Handle<SceneObject>>;

struct EventBinding {
    Handle<SceneObject> target;
    std::string component; ///< registered type name of the receiving component on `target`
    std::string method;    ///< bindable method name of that type
    ArgValue argument;     ///< monostate: no constant; the event's own argument (if any) is passed
};

namespace detail {
/// Calls one binding; logs a warning when its target or method is gone.
void invokeBinding(const EventBinding& b, const ArgValue& dynamicArg);
bool readBindings(const nlohmann::json& j, std::vector<EventBinding>& out, FieldContext& ctx, std::string& error);
void copyBindings(const std::vector<EventBinding>& src, std::vector<EventBinding>& dst, const CloneMap& map);
} // namespace detail

class EventBase {
public:
    std::vector<EventBinding>& bindings() { return bindings_; }
    const std::vector<EventBinding>& bindings() const { return bindings_; }
    /// True when some binding calls `component`.`method`.
    bool calls(const std::string& component, const std::string& method) const {
        for (auto& b : bindings_)
            if (b.component == component && b.method == method) return true;
        return false;
    }

protected:
    std::vector<EventBinding> bindings_;
};

template <class... Args>
class Event : public EventBase {
    static_assert(sizeof...(Args) <= 1, "lt::Event carries at most one argument");

public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId addListener(Listener fn) {
        listeners_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void removeListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        ArgValue dyn;
        if constexpr (sizeof...(Args) == 1) dyn = toArg(args...);
        auto bindings = bindings_; // receivers may change this event
        for (const auto& b : bindings) detail::invokeBinding(b, dyn);
        auto listeners = listeners_;
        for (auto& [id, fn] : listeners) fn(args...);
    }

private:
    template <class A>
    static ArgValue toArg(const A& a) {
        if constexpr (std::is_same_v<A, bool>) return a;
        else if constexpr (std::is_integral_v<A>) return int(a);
        else if constexpr (std::is_floating_point_v<A>) return float(a);
        else if constexpr (std::is_convertible_v<A, std::string>) return std::string(a);
        else return std::monostate{};
    }
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
};

template <class... Args>
struct FieldTraits<Event<Args...>> {
    static bool read(const nlohmann::json& j, Event<Args...>& out, FieldContext& ctx, std::string& error) {
        return detail::readBindings(j, out.bindings(), ctx, error);
    }
    static void copy(const Event<Args...>& src, Event<Args...>& dst, const CloneMap& map) {
        detail::copyBindings(src.bindings(), dst.bindings(), map);
    }
};

} // namespace lt
