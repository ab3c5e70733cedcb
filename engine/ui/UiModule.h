#pragma once
// The interface module in one call: the component types of the interface and of the scene render pass,
// and the interface system (event system, layout, the screen layer of the render pass).
namespace lt {
class Engine;
class EventSystem;

/// Registers the types and installs the interface system; returns its event system.
EventSystem& installUiModule(Engine& engine);
} // namespace lt
