#pragma once
namespace lt {
class Engine;
}

/// Registers the whack-a-mole game's components (and the shell they stand on).
void RegisterWhackMole(lt::Engine& engine);
