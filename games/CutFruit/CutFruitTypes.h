#pragma once
namespace lt {
class Engine;
}

/// Registers the cut-fruit game's components and the shell.
void RegisterCutFruit(lt::Engine& engine);
