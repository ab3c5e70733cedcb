#pragma once
// A text label: UTF-8 with "\n" line breaks, laid out with the interface font (regular or bold) at
// fontSize canvas units, aligned in the rectangle, wrapped at its width unless horizontalOverflow says
// Overflow, lines below the rectangle dropped unless verticalOverflow says Overflow. Glyphs are rasterised
// at the pixels a canvas unit covers, so text stays sharp at any screen size. Colour glyphs (emoji) keep
// their own colours and take only the alpha.
#include "engine/core/EnumNames.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

#include <string>

namespace lt {

enum class HorizontalWrapMode { Wrap, Overflow };
LT_ENUM_NAMES(HorizontalWrapMode, Wrap, Overflow)
enum class VerticalWrapMode { Truncate, Overflow };
LT_ENUM_NAMES(VerticalWrapMode, Truncate, Overflow)

class Text final : public Graphic {
public:
    Text() { color = Color::black(); }

    std::string text;
    float fontSize = 44;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;

    static void describe(TypeBuilder<Text>& t);

    /// The laid-out text as last drawn (glyph quads in local units), for carets and effects.
    const TextLayoutResult& layout() const { return layout_; }
    /// Width without wrapping and height when wrapped at the current width, in canvas units.
    Vec2 preferredSize() const override;

protected:
    void populate(std::vector<MeshPart>& parts, std::size_t& used, const Rect& rect, const GraphicEnv& env) override;
    bool stateChanged() override;

private:
    TextStyle style(float pixelsPerUnit) const;
    struct Key {
        std::string text;
        float fontSize = 0, lineSpacing = 0, ppu = 0;
        bool bold = false;
        TextAnchor alignment{};
        HorizontalWrapMode h{};
        VerticalWrapMode v{};
        Color color;
        bool operator==(const Key&) const = default;
    };
    bool same(const Key& k) const;
    Key key_;
    bool hasKey_ = false;
    TextLayoutResult layout_;
    Key layoutKey_;
    Rect layoutRect_{-1, -1, -1, -1};
    bool hasLayout_ = false;
    float lastPpu_ = 1;
};

} // namespace lt
