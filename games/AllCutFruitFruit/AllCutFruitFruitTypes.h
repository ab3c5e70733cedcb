#pragma once
namespace lt {
class Engine;
}

/// Registers the conveyor fruit-cutting game's components and the shell.
void RegisterAllCutFruitFruit(lt::Engine& engine);
