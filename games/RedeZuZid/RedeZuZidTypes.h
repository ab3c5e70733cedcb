#pragma once
namespace lt {
class Engine;
}

/// Registers the line-drawing game's components (and the shell they stand on).
void RegisterRedeZuZid(lt::Engine& engine);
