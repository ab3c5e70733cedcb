#pragma once
// A one-line (or multi-line) text entry. A press focuses it (the caret goes to the end); typed text and
// input-method commits arrive as lt::Input text events, Backspace/Delete/Left/Right/Home/End edit, Enter
// ends editing on a single-line field, and pressing elsewhere ends it too (onEndEdit). The text shows in
// `textComponent` (masked with '*' for passwords), the placeholder while it is empty. characterLimit
// counts characters, not bytes; 0 means none.
#include "engine/core/EnumNames.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lt {

enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, Alphanumeric, Pin };
LT_ENUM_NAMES(ContentType, Standard, Password, IntegerNumber, DecimalNumber, Alphanumeric, Pin)
enum class LineType { SingleLine, MultiLineNewline };
LT_ENUM_NAMES(LineType, SingleLine, MultiLineNewline)

class InputField final : public Selectable, public IPointerClickHandler {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;
    char asteriskChar = '*';
    float caretBlinkRate = 0.85f;
    float caretWidth = 3;
    Color caretColor = Color::hex(0x323232);
    bool readOnly = false;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    static void describe(TypeBuilder<InputField>& t);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered and limited like typing); onValueChanged fires when it changed.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    /// Focuses the field as a press would.
    void activate();
    void deactivate();
    /// Caret position in characters.
    int caretPosition() const { return caret_; }
    void setContentType(ContentType t);
    /// What the text component shows (masked for passwords).
    std::string displayText() const;

    void onPointerClick(PointerEventData&) override {}
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;

protected:
    bool selectOnPress() const override { return true; }

private:
    void insert(const std::string& utf8);
    void erase(int from, int count);
    bool accepts(char32_t c, int position) const;
    void refresh();
    void placeCaret();
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    Nanos focusTime_ = 0;
    Handle<SceneObject> caretObject_;
    std::string getText() const { return text_; }
};

} // namespace lt
