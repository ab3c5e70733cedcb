#pragma once
// The gif area's component types: the GIF player.
namespace lt {
class Engine;
}

/// Registers the gif area's component types, so scene documents can name them.
void RegisterGifTypes(lt::Engine& engine);
