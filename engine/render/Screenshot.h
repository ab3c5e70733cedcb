#pragma once
// Saving what a renderer's current target shows.
#include "engine/render/Renderer.h"

#include <string>

namespace lt {

/// Reads the current target and writes it as a PNG; false (logged) when nothing could be read or written.
/// Call before present(): the window's back buffer is undefined after a swap.
bool saveScreenshot(Renderer& renderer, const std::string& path);

} // namespace lt
