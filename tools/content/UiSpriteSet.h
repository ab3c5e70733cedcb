#pragma once
// The interface sprites of the resource folder: "UI/<name>.png" for each, and "UI/sprites.json" listing
// every sprite as {"<name>": {"file": "<name>.png", "border": [left, bottom, right, top], "ppu": N}}.
#include "tools/content/OutputTree.h"

#include <string>

namespace lt::content {

struct FontFace {
    std::string path;
    int index = 0;
};

/// Draws the set and adds it to `tree` under `folder` ("UI"); false (reason in `error`) when the font
/// does not open or a file cannot be added.
bool addUiSprites(OutputTree& tree, const std::string& folder, const FontFace& boldFont, std::string& error);

} // namespace lt::content
