#pragma once
// The engine modules the program runs on, each installed through its one entry.
namespace lt {
class Engine;
}

/// Installs every engine module the app uses; `headless` runs audio without a device.
void InstallEngineModules(lt::Engine& engine, bool headless);
