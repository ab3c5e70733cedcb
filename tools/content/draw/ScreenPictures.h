#pragma once
// The account and home screens' flat pictures: cards and bands, chips, an outlined white button, rings
// and round badges, and the four avatar heads. Flat fills with anti-aliased edges, 2 px clear around the
// shape so a stretched edge never touches the picture's border. Sizes are pixels at the reference
// resolution.
#include "engine/assets/Image.h"
#include "engine/core/Math.h"

namespace lt::content {

inline constexpr int kCardWidth = 470, kCardHeight = 320, kCardRadius = 48;
inline constexpr int kSheetWidth = 940, kSheetHeight = 1200, kSheetRadius = 56;
inline constexpr int kBandWidth = 984, kBandHeight = 300;
inline constexpr int kChipWidth = 280, kChipHeight = 120;
inline constexpr int kOutlineButtonWidth = 720, kOutlineButtonHeight = 180, kOutlineButtonRadius = 60;
inline constexpr int kOutlineWidth = 5;
inline constexpr int kRingSize = 96, kRingWidth = 10;
inline constexpr int kBadgeSize = 160;
inline constexpr int kHeadSize = 256;
inline constexpr int kPictureInset = 2; ///< clear pixels between the shape and the picture's edge

/// A flat rounded rectangle of `colour`, `width` × `height`, corner `radius` (a card, the white sheet
/// under a dialog, the greeting band, a pill-shaped chip when the radius is half the height).
Image drawFlatCard(int width, int height, int radius, const Color& colour);
/// A white rounded button with an orange outline: a secondary action on a white card.
Image drawOutlineButton();
/// An orange ring on a clear ground (the selection mark around an avatar).
Image drawRing();
/// A white disc with an orange rim (round buttons on the cream ground).
Image drawRoundBadge();
/// A friendly flat face on a disc of `colour`: eyes, cheeks and a smile. `size` square.
Image drawHead(const Color& colour, int size = kHeadSize);

} // namespace lt::content
