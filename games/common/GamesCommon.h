#pragma once
// Registration of the game shell: its component types, and its resets joined to leaving a course.
namespace lt {
class Engine;
}

/// Registers GameShell and has InitGlobalConfig run GameResets (once per process, however often called).
void RegisterGamesCommon(lt::Engine& engine);
