#pragma once
namespace lt {
class Engine;
}

/// Registers the matching game's components (and the shell they stand on); its level and score go back
/// to level 1 and 10 points when the course is left.
void RegisterMatchingMaster(lt::Engine& engine);
