#pragma once
namespace lt {
class Engine;
}

/// Registers the evasive-vegetable game's components (its three variants share them) and the shell.
void RegisterVeruzidIzerorado(lt::Engine& engine);
