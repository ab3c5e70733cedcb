#pragma once
// Gives its object's sprite renderer, interface graphic or mesh renderer one of the stimulus colours (GameColors) when it
// wakes: for game objects whose first colour is scene content, before the rules draw colours for them, so
// that tuned glasses colours reach them too. The alpha the scene gave is kept.
#include "engine/core/Engine.h"

#include <string>

class GameColorTint : public lt::Component {
public:
    /// "Red", "Blue" or "Green"; anything else leaves the colour alone (logged).
    std::string Stimulus = "Red";

    void awake() override;

    static void describe(lt::TypeBuilder<GameColorTint>& t);
};
