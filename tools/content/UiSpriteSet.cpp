/*
 * Draws the interface sprites in a fixed order and adds them to the output tree as PNG files, with
 * a JSON index of their borders and scale. drawUiSprites makes the images and pairs each with its
 * stretch border; addUiSprites opens the font, calls it, then encodes and adds every result. The
 * index goes in last, after all images were accepted.
 */
#include "tools/content/UiSpriteSet.h"

#include "engine/assets/Image.h"
#include "tools/content/draw/Palette.h"
#include "tools/content/draw/ScreenPictures.h"
#include "tools/content/draw/TextRaster.h"
#include "tools/content/draw/UiPictures.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace lt::content {

namespace {

std::array<int, 4> even(int inset) { return {inset, inset, inset, inset}; }

} // namespace

std::vector<UiSprite> drawUiSprites(TextRaster* bold) {
    using namespace palette;

    // Nine-slice insets cover the rounded corners (and the lip or the shadow margin) with a few pixels
    // to spare, so the stretched middle is flat.
    const std::array<int, 4> buttonBorder{kButtonRadius + 4, kButtonRadius + kButtonLip + 4, kButtonRadius + 4,
                                          kButtonRadius + 4};
    // The panel's margin lies outside its rounded corner, so the inset has to span both before the
    // flat middle begins.
    const int panelInset = kPanelMargin + kPanelRadius + 8;
    std::vector<UiSprite> sprites;
    const std::array<std::pair<const char*, Color>, 8> buttons = {{
        {"btn_orange", kOrange},
        {"btn_orange_pressed", kOrangePressed},
        {"btn_blue", kSkyBlue},
        {"btn_green", kLeafGreen},
        {"btn_lilac", kLilac},
        {"btn_yellow", kSunYellow},
        {"btn_red", kAccentRed},
        {"btn_white", kWhite},
    }};
    for (const auto& [name, colour] : buttons) sprites.push_back({name, drawButton(colour), buttonBorder});
    sprites.push_back({"panel", drawPanel(), even(panelInset)});
    sprites.push_back({"input_field", drawInputField(), even(kFieldRadius + 8)});
    const std::array<std::pair<const char*, IconGlyph>, 5> icons = {{
        {"icon_back", IconGlyph::Back},
        {"icon_close", IconGlyph::Close},
        {"icon_music_on", IconGlyph::MusicOn},
        {"icon_music_off", IconGlyph::MusicOff},
        {"icon_settings", IconGlyph::Settings},
    }};
    // No border is given, so the default of four zeros stays and the index shows these sprites
    // with nothing to slice. The same goes for the other entries without one.
    for (const auto& [name, glyph] : icons) sprites.push_back({name, drawIconButton(glyph, kOrange)});
    // The account and home screens' flat pictures (ScreenPictures.h).
    const std::array<std::pair<const char*, Color>, 4> cards = {{
        {"card_blue", kSkyBlue},
        {"card_green", kLeafGreen},
        {"card_lilac", kLilac},
        {"card_yellow", kSunYellow},
    }};
    // Shared with the band below, which is drawn with the same corner radius; a new radius for
    // either needs its own inset.
    const int cardInset = kCardRadius + kPictureInset + 6;
    for (const auto& [name, colour] : cards)
        sprites.push_back({name, drawFlatCard(kCardWidth, kCardHeight, kCardRadius, colour), even(cardInset)});
    sprites.push_back({"card_white", drawFlatCard(kSheetWidth, kSheetHeight, kSheetRadius, kPanel),
                       even(kSheetRadius + kPictureInset + 6)});
    sprites.push_back({"band", drawFlatCard(kBandWidth, kBandHeight, kCardRadius, kWhite), even(cardInset)});
    // A pill: its ends are half circles, so the vertical border meets in the middle and only the width
    // stretches flat.
    sprites.push_back({"chip", drawFlatCard(kChipWidth, kChipHeight, kChipHeight / 2, kCreamBottom),
                       {kChipHeight / 2 + 2, kChipHeight / 2, kChipHeight / 2 + 2, kChipHeight / 2}});
    sprites.push_back({"btn_outline", drawOutlineButton(), even(kOutlineButtonRadius + 4)});
    sprites.push_back({"ring", drawRing()});
    sprites.push_back({"round_white", drawRoundBadge()});
    const std::array<Color, 4> heads = {kSunYellow, kSkyBlue, kLeafGreen, kLilac};
    // The position in the array becomes part of the name, "head_0" to "head_3", so reordering the
    // colours changes which head a name stands for.
    for (std::size_t i = 0; i < heads.size(); ++i)
        sprites.push_back({"head_" + std::to_string(i), drawHead(heads[i])});
    sprites.push_back({"toggle_off", drawToggle(false)});
    sprites.push_back({"toggle_on", drawToggle(true)});
    sprites.push_back({"background", drawBackground(64, 512)});
    sprites.push_back({"mascot", drawMascot(512)});
    if (bold) sprites.push_back({"splash", drawSplash(1080, 2340, *bold)});
    return sprites;
}

// Stops at the first failure; files added before it are not taken back here.
bool addUiSprites(OutputTree& tree, const std::string& folder, const FontFace& boldFont, std::string& error) {
    TextRaster bold(boldFont.path, boldFont.index);
    // Tested before anything is drawn, although only the splash uses the font, so a bad font fails
    // the whole set instead of dropping one sprite.
    if (!bold.ok()) {
        error = bold.error();
        return false;
    }
    const std::vector<UiSprite> sprites = drawUiSprites(&bold);

    // The ordered variant keeps insertion order, so the index lists sprites as drawUiSprites
    // returns them, not alphabetically.
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    for (const UiSprite& s : sprites) {
        if (s.image.empty()) {
            error = "UI sprite " + s.name + " came out empty";
            return false;
        }
        const std::string file = s.name + ".png";
        if (!tree.add(folder + "/" + file, encodePng(s.image))) {
            error = tree.error();
            return false;
        }
        // The file name is stored without the folder, so it is relative to the index itself. The
        // border array becomes a JSON list of four numbers.
        index[s.name] = {{"file", file}, {"border", s.border}, {"ppu", s.ppu}};
    }
    if (!tree.addText(folder + "/sprites.json", index.dump(2) + "\n")) {
        error = tree.error();
        return false;
    }
    return true;
}

} // namespace lt::content
