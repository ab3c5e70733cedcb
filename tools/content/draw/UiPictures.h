#pragma once
// The interface pictures: raised rounded buttons and panels for nine-slicing, round icon buttons, a
// check toggle, the background gradient, the mascot and the splash. Sizes are in pixels at the reference
// resolution (one pixel is one canvas unit at 100 pixels per unit).
#include "engine/assets/Image.h"
#include "engine/core/Math.h"

namespace lt::content {

class TextRaster;

inline constexpr int kButtonSize = 160;
inline constexpr int kButtonRadius = 48;
inline constexpr int kButtonLip = 10; ///< darker band under the face that makes the button look raised
inline constexpr int kPanelSize = 320;
inline constexpr int kPanelRadius = 56;
inline constexpr int kPanelMargin = 40; ///< room around the panel face for its shadow
inline constexpr int kFieldSize = 144;
inline constexpr int kFieldRadius = 36;
inline constexpr int kIconSize = 160;
inline constexpr int kToggleSize = 72;

enum class IconGlyph { Back, Close, MusicOn, MusicOff, Settings };

/// A raised rounded button face of `colour` over a darker lip.
Image drawButton(const Color& colour);
/// An opaque white panel face with a soft shadow (black 12 %, 24 blur, 8 down) inside a clear margin.
Image drawPanel();
/// A white input field with a thin warm outline.
Image drawInputField();
/// A round raised button of `colour` with a white glyph.
Image drawIconButton(IconGlyph glyph, const Color& colour);
/// The agreement toggle: an empty ring (off) or a filled disc with a tick (on).
Image drawToggle(bool on);
/// The soft background gradient (cream top to warm bottom), meant to be stretched.
Image drawBackground(int width, int height);
/// The mascot, a round flat sun character with glasses, on a clear ground; `size` square.
Image drawMascot(int size);
/// The splash: background, mascot and the app's name with a line under it (needs an open font).
Image drawSplash(int width, int height, TextRaster& bold);

} // namespace lt::content
