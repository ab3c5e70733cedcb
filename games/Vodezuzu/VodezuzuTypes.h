#pragma once
namespace lt {
class Engine;
}

/// Registers the drag-to-target game's components (and the shell they stand on).
void RegisterVodezuzu(lt::Engine& engine);
