#pragma once
namespace lt {
class Engine;
}

/// Registers the merge-fruit game's components (and the shell they stand on).
void RegisterFuseCompound(lt::Engine& engine);
