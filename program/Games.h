#pragma once
// Every training game the program carries. A game is a folder games/<Game>/ (its library is linked here by
// the build) and one line in RegisterGames.
namespace lt {
class Engine;
}

/// Registers every game's components (and the shell they stand on).
void RegisterGames(lt::Engine& engine);
