#pragma once
// Awaitable web requests: each operation runs one request without blocking the main thread, fills the
// descriptor with the result and runs its Success or Fail callback. The content kinds with a cache folder
// (pictures, texts, bundles) are served from the download cache once fetched.
#include "app/utility/Enums.h"
#include "app/net/HttpFromConfig.h"
#include "engine/core/Task.h"
#include "engine/net/HttpResponse.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class WebTask {
public:
    WebTask() = delete;

    /// The backend envelope as this layer reads it: "message", or "msg" when a reply has no "message".
    struct BackendDataCode {
        std::optional<std::int32_t> code;
        std::string message;
    };

    static lt::Task<> GetAudioClip(HttpFromConfigPtr config);
    static lt::Task<> GetTextureGif(HttpFromConfigPtr config);
    /// Runs Success, then gives the bundle as the result (AssetBundle stays unset); null on failure.
    static lt::Task<lt::AssetBundlePtr> GetAssetBundles(HttpFromConfigPtr config);
    static lt::Task<> GetAssetBundle(HttpFromConfigPtr config);
    static lt::Task<> GetTexture(HttpFromConfigPtr config);
    static lt::Task<> GetText(HttpFromConfigPtr config);
    static lt::Task<> Get(HttpFromConfigPtr config);
    /// Url := Url + "?" + the pairs as "k=v" joined by "&" (values escaped), then Get.
    static lt::Task<> GetWithParams(HttpFromConfigPtr config, lt::HttpFields parameters);
    static lt::Task<> PostJson(HttpFromConfigPtr config);
    /// Throws std::runtime_error with the request's error when the request fails.
    static lt::Task<> PostForm(HttpFromConfigPtr config, lt::HttpFields formData);
    /// Downloads `url` into `savePath` (never leaving a partial file); true on a 2xx answer.
    static lt::Task<bool> DownloadFile(std::string url, std::string savePath);
    /// The cached file's local URL, downloading it first when missing; `url` itself when it cannot be had.
    static lt::Task<std::string> GetLocalFile(std::string url, DownloadFileType fileType);
    /// Fills the cache with downloadUrl + each name, one after the other, in the background.
    static void GetAssetBundleList(std::string downloadUrl, std::vector<std::string> abNames);

    /// Writes the result text into Log; true exactly for a successful request.
    static bool ResponseCodeResult(const lt::HttpResponse& request, HttpFromConfig& config);
    static std::optional<BackendDataCode> DecodeEnvelope(const std::string& data);
    static void DataFromJson(HttpFromConfig& config, const std::string& data);
    static void ResponseCodeFile(const lt::HttpResponse& request, HttpFromConfig& config);
    static std::string GetPlatSavePath(const std::string& savePath);

    /// Runs one request: "file://" URLs are read from the app's data folder (nothing outside it), every
    /// other URL goes to the HTTP client.
    static lt::Task<lt::HttpResponse> Fetch(lt::HttpRequest request);
};
