#pragma once
namespace lt {
class Engine;
}

/// Registers the afterimage special drill's component (and the shell it stands on).
void RegisterAfterimageSpecialTrain(lt::Engine& engine);
