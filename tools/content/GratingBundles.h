#pragma once
// The grating bundles of the content root: picture N is the bundle file
// "Lumitrek/AssetBundle/Common/Android/N" holding the texture "N.png" and the sprite "N" over it
// (100 pixels per unit, centred pivot; tiles repeat, radial pictures clamp).
#include "tools/content/OutputTree.h"

#include <set>
#include <string>

namespace lt::content {

/// Where grating bundles live below the content root.
inline constexpr const char* kCommonBundleFolder = "Lumitrek/AssetBundle/Common/Android";

/// Draws every picture and adds its bundle to `tree`; false (reason in `error`) for a name the drawing
/// grammar does not know or a bundle that does not build.
bool addGratingBundles(const std::set<std::string>& pictureNames, OutputTree& tree, std::string& error);

} // namespace lt::content
