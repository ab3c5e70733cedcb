#pragma once
// Registration of the hyperopia drill's scene components.
namespace lt {
class Engine;
}

void RegisterHyperopiaTypes(lt::Engine& engine);
