#pragma once
// The core area's component types: the start-up scene and the persistent controller with its views and the panel stack.
namespace lt {
class Engine;
}

/// Registers the core area's component types, so scene documents can name them.
void RegisterCoreTypes(lt::Engine& engine);
