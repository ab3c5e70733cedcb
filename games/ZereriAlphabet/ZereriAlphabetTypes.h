#pragma once
namespace lt {
class Engine;
}

/// Registers the letter game's components (and the shell they stand on); its flags go back when the
/// course is left.
void RegisterZereriAlphabet(lt::Engine& engine);
