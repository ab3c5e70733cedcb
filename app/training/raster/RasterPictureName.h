#pragma once
// What the grating player reads from an English picture name and a motion kind: which layer plays,
// which pictures are fetched into it, at which tile scale, and which clip runs. Built by RasterNameGrammar.
#include "app/training/raster/SportsType.h"

#include <optional>
#include <string>
#include <vector>

/// The layers of the grating player. None: the name selects nothing and the grating shows nothing.
enum class RasterLayer { None = -1, Sliding = 0, Rotating = 1, PictureSwitch = 2 };

/// Grade prefix of a name that is not a picture switch; the last one that matched sets the tile scale.
enum class RasterGrade { None, Minuteness, Blockette, Crude, Coarse };

/// Picture-switch prefix, tested on the lower-cased name before anything else.
enum class PictureSwitchGrade { None, Easy, General, Different };

struct RasterPictureName {
    std::string Source;               // the picture name as given
    SportsType Type = SportsType::Up; // the motion kind as given
    PictureSwitchGrade Switch = PictureSwitchGrade::None;
    RasterGrade Grade = RasterGrade::None; // only for names that are not picture switches
    bool RotationSwitch = false;           // "rotationswitch_" on a rotating kind
    bool OuterGlowBall = false;            // overlays come from an overlay entry (picture switches only)
    std::string ThreeColourWord;           // the three-colour word of a picture switch; empty for none

    RasterLayer Layer = RasterLayer::None;
    /// Reference pixels per unit of the grating canvas; nullopt while the scale pulses instead.
    std::optional<float> TileScale;
    bool IsPictureswitch = false; // the tile scale pulses
    float CanvasScalerSpeed = -1; // pulse speed while it does
    bool IsBGTypeId = false;      // the layer slides or rotates every frame

    /// The picture fetched into the layer: its own image when sliding, child 0 otherwise.
    std::string PictureName;
    /// Overlay pictures for children 1 and 2 of a picture switch, in order.
    std::vector<std::string> OverlayNames;
    /// "RotationSwitch", "PictureSwitchAnimation", "PictureSwitchAnimations"; empty for sliding layers.
    std::string AnimationClip;

    /// An outer-glow-ball switch whose overlay entry is missing or too short: Layer is None and nothing
    /// shows.
    bool MissingOverlay = false;
};
