#pragma once
// The training area's component types: the grating player, the grating settings screen, the module and course screens and the in-course overlay.
namespace lt {
class Engine;
}

/// Registers the training area's component types, so scene documents can name them.
void RegisterTrainingTypes(lt::Engine& engine);
