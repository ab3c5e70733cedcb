#pragma once
// Registers every component type of the application with the engine, so scene documents can name them.
namespace lt {
class Engine;
}

void RegisterAppTypes(lt::Engine& engine);
