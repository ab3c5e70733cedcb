/*
 * Keeps the tuned red and blue as hex text in the preferences and draws graphics with them through
 * a remap shader. Red and Blue read the preferences on each call, so a new colour counts at once
 * there. A material made by ApplyTo holds the colours of that moment, so ApplyTo must run again
 * after a change or a reset.
 */
#include "app/stimulus/StimulusColors.h"

#include "app/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/PrimaryRemap.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// A missing key gives the pure colour silently; text that FromHex cannot read gives it with a
// warning.
lt::Color Stored(const std::string& key, lt::Color pure) {
    lt::Preferences* prefs = App().prefs;
    if (!prefs || !prefs->hasKey(key)) return pure;
    if (auto c = StimulusColors::FromHex(prefs->getString(key))) return *c;
    lt::logger().warning("刺激颜色数据无效，使用纯色:" + key);
    return pure;
}

void Store(const std::string& key, lt::Color c, lt::Color pure) {
    lt::Preferences* prefs = App().prefs;
    if (!prefs) return;
    const std::string hex = StimulusColors::ToHex(c);
    // Compared after rounding to 8 bits: a red of 0.999 becomes "#FF0000", the same as pure red,
    // and removes the key.
    if (hex == StimulusColors::ToHex(pure)) prefs->deleteKey(key);
    else prefs->setString(key, hex);
}

// The remap program of the engine's renderer, compiled when first needed. Kept by the engine, so a new
// application (and its new renderer) never sees an id of an earlier one.
struct RemapProgram {
    // The renderer that `id` was created by; the id means nothing to another one.
    lt::Renderer* renderer = nullptr;
    lt::ShaderId id = lt::kSpriteShader;
};

lt::ShaderId RemapShader(lt::Engine& engine, lt::Renderer& renderer) {
    RemapProgram* p = engine.service<RemapProgram>();
    if (!p) p = &engine.ownService(std::make_shared<RemapProgram>());
    // Compiles once for each renderer change. The result is kept even when it is the plain sprite
    // shader, which ApplyTo takes as no remapping available.
    if (p->renderer != &renderer) *p = {&renderer, renderer.createShader(lt::primaryRemapShader())};
    return p->id;
}

} // namespace

lt::Color StimulusColors::Red() { return Stored(RedKey, lt::Color::red()); }
lt::Color StimulusColors::Blue() { return Stored(BlueKey, lt::Color::blue()); }

bool StimulusColors::IsTuned() { return Red() != lt::Color::red() || Blue() != lt::Color::blue(); }

void StimulusColors::SetRed(lt::Color c) { Store(RedKey, c, lt::Color::red()); }
void StimulusColors::SetBlue(lt::Color c) { Store(BlueKey, c, lt::Color::blue()); }

void StimulusColors::Reset() {
    if (lt::Preferences* prefs = App().prefs) {
        prefs->deleteKey(RedKey);
        prefs->deleteKey(BlueKey);
    }
}

void StimulusColors::ApplyTo(lt::Graphic& graphic, lt::Engine& engine) {
    auto* scene = engine.service<lt::SceneRenderer>();
    if (!scene) return;
    const lt::ShaderId shader = RemapShader(engine, scene->renderer());
    // A material made by an earlier call is known by its shader id. Only such a material may be
    // replaced or removed below.
    const bool ours = shader != lt::kSpriteShader && graphic.material && graphic.material->shader == shader;
    if (!IsTuned() || shader == lt::kSpriteShader) {
        if (ours) graphic.material.reset();
    } else if (!graphic.material || ours) {
        // A new material is built each time, so one already shared through its pointer is not
        // altered.
        auto m = std::make_shared<lt::Material>();
        m->shader = shader;
        m->params = lt::primaryRemapParams(Red(), Blue());
        graphic.material = std::move(m);
    } else {
        return; // a graphic with a material of its own keeps it
    }
    graphic.setVerticesDirty();
}

std::string StimulusColors::ToHex(lt::Color c) {
    // Clamping comes first so that each channel fits two hex digits; 0.5 becomes 127.5, rounds to
    // 128 and prints as 80.
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    // Seven characters and the terminating null.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

std::optional<lt::Color> StimulusColors::FromHex(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char ch = text[i];
        int v;
        if (ch >= '0' && ch <= '9') v = ch - '0';
        else if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
        else return std::nullopt;
        // Each digit moves the earlier ones up four bits, so six digits end as 0xRRGGBB: "1A"
        // gives 1, then 1 x 16 + 10 = 26.
        rgb = rgb * 16 + unsigned(v);
    }
    return lt::Color::hex(rgb);
}
