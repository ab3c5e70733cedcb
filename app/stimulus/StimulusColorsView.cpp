/*
 * Lets the parent step the brightness and shade of the red and the blue. The view keeps no colour
 * of its own: a press reads the stored colour, turns it into whole percents, steps and clamps
 * them, and stores the new colour. Refresh then reads the store again for the swatches and texts,
 * so the screen shows what was really kept.
 */
#include "app/stimulus/StimulusColorsView.h"

#include "app/account/AccountUi.h"
#include "app/stimulus/StimulusColors.h"

#include <algorithm>
#include <cmath>

void StimulusColorsView::describe(lt::TypeBuilder<StimulusColorsView>& t) {
    t.field("RedSwatch", &StimulusColorsView::RedSwatch)
        .field("BlueSwatch", &StimulusColorsView::BlueSwatch)
        .field("RedValue", &StimulusColorsView::RedValue)
        .field("BlueValue", &StimulusColorsView::BlueValue);
    t.method("BtnRedLevel", &StimulusColorsView::BtnRedLevel)
        .method("BtnBlueLevel", &StimulusColorsView::BtnBlueLevel)
        .method("BtnRedShade", &StimulusColorsView::BtnRedShade)
        .method("BtnBlueShade", &StimulusColorsView::BtnBlueShade)
        .method("BtnReset", &StimulusColorsView::BtnReset)
        .method("BtnBack", &StimulusColorsView::BtnBack);
}

namespace {
float Pct(int v) { return float(v) / 100.f; }
// Rounding undoes the loss from 8-bit storage: 96% is kept as 245 of 255, which reads as 96.08 and
// gives 96 again. Cutting off the fraction could make values drift down with each press.
int ToPct(float v) { return int(std::lround(v * 100.f)); }
} // namespace

// The sign of the shade picks the one channel that is mixed in: level 80 with shade 9 gives (0.80,
// 0.09, 0), and shade -9 gives (0.80, 0, 0.09).
lt::Color StimulusColorsView::MakeRed(int level, int shade) {
    return {Pct(level), Pct(std::max(shade, 0)), Pct(std::max(-shade, 0)), 1};
}
// As for red, but a negative shade goes into the red channel.
lt::Color StimulusColorsView::MakeBlue(int level, int shade) {
    return {Pct(std::max(-shade, 0)), Pct(std::max(shade, 0)), Pct(level), 1};
}
void StimulusColorsView::ReadRed(lt::Color c, int& level, int& shade) {
    level = ToPct(c.r);
    // Green decides first: if it is above zero the shade is positive and any blue is ignored.
    shade = c.g > 0 ? ToPct(c.g) : -ToPct(c.b);
}
void StimulusColorsView::ReadBlue(lt::Color c, int& level, int& shade) {
    level = ToPct(c.b);
    shade = c.g > 0 ? ToPct(c.g) : -ToPct(c.r);
}

void StimulusColorsView::start() { Refresh(); }

void StimulusColorsView::Change(bool red, int levelSteps, int shadeSteps) {
    int level = 100, shade = 0;
    if (red) ReadRed(StimulusColors::Red(), level, shade);
    else ReadBlue(StimulusColors::Blue(), level, shade);
    // The clamp can shift the series of levels: from 32 a step down stops at 30, and the next
    // steps up give 34, 38 and so on to 98, then 100.
    level = std::clamp(level + levelSteps * LevelStep, MinLevel, 100);
    shade = std::clamp(shade + shadeSteps * ShadeStep, -MaxShade, MaxShade);
    // Level 100 with shade 0 is the pure colour, so stepping back to it removes the stored key.
    if (red) StimulusColors::SetRed(MakeRed(level, shade));
    else StimulusColors::SetBlue(MakeBlue(level, shade));
    Refresh();
}

void StimulusColorsView::BtnRedLevel(int steps) { Change(true, steps, 0); }
void StimulusColorsView::BtnBlueLevel(int steps) { Change(false, steps, 0); }
void StimulusColorsView::BtnRedShade(int steps) { Change(true, 0, steps); }
void StimulusColorsView::BtnBlueShade(int steps) { Change(false, 0, steps); }

void StimulusColorsView::BtnReset() {
    StimulusColors::Reset();
    AccountUi::Tip("已恢复纯红、纯蓝");
    Refresh();
}

void StimulusColorsView::BtnBack() { AccountUi::OpenScene("MineCenter"); }

void StimulusColorsView::Refresh() {
    const lt::Color red = StimulusColors::Red(), blue = StimulusColors::Blue();
    if (lt::UiImage* s = RedSwatch.get()) s->color = red;
    if (lt::UiImage* s = BlueSwatch.get()) s->color = blue;
    auto describe = [](int level, int shade, const char* plus, const char* minus) {
        std::string text = "亮度 " + std::to_string(level) + "%";
        if (shade > 0) text += " · " + std::string(plus) + " " + std::to_string(shade) + "%";
        else if (shade < 0) text += " · " + std::string(minus) + " " + std::to_string(-shade) + "%";
        else text += " · 纯色";
        return text;
    };
    int level = 100, shade = 0;
    // Both outputs are overwritten by each read, so the same two variables serve red and then
    // blue.
    ReadRed(red, level, shade);
    if (lt::Text* t = RedValue.get()) t->text = describe(level, shade, "偏橙", "偏紫");
    ReadBlue(blue, level, shade);
    if (lt::Text* t = BlueValue.get()) t->text = describe(level, shade, "偏青", "偏紫");
}
