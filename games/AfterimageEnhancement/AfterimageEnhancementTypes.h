#pragma once
namespace lt {
class Engine;
}

/// Registers the afterimage drill's component (and the shell it stands on).
void RegisterAfterimageEnhancement(lt::Engine& engine);
