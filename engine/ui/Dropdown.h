#pragma once
// A drop-down list: shows the chosen option in captionText (and captionImage); a click opens a list of
// every option over the canvas, a click on an option chooses it and closes the list, a click anywhere
// else closes it. onValueChanged fires when the value changes, also from setValue().
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace lt {

struct DropdownOption {
    std::string text;
    SpritePtr image;
    static void describeRecord(RecordBuilder<DropdownOption>& r) {
        r.field("text", &DropdownOption::text).field("image", &DropdownOption::image);
    }
};

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    Handle<Text> captionText;
    Handle<UiImage> captionImage;
    std::vector<DropdownOption> options;
    float itemHeight = 100;
    int maxVisibleItems = 6;
    Color listColor = Color::white();
    Color itemColor = Color::white();
    Color selectedItemColor = Color::hex(0xE8E8E8);
    Color itemTextColor = Color::black();
    Event<int> onValueChanged;

    static void describe(TypeBuilder<Dropdown>& t);
    void start() override { refreshShownValue(); }
    void onDisable() override;

    int value() const { return value_; }
    /// Chooses an option (clamped to the list); fires onValueChanged when it changed.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    void refreshShownValue();
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();

    /// Opens the list; hide() closes it.
    void show();
    void hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    /// The open list's object (its items are children of its "Content"), or nullptr.
    SceneObject* listObject() const { return list_.get(); }

    void onPointerClick(PointerEventData&) override;

private:
    int value_ = 0;
    Handle<SceneObject> list_;
    Handle<SceneObject> blocker_;
    int getValue() const { return value_; }
};

} // namespace lt
