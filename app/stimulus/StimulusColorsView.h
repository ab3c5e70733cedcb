#pragma once
// The glasses colour screen (built-in scene "StimulusColors"): with the red/blue glasses on and one eye
// closed at a time, the parent dims or shifts the red until the red square vanishes through the blue
// filter, and the blue until the blue square vanishes through the red one. Every change is stored at once
// (StimulusColors); the reset button brings back the pure colours.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

class StimulusColorsView : public lt::Component {
public:
    static inline const std::string SceneName = "StimulusColors";
    static constexpr int LevelStep = 4;  ///< percent of brightness per press
    static constexpr int ShadeStep = 3;  ///< percent of the neighbouring channel per press
    static constexpr int MinLevel = 30;  ///< the colour never goes darker than this
    static constexpr int MaxShade = 30;

    lt::Handle<lt::UiImage> RedSwatch;
    lt::Handle<lt::UiImage> BlueSwatch;
    lt::Handle<lt::Text> RedValue;
    lt::Handle<lt::Text> BlueValue;

    void start() override;
    /// Brightness up (positive) or down in steps of LevelStep.
    void BtnRedLevel(int steps);
    void BtnBlueLevel(int steps);
    /// Shade: red towards orange (positive) or purple (negative); blue towards cyan (positive) or violet.
    void BtnRedShade(int steps);
    void BtnBlueShade(int steps);
    void BtnReset();
    void BtnBack();

    /// A tuned colour from brightness and shade in percent, and back (the inverse of what the buttons make).
    static lt::Color MakeRed(int level, int shade);
    static lt::Color MakeBlue(int level, int shade);
    static void ReadRed(lt::Color c, int& level, int& shade);
    static void ReadBlue(lt::Color c, int& level, int& shade);

    static void describe(lt::TypeBuilder<StimulusColorsView>& t);

private:
    void Refresh();
    void Change(bool red, int levelSteps, int shadeSteps);
};
