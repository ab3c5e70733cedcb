#pragma once
// Process-wide enumerations and the package updater's callback interface.
#include <cstdint>
#include <string>

enum class UpdateMode : std::int32_t { EditorSimulateMode = 0, OfflinePlayMode = 1, HostPlayMode = 2, WebPlayMode = 3 };

/// Selects the cache folder of a download; any other value selects OTHERFILE.
enum class DownloadFileType : std::int32_t { TEXTUREFILE = 0, AUDIOFILE = 1, VIDEOFILE = 2, TEXTFILE = 3, ASSETBUNDLE = 4 };

/// Bundle group written by member name into content URLs.
enum class AssetBundleText : std::int32_t { Common = 0, Theme = 1 };
const char* ToString(AssetBundleText group);

/// How the package updater reports progress.
class IUpdater {
public:
    virtual ~IUpdater() = default;
    virtual void OnMessage(const std::string& msg) = 0;
    virtual void OnProgress(float progress) = 0;
    virtual void OnVersion(const std::string& ver) = 0;
    /// `error` is empty unless there is something to report.
    virtual void OnUpdateFinish(bool result, const std::string& error) = 0;
};
