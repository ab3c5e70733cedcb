#pragma once
// The request descriptor: one per request, created by the caller, filled by the request layer and handed
// back to the caller's callbacks. Requests hold it through a shared pointer, so it outlives the caller's
// stack frame until the last callback has run.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A request body ready to send: the caller's request record serialised as JSON text.
struct HttpUploadStream {
    std::string text;
    std::string contentType = "application/json; charset=utf-8";

    static std::shared_ptr<const HttpUploadStream> Json(std::string json) {
        auto s = std::make_shared<HttpUploadStream>();
        s->text = std::move(json);
        return s;
    }
};
using HttpStream = std::shared_ptr<const HttpUploadStream>;

class HttpFromConfig {
public:
    using Callback = std::function<void(HttpFromConfig&)>;

    std::string Name;
    std::string AbName;
    std::string Url;
    std::string ToJson;
    std::string Log;
    std::string TextContent;
    std::string SavePath;
    bool IsPopup = true;
    HttpStream Stream; ///< null: no body
    lt::TexturePtr Texture2D;
    lt::AudioClipPtr AudioClip;
    lt::AssetBundlePtr AssetBundle;
    std::vector<std::uint8_t> Byte;
    Callback Success;
    Callback Fail;

    HttpFromConfig() = default;
    /// A backend call: Url := FormalUrl + Interface.
    HttpFromConfig(std::string name, const std::string& Interface, HttpStream stream, Callback success, Callback fail);
    HttpFromConfig(std::string name, const std::string& Interface, HttpStream stream, bool isPopup, Callback success,
                   Callback fail);
    /// An error report: Url := FormErrorLog + parameters.
    HttpFromConfig(std::string name, const std::string& parameters);
    HttpFromConfig(std::string name, std::string url, std::string savePath);
    HttpFromConfig(std::string name, std::string url, std::string savePath, Callback success);
    HttpFromConfig(std::string name, std::string url, std::string savePath, Callback success, Callback fail);
    HttpFromConfig(std::string name, std::string url, Callback success);
    HttpFromConfig(std::string name, std::string url, Callback success, Callback fail);

    /// Runs Success / Fail when set.
    void RunSuccess() {
        if (Success) Success(*this);
    }
    void RunFail() {
        if (Fail) Fail(*this);
    }
};
using HttpFromConfigPtr = std::shared_ptr<HttpFromConfig>;
