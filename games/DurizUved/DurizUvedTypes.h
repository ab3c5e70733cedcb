#pragma once
namespace lt {
class Engine;
}

/// Registers the find-the-twin game's components (and the shell they stand on).
void RegisterDurizUved(lt::Engine& engine);
