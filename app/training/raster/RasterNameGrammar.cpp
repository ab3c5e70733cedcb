#include "app/training/raster/RasterNameGrammar.h"

#include <array>
#include <tuple>
#include <utility>

namespace {

bool contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// Drops as many leading characters as `prefix` has; the caller has checked that the name contains it,
// so the name is at least that long.
std::string dropLeading(const std::string& name, std::string_view prefix) {
    return name.substr(prefix.size());
}

constexpr float kDefaultTileScale = 60;
constexpr float kSwitchTileScale = 100;

// Fills the picture-switch part shared by the picture-switch layer and rotation switches.
void playPictureSwitch(RasterPictureName& result, const std::string& textName,
                       const RasterNameGrammar::OverlayLookup& lookup) {
    result.PictureName = textName;
    for (std::string_view word : RasterNameGrammar::ThreeColourWords()) {
        if (contains(textName, word)) {
            result.ThreeColourWord = std::string(word);
            break;
        }
    }
    const bool threeColour = !result.ThreeColourWord.empty();
    const std::size_t overlayCount = threeColour ? 2 : 1;
    result.AnimationClip = std::string(threeColour ? RasterNameGrammar::kThreeColourClip
                                                   : RasterNameGrammar::kPictureSwitchClip);
    result.OuterGlowBall = contains(textName, RasterNameGrammar::kOuterGlowBall);

    if (!result.OuterGlowBall) {
        if (threeColour) {
            result.OverlayNames = {textName + std::string(RasterNameGrammar::kSwitchSuffix1),
                                   textName + std::string(RasterNameGrammar::kSwitchSuffix2)};
        } else {
            result.OverlayNames = {textName + std::string(RasterNameGrammar::kSwitchSuffix)};
        }
        return;
    }

    std::optional<OutergBallRaster> entry = lookup ? lookup(textName) : std::nullopt;
    if (!entry || entry->RasterNames.size() < overlayCount) {
        // A half-built switch would show a base picture with an overlay left over from another grating.
        result.MissingOverlay = true;
        result.Layer = RasterLayer::None;
        result.AnimationClip.clear();
        return;
    }
    result.OverlayNames.assign(entry->RasterNames.begin(),
                               entry->RasterNames.begin() + static_cast<std::ptrdiff_t>(overlayCount));
}

} // namespace

const std::vector<std::string_view>& RasterNameGrammar::ThreeColourWords() {
    static const std::vector<std::string_view> words = {"redandwhiteandgreen", "redandwhiteandblack",
                                                        "redandwhiteandblue", "redandblueandwhite",
                                                        "redandblackandwhite"};
    return words;
}

std::string RasterNameGrammar::LowerAscii(std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

RasterPictureName RasterNameGrammar::Parse(const std::string& pictureName, SportsType type,
                                           const OverlayLookup& lookup) {
    RasterPictureName result;
    result.Source = pictureName;
    result.Type = type;

    // Picture switches win over every motion kind and are read in lower case.
    const std::string lowered = LowerAscii(pictureName);
    const std::array<std::pair<std::string_view, PictureSwitchGrade>, 3> switches = {{
        {kPictureSwitchEasy, PictureSwitchGrade::Easy},
        {kPictureSwitchGeneral, PictureSwitchGrade::General},
        {kPictureSwitchDifferent, PictureSwitchGrade::Different},
    }};
    for (const auto& [prefix, grade] : switches) {
        if (!contains(lowered, prefix)) continue;
        result.Switch = grade;
        result.Layer = RasterLayer::PictureSwitch;
        if (grade == PictureSwitchGrade::Easy) {
            result.TileScale = kSwitchTileScale;
        } else {
            result.IsPictureswitch = true;
            result.CanvasScalerSpeed = grade == PictureSwitchGrade::General ? 10.f : 20.f;
        }
        playPictureSwitch(result, dropLeading(lowered, prefix), lookup);
        return result;
    }

    // The grade applies whatever the kind; each test sees the name as the tests before left it.
    std::string name = pictureName;
    result.TileScale = kDefaultTileScale;
    const std::array<std::tuple<std::string_view, RasterGrade, float>, 4> grades = {{
        {kMinuteness, RasterGrade::Minuteness, 20.f},
        {kBlockette, RasterGrade::Blockette, 40.f},
        {kCrude, RasterGrade::Crude, 80.f},
        {kCoarse, RasterGrade::Coarse, 100.f},
    }};
    for (const auto& [prefix, grade, scale] : grades) {
        if (!contains(name, prefix)) continue;
        name = dropLeading(name, prefix);
        result.Grade = grade;
        result.TileScale = scale;
    }

    switch (type) {
    case SportsType::Up:
    case SportsType::Down:
    case SportsType::Left:
    case SportsType::Right:
        result.Layer = RasterLayer::Sliding;
        result.IsBGTypeId = true;
        result.PictureName = name;
        return result;
    case SportsType::Clockwise:
    case SportsType::InverseTime:
        result.Layer = RasterLayer::Rotating;
        result.IsBGTypeId = true;
        if (contains(name, kRotationSwitch)) {
            result.RotationSwitch = true;
            result.TileScale = kSwitchTileScale;
            playPictureSwitch(result, dropLeading(name, kRotationSwitch), lookup);
            // A rotation switch without its overlays shows nothing at all, rotation included.
            if (result.MissingOverlay) result.IsBGTypeId = false;
        } else {
            result.PictureName = name;
            result.AnimationClip = std::string(kRotationSwitchClip);
        }
        return result;
    default:
        // Kinds without motion of their own show only as picture switches: nothing is fetched.
        return result;
    }
}
