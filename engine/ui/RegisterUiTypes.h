#pragma once
// Registers every scene-render and interface component under its document name (once per engine).
namespace lt {
class Engine;
void registerUiTypes(Engine& engine);
} // namespace lt
