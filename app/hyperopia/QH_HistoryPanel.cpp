/*
 * Refills the history list whenever the panel is enabled, from a fresh read of the stored records.
 * Children of Content are reused by position and RowTemplate is instantiated only past the last of
 * them, so rows outlive one showing and their texts and active state must be set again.
 */
#include "app/hyperopia/QH_HistoryPanel.h"

#include "app/hyperopia/QH_Tool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void QH_HistoryPanel::describe(lt::TypeBuilder<QH_HistoryPanel>& t) {
    t.field("RowTemplate", &QH_HistoryPanel::RowTemplate)
        .field("Image_NoData", &QH_HistoryPanel::Image_NoData)
        .field("Content", &QH_HistoryPanel::Content);
}

void QH_HistoryPanel::onEnable() {
    const std::vector<QH_Data> history = QH_Tool::GetHistoryData();
    if (Image_NoData) Image_NoData->setActive(history.empty());
    lt::SceneObject* content = Content.get();
    if (!content || !RowTemplate) return;
    for (std::size_t i = 0; i < history.size(); ++i) {
        lt::SceneObject* row = i < content->childCount() ? content->child(i) : engine().instantiate(*RowTemplate, content);
        if (!row) continue;
        // A reused row may have been switched off by the last loop when the history was shorter.
        row->setActive(true);
        const QH_Data& d = history[i];
        const std::string cells[10] = {std::to_string(i + 1), d.versionDropdown, d.distanceDropdown, d.planDropdown,
                                       d.eyeDropdown, d.eyeDistanceDropdown, std::to_string(d.textureCount),
                                       std::to_string(d.trueCount), std::to_string(d.falseCount), d.dateTime};
        // Cells go to the row's children by position, so the template's child order must match
        // this array; a child without a Text is passed over.
        for (std::size_t c = 0; c < 10 && c < row->childCount(); ++c)
            if (auto* text = row->child(c)->getComponent<lt::Text>()) text->text = cells[c];
    }
    // Rows left from a longer history shown earlier would show records that are gone.
    for (std::size_t i = history.size(); i < content->childCount(); ++i) content->child(i)->setActive(false);
}
