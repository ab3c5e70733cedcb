#pragma once
// The backend client: backend API calls with the envelope decoding, error reports, and the text, picture
// and file requests of the loaders. Every callback runs on the main thread.
#include "app/net/HttpFromConfig.h"
#include "engine/core/Task.h"
#include "engine/net/HttpResponse.h"

#include <cstdint>
#include <optional>
#include <string>

class HttpWeb {
public:
    HttpWeb() = delete;

    /// The backend envelope; `code` is absent when the reply has no integer "code".
    struct BackendDataCode {
        std::optional<std::int32_t> code;
        std::string msg;
    };
    /// Decodes an envelope; nothing when `text` is not a JSON object.
    static std::optional<BackendDataCode> DecodeEnvelope(const std::string& text);

    /// True when the device has a carrier or local network.
    static bool IsNetworkReachability();
    /// Connect and request time-outs of 10 s, at most 2 retries.
    static void SetGlobalConfig(lt::HttpRequest& request);

    /// POSTs Stream to Url: no network → the no-network panel and no request; the waiting overlay while it
    /// runs; the token header only while signed in; the reply's envelope decides between the callbacks.
    static void PostJson(const HttpFromConfigPtr& config);
    /// GETs Url (error reports): no reachability check, no overlay.
    static void GetDate(const HttpFromConfigPtr& config);
    /// As GetDate; a 2xx body also replaces the file SavePath first. Completes after the callback.
    static lt::Task<> GetTxtDate(HttpFromConfigPtr config);
    /// GETs a picture of at most 5 MiB: a 2xx body that decodes replaces SavePath; Texture2D is the picture.
    static void GetTextureDate(const HttpFromConfigPtr& config);
    /// Streams Url into SavePath (one retry, the client's own time-outs).
    static void DownFileDate(const HttpFromConfigPtr& config);

    /// Writes "Info:" + Name + the state text of the request's end into Log.
    static void CodeInfoMes(const lt::HttpResponse& res, HttpFromConfig& config);
    /// The completion of PostJson: login expiry, failure tips and the envelope's code.
    static void DataFromJson(const lt::HttpResponse& res, HttpFromConfig& config);

    /// Shown when a reply cannot be understood (not a JSON object, or without a code).
    static inline const std::string kBadReplyTip = "服务器返回的数据无法识别\n请稍后重试";
};
