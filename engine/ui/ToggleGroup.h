#pragma once
// Makes its toggles exclusive: at most one on, and with allowSwitchOff false always exactly one (the first
// registered is switched on when none is).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace lt {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    static void describe(TypeBuilder<ToggleGroup>& t);
    void start() override { ensureValidState(); }

    bool anyTogglesOn() const;
    /// Toggles that are on, in registration order.
    std::vector<Toggle*> activeToggles() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    /// Switches every toggle off (only when allowSwitchOff).
    void setAllTogglesOff(bool notify = true);
    /// Turns the first toggle on when none is and one must be; keeps only the first of several on.
    void ensureValidState();

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void notifyToggleOn(Toggle* on, bool notify);
    std::vector<Toggle*> toggles_;
};

} // namespace lt
