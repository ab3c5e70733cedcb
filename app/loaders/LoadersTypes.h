#pragma once
// The loaders area's component types: the resource loaders that fill widgets from the caches and the network.
namespace lt {
class Engine;
}

/// Registers the loaders area's component types, so scene documents can name them.
void RegisterLoadersTypes(lt::Engine& engine);
