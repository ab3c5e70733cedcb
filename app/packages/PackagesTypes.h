#pragma once
// The packages area's component types: the package request object and the package view.
namespace lt {
class Engine;
}

/// Registers the packages area's component types, so scene documents can name them.
void RegisterPackagesTypes(lt::Engine& engine);
