#pragma once
// The drill's tables (skins, vision levels, distances), the picture size, the time stamp and the history
// kept in the stored preference "QH_HistoryData". Stateless.
#include "app/hyperopia/QH_Data.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt {
class Preferences;
}

class QH_Tool {
public:
    QH_Tool() = delete;

    static inline const std::string HistoryKey = "QH_HistoryData";
    /// Where a stored history that does not read is kept instead of being overwritten.
    static inline const std::string CorruptHistoryKey = "QH_HistoryData_Corrupt";
    static constexpr std::size_t MaxHistory = 200;

    /// The skin table by drop-down position; "请检查数据" / 0 outside it.
    static std::string GetSkinName(int VersionDropdown);
    static int GetSkinTime(int VersionDropdown);
    /// Decimal acuity of data.planDropdown; 0 for a caption outside the table (compared exactly).
    static float GetEyeDate(const QH_Data& data);
    static float GetEyeDate(std::string_view planCaption);
    /// Pictures shown per level; 0 outside the table.
    static int GeTLoadNumber(const QH_Data& data);
    static int GeTLoadNumber(std::string_view planCaption);
    /// True when the caption is one of the thirteen level captions.
    static bool IsLevelCaption(std::string_view planCaption);
    /// The level captions in ascending order.
    static const std::vector<std::string>& LevelCaptions();
    /// Viewing distance in centimetres; 100 for any other caption.
    static float GetDistanceDate(std::string_view DistanceDropdown);
    /// Side of the (square) drill picture in canvas units. A level outside the table has no size: 0, with an
    /// error log, instead of the NaN its zero acuity would give.
    /// On a screen with a stored true-size calibration the picture is drawn at its true visual angle: the
    /// device's own millimetres per unit take the place of the fixed 4.363335 cm per 1300 units.
    static float GetEyeSizeTexture(const QH_Data& data);
    /// The side with a given scale (millimetres per canvas unit), or the fixed scale when there is none.
    static float GetEyeSizeTexture(const QH_Data& data, std::optional<float> mmPerUnit);

    /// "MM/DD HH:MM " of the local time now, or of `local`.
    static std::string GetDateTime();
    static std::string GetDateTime(const std::tm& local);

    /// The stored history; empty when nothing is stored or the text does not read.
    static std::vector<QH_Data> GetHistoryData();
    /// Puts one drill's records (in visiting order) in front of the stored history, keeping at most 200. A
    /// stored text that does not read is moved to CorruptHistoryKey (error log) before the new history is
    /// written.
    static void SetHistoryData(const std::vector<QH_Data>& Datas);

    /// The history as stored: {"datas":[{nine keys in order}...]} with no white space.
    static std::string ToJson(const QH_Response& response);
    /// nullopt when `text` is not a history.
    static std::optional<QH_Response> FromJson(std::string_view text);
};
