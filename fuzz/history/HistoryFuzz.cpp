// The drill's stored history text ("QH_HistoryData"): any bytes read as a history or as none; a history
// that reads writes a text that reads back to the same records.
#include "app/hyperopia/QH_Tool.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto history = QH_Tool::FromJson(text);
    if (!history) return 0;
    const std::string written = QH_Tool::ToJson(*history);
    const auto again = QH_Tool::FromJson(written);
    if (!again || again->datas != history->datas || QH_Tool::ToJson(*again) != written) __builtin_trap();
    return 0;
}
