#pragma once
// The one source of the stimulus colours: the red, blue and green that games tint with and that the
// grating pictures are drawn in. The parent may tune the red and the blue to the family's red/blue glasses
// (each until it vanishes through the opposite filter); the tuning is kept in the stored preferences. With
// no tuning the colours are exactly pure red (1,0,0), blue (0,0,1) and green (0,1,0), and pictures are drawn
// through the ordinary sprite shader, byte for byte as without this module.
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace lt {
class Engine;
class Graphic;
} // namespace lt

class StimulusColors {
public:
    StimulusColors() = delete;

    static inline const std::string RedKey = "StimulusColors_Red";
    static inline const std::string BlueKey = "StimulusColors_Blue";

    static lt::Color Red();
    static lt::Color Blue();
    /// Green is not tuned: the glasses are red/blue.
    static lt::Color Green() { return lt::Color::green(); }
    /// True when a tuned red or blue is stored and differs from the pure colour.
    static bool IsTuned();

    /// Stores a tuned colour (alpha ignored, channels clamped to 0..1, kept to 8 bits); the pure colour
    /// itself removes the key.
    static void SetRed(lt::Color c);
    static void SetBlue(lt::Color c);
    /// Back to the pure colours: both keys removed.
    static void Reset();

    /// Draws `graphic` with the tuned colours in place of pure red and blue when tuned, and with its
    /// ordinary material otherwise. Needs a drawing renderer; without one (headless) nothing changes.
    static void ApplyTo(lt::Graphic& graphic, lt::Engine& engine);

    /// "#RRGGBB" of a colour, and back; nullopt for any other text.
    static std::string ToHex(lt::Color c);
    static std::optional<lt::Color> FromHex(const std::string& text);
};
