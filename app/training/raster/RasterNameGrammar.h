#pragma once
// The grammar of English picture names. A name is read in the player's order: picture-switch prefixes on a
// lower-cased copy, then the grade prefixes, then the sliding kinds, then the rotating kinds with an
// optional rotation switch. A prefix is recognised wherever it occurs in the name but is removed by dropping
// that many leading characters, so well-formed names carry their prefixes at the very start.
#include "app/training/raster/OutergBallRaster.h"
#include "app/training/raster/RasterPictureName.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RasterNameGrammar {
public:
    /// Finds the overlay entry of an outer-glow-ball picture name; nullopt when it has none.
    using OverlayLookup = std::function<std::optional<OutergBallRaster>(const std::string& name)>;

    static constexpr std::string_view kPictureSwitchEasy = "pictureswitch_easy_";
    static constexpr std::string_view kPictureSwitchGeneral = "pictureswitch_general_";
    static constexpr std::string_view kPictureSwitchDifferent = "pictureswitch_different_";
    static constexpr std::string_view kMinuteness = "minuteness_";
    static constexpr std::string_view kBlockette = "blockette_";
    static constexpr std::string_view kCrude = "crude_";
    static constexpr std::string_view kCoarse = "coarse_";
    static constexpr std::string_view kRotationSwitch = "rotationswitch_";
    static constexpr std::string_view kOuterGlowBall = "outerglowball";
    static constexpr std::string_view kSwitchSuffix = "_switch";
    static constexpr std::string_view kSwitchSuffix1 = "_switch1";
    static constexpr std::string_view kSwitchSuffix2 = "_switch2";
    static constexpr std::string_view kRotationSwitchClip = "RotationSwitch";
    static constexpr std::string_view kPictureSwitchClip = "PictureSwitchAnimation";
    static constexpr std::string_view kThreeColourClip = "PictureSwitchAnimations";

    /// The five colour words that make a picture switch three-coloured, in the order they are tested.
    static const std::vector<std::string_view>& ThreeColourWords();

    /// Reads `pictureName` played with `type`. Outer-glow-ball overlays are resolved through `lookup`;
    /// without a lookup, or without a usable entry, the result is marked MissingOverlay and shows nothing.
    static RasterPictureName Parse(const std::string& pictureName, SportsType type,
                                   const OverlayLookup& lookup = {});

    /// The name with every A-Z replaced by a-z; other characters (UTF-8 included) are kept.
    static std::string LowerAscii(std::string_view name);
};
