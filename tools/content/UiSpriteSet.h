#pragma once
// The interface sprites of the resource folder: "UI/<name>.png" for each, and "UI/sprites.json" listing
// every sprite as {"<name>": {"file": "<name>.png", "border": [left, bottom, right, top], "ppu": N}}.
#include "engine/assets/Image.h"
#include "tools/content/OutputTree.h"

#include <array>
#include <string>
#include <vector>

namespace lt::content {

struct FontFace {
    std::string path;
    int index = 0;
};

class TextRaster;

struct UiSprite {
    std::string name;
    Image image;
    std::array<int, 4> border{0, 0, 0, 0}; // left, bottom, right, top
    int ppu = 100;
};

/// Every interface sprite, in the order of the side file; the splash only when `bold` is given (it needs
/// the font).
std::vector<UiSprite> drawUiSprites(TextRaster* bold);

/// Draws the set and adds it to `tree` under `folder` ("UI"); false (reason in `error`) when the font
/// does not open or a file cannot be added.
bool addUiSprites(OutputTree& tree, const std::string& folder, const FontFace& boldFont, std::string& error);

} // namespace lt::content
