#pragma once
// The physics sandbox scenes' behaviour: drawing lines that become bodies, dropping balls, the ring tower
// and its bouncing ball.
namespace lt {

class Engine;

/// Registers the sandbox components (and the 3D drawing types they use) by their type names.
void registerSandboxTypes(Engine& engine);

} // namespace lt
