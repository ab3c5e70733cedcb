/*
 * Forwards a component's calls to its object, the scheduler and Lifecycle. The accessors and the
 * invoke family go through object_ unchecked and so need an attached component; setEnabled,
 * isActiveAndEnabled and typeName also work on a detached one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"

namespace lt {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // With no object, an inactive one or a pending destroy, only the flag changes and no hook
    // runs; cloneShape relies on this when it sets the flag before attaching.
    if (!object_ || !object_->activeInHierarchy() || destroyQueued_) return;
    if (on) Lifecycle::activate(*this);
    else Lifecycle::deactivate(*this, false);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

const std::string& Component::typeName() const {
    static const std::string none;
    return type_ ? type_->name : none;
}

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
    engine().scheduler().invoke(this, name, delay, 0, std::move(fn));
}

void Component::invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    engine().scheduler().invoke(this, name, delay, rate, std::move(fn));
}

void Component::cancelInvoke(const std::string& name) { engine().scheduler().cancelInvoke(this, name); }

bool Component::isInvoking(const std::string& name) const {
    return engine().scheduler().isInvoking(this, name);
}

} // namespace lt
