/*
 * Edits UTF-8 text by character: text_ holds bytes while caret_ counts characters, so charStarts()
 * converts between them at each edit. update() turns input events into insert() and erase(), which
 * call refresh() to pass the shown text to the Text component, switch the placeholder and move the
 * caret. Focus is tied to the EventSystem's selection: activate() and deactivate() change it, and
 * onSelect() and onDeselect() call back into them. The checks of focused_ and of the current
 * selection end that loop.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

// UTF-8 helpers: the field counts and edits in characters.
std::vector<std::size_t> charStarts(const std::string& s) {
    // Continuation bytes look like 10xxxxxx, and any other byte starts a character. "aé" is 61 C3
    // A9 and gives 0 and 1, so the size of the result is the character count.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    return out;
}

std::vector<std::pair<char32_t, std::string>> decode(const std::string& s) {
    std::vector<std::pair<char32_t, std::string>> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. Zero marks
        // a byte that can't start a character.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) { // stray byte: dropped
            ++i;
            continue;
        }
        // Keep the first byte's payload bits; each later byte adds six. C3 A9 gives 3, then (3 <<
        // 6) | 0x29 = 0xE9.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok) out.emplace_back(cp, s.substr(i, len));
        // After a broken sequence step one byte only, so a valid character that begins inside it
        // is still found.
        i += ok ? len : 1;
    }
    return out;
}

} // namespace

void InputField::describe(TypeBuilder<InputField>& t) {
    t.property("text", &InputField::getText, &InputField::setTextWithoutNotify);
    t.field("textComponent", &InputField::textComponent).field("placeholder", &InputField::placeholder);
    t.field("contentType", &InputField::contentType).field("lineType", &InputField::lineType);
    t.field("characterLimit", &InputField::characterLimit).field("caretBlinkRate", &InputField::caretBlinkRate);
    t.field("caretWidth", &InputField::caretWidth).field("caretColor", &InputField::caretColor);
    t.field("readOnly", &InputField::readOnly);
    t.field("onValueChanged", &InputField::onValueChanged).field("onEndEdit", &InputField::onEndEdit);
    t.method("ActivateInputField", &InputField::activate);
    t.method("DeactivateInputField", &InputField::deactivate);
}

void InputField::awake() {
    Selectable::awake();
    if (!textComponent) textComponent = Handle<Text>(object().getComponentInChildren<Text>(true));
}

void InputField::onEnable() { refresh(); }

void InputField::onDisable() {
    Selectable::onDisable();
    // deactivate() has no enabled check, unlike activate(), so a field disabled during an edit
    // still ends it and fires onEndEdit.
    if (focused_) deactivate();
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text_;
    // One asterisk per character, not per byte, so caret_ indexes the shown string and text_
    // alike.
    return std::string(charStarts(text_).size(), asteriskChar);
}

void InputField::setContentType(ContentType t) {
    contentType = t;
    refresh();
}

bool InputField::accepts(char32_t c, int position) const {
    // Carriage returns are dropped for every line type, so a pasted CR LF becomes one newline in
    // MultiLineNewline and nothing elsewhere.
    if (c == '\n' || c == '\r') return lineType == LineType::MultiLineNewline && c == '\n';
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
    case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && position == 0 && text_.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
        return (c >= '0' && c <= '9') || (c == '-' && position == 0 && text_.find('-') == std::string::npos) ||
               (c == '.' && text_.find('.') == std::string::npos);
    case ContentType::Pin: return c >= '0' && c <= '9';
    case ContentType::Alphanumeric: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    default: return true;
    }
}

void InputField::setTextWithoutNotify(std::string value) {
    // Emptied first because accepts() searches text_ for an earlier minus or point. The value is
    // then rebuilt under the typing rules: as an IntegerNumber, "1-2a3" becomes "123".
    text_.clear();
    int count = 0;
    for (const auto& [cp, bytes] : decode(value)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!accepts(cp, count)) continue;
        text_ += bytes;
        ++count;
    }
    caret_ = std::min(caret_, count);
    if (focused_) caret_ = count;
    refresh();
}

void InputField::setText(std::string value) {
    // The comparison uses what is left after filtering, so a value that reduces to the present
    // text notifies nobody.
    const std::string before = text_;
    setTextWithoutNotify(std::move(value));
    if (text_ != before) onValueChanged.invoke(text_);
}

void InputField::insert(const std::string& utf8) {
    auto starts = charStarts(text_);
    int count = int(starts.size());
    bool changed = false;
    for (const auto& [cp, bytes] : decode(utf8)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!accepts(cp, caret_)) continue;
        // The end of the text has no entry in starts, so a caret there takes the byte size. In
        // "aé" caret 1 inserts at byte 1 and caret 2 at byte 3.
        const std::size_t at = std::size_t(caret_) < starts.size() ? starts[std::size_t(caret_)] : text_.size();
        text_.insert(at, bytes);
        ++caret_;
        ++count;
        // The insertion shifted the later offsets, and the next character needs current ones.
        starts = charStarts(text_);
        changed = true;
    }
    // One notification covers the whole string, sent once text and caret agree.
    if (changed) {
        refresh();
        onValueChanged.invoke(text_);
    }
}

void InputField::erase(int from, int count) {
    const auto starts = charStarts(text_);
    const int n = int(starts.size());
    from = std::clamp(from, 0, n);
    const int to = std::clamp(from + count, 0, n);
    // The clamped range is empty for Delete at the end of the text; then there is no refresh and
    // no notification.
    if (to <= from) return;
    const std::size_t b = starts[std::size_t(from)];
    const std::size_t e = std::size_t(to) < starts.size() ? starts[std::size_t(to)] : text_.size();
    text_.erase(b, e - b);
    caret_ = from;
    refresh();
    onValueChanged.invoke(text_);
}

void InputField::activate() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    // An unselected field only asks for selection here and takes focus in the nested call. Without
    // an EventSystem it takes focus directly.
    if (EventSystem* es = engine().service<EventSystem>(); es && es->currentSelected() != objectPtr()) {
        es->setSelected(objectPtr()); // comes back through onSelect
        return;
    }
    if (focused_) return;
    focused_ = true;
    caret_ = int(charStarts(text_).size());
    focusTime_ = engine().time().unscaledNow;
    refresh();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the selection is dropped, since that can lead back here through onDeselect()
    // and would otherwise fire onEndEdit twice.
    focused_ = false;
    refresh();
    // Another object may already be selected, and its selection must stay.
    if (EventSystem* es = engine().service<EventSystem>(); es && es->currentSelected() == objectPtr())
        es->setSelected(nullptr);
    onEndEdit.invoke(text_);
}

void InputField::onSelect(BaseEventData& e) {
    Selectable::onSelect(e);
    if (!readOnly) activate();
}

void InputField::onDeselect(BaseEventData& e) {
    Selectable::onDeselect(e);
    deactivate();
}

void InputField::update() {
    if (!focused_) return;
    for (const InputEvent& e : engine().input().events()) {
        // Enter or a listener may have ended the edit during this loop; the remaining events are
        // then not for this field.
        if (!focused_) break;
        if (e.kind == InputEvent::Kind::Text) {
            if (!readOnly) insert(e.text);
        } else if (e.kind == InputEvent::Kind::KeyDown) {
            // Counted again for each key, because an earlier event in the same batch may have
            // changed the text.
            const int n = int(charStarts(text_).size());
            switch (e.key) {
            case Key::Backspace:
                if (!readOnly && caret_ > 0) erase(caret_ - 1, 1);
                break;
            case Key::Delete:
                if (!readOnly) erase(caret_, 1);
                break;
            case Key::Left: caret_ = std::max(0, caret_ - 1); break;
            case Key::Right: caret_ = std::min(n, caret_ + 1); break;
            case Key::Home: caret_ = 0; break;
            case Key::End: caret_ = n; break;
            case Key::Enter:
                // The newline still has to pass accepts(), so only MultiLineNewline takes it.
                if (lineType == LineType::SingleLine) deactivate();
                else if (!readOnly) insert("\n");
                break;
            default: break;
            }
            focusTime_ = engine().time().unscaledNow; // the caret shows while keys are pressed
        }
    }
    // Needed even without an edit: arrow keys change only caret_, and blinking depends on the
    // clock.
    placeCaret();
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->text = displayText();
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
    // Comes last because it reads the layout of the text assigned above.
    placeCaret();
}

void InputField::placeCaret() {
    Text* t = textComponent.get();
    SceneObject* caret = caretObject_.get();
    if (!focused_ || !t) {
        // The caret object is hidden rather than destroyed, and the next focus uses it again.
        if (caret) caret->setActive(false);
        return;
    }
    if (!caret) {
        caret = engine().createObject("Caret", &t->object());
        // Lying over the text, the caret would otherwise take part in hit tests meant for the
        // field.
        caret->addComponent<UiImage>()->raycastTarget = false;
        caretObject_ = Handle<SceneObject>(caret);
    }
    // Blink: visible for the first half of each period after the last edit.
    const double since = nanosToSeconds(engine().time().unscaledNow - focusTime_);
    // The rate is a period in seconds: at 0.8 the caret shows until 0.4 and hides until 0.8. Zero
    // or less keeps it shown.
    const bool visible = caretBlinkRate <= 0 || std::fmod(since, double(caretBlinkRate)) < caretBlinkRate * 0.5;
    caret->setActive(visible);
    auto* img = caret->getComponent<UiImage>();
    img->color = caretColor;
    // x from the glyph at the caret (or the end of its line), y spanning the line.
    const TextLayoutResult& lay = t->layout();
    const Rect r = t->rectTransform() ? t->rectTransform()->laidOutRect() : Rect{};
    // Glyph clusters and line starts are compared as byte offsets into the shown string, so a
    // password's caret is converted among the asterisks, not in text_.
    const std::string shown = displayText();
    const auto starts = charStarts(shown);
    const std::size_t byte = std::size_t(caret_) < starts.size() ? starts[std::size_t(caret_)] : shown.size();
    float x = r.x, baseline = r.y + r.height * 0.5f;
    const float lineH = t->fontSize * 1.2f;
    const Vec2 f = anchorFraction(t->alignment);
    if (lay.lines.empty()) x = r.x + r.width * f.x;
    // Each line that begins at or before the caret overwrites the position, so the last such line
    // wins. Within it x starts at the right end and moves to the left edge of the first glyph at
    // or past the caret's byte, if there is one.
    for (const TextLine& l : lay.lines) {
        if (byte < l.byteBegin && &l != &lay.lines.front()) break;
        baseline = l.baseline;
        x = l.x + l.width;
        for (std::uint32_t q = l.firstQuad; q < l.firstQuad + l.quadCount; ++q)
            if (lay.quads[q].cluster >= byte) {
                x = lay.quads[q].min.x;
                break;
            }
    }
    // Empty text has no line to measure, so the baseline comes from the alignment. At fontSize 20
    // lineH is 24, and centred text puts it 7.2 below the rectangle's middle.
    if (lay.lines.empty()) baseline = r.y + r.height * f.y - lineH * (f.y - 0.5f) - lineH * 0.3f;
    RectTransform& crt = rectTransformOf(*caret);
    crt.anchorMin = crt.anchorMax = {0.5f, 0.5f};
    // The position set below is therefore the caret's lower left corner, a quarter of lineH under
    // the baseline. At lineH 24 the caret reaches from 6 below the baseline to 18 above it.
    crt.pivot = {0, 0};
    crt.sizeDelta = {caretWidth, lineH};
    // The caret object is a child of the text: its anchors refer to the text's rectangle centre.
    crt.anchoredPosition = {x - (r.x + r.width * 0.5f), baseline - lineH * 0.25f - (r.y + r.height * 0.5f)};
}

} // namespace lt
