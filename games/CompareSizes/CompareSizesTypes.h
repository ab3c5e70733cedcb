#pragma once
namespace lt {
class Engine;
}

/// Registers the compare-size game's components (and the shell they stand on).
void RegisterCompareSizes(lt::Engine& engine);
