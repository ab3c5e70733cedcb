#pragma once
// The application's areas, each set up through its own entry.
namespace lt {
class Engine;
}

/// Registers every area's component types and installs the app's services (caches, packages, networking).
void InstallAppAreas(lt::Engine& engine);
