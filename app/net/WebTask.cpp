/*
 * Turns awaited requests into filled descriptors and callbacks. Fetch gets a response from disk or
 * from the HTTP client; the routine that called it decodes the body where needed and lets
 * ResponseCodeResult write Log and choose the branch. A body that arrives but cannot be decoded is
 * first marked as failed, so it takes the same path as a network error. Cached kinds first swap
 * Url for the local address given by GetLocalFile, which downloads through the cache when the file
 * is missing. For PostJson a successful transfer is only half the answer: the envelope's code
 * still has to be read.
 */
#include "app/net/WebTask.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/PathStatic.h"
#include "app/net/DownloadCache.h"
#include "app/net/HttpWeb.h"
#include "app/net/Envelope.h"
#include "app/net/NetFeedback.h"
#include "app/net/Networking.h"
#include "app/net/TokenRedaction.h"
#include "engine/assets/Image.h"
#include "engine/core/Engine.h"
#include "engine/net/UrlEncoding.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileScheme = "file://";

// Prefers the message in the response, then the status, so a 404 without a message reads "HTTP
// 404".
std::string ErrorText(const lt::HttpResponse& r) {
    if (!r.error.empty()) return r.error;
    if (r.status) return "HTTP " + std::to_string(r.status);
    return "request failed";
}

std::string Format2(const char* head, const std::string& a, const char* mid, const std::string& b) {
    return head + a + mid + b;
}

/// The file behind a local URL, when it lies inside the app's data folder.
std::optional<fs::path> LocalPath(const std::string& url) {
    // A search limited to position 0 can match only at the start, so this is a prefix test.
    if (url.rfind(kFileScheme, 0) != 0) return std::nullopt;
    const std::string& root = PathStatic::PersistentDataPath::PERSISTENTDATA;
    if (root.empty()) return std::nullopt;
    std::error_code ec;
    // Resolves ".." and symbolic links and accepts a file that does not exist, so "root/../x" is
    // compared as the place it really leads to.
    const fs::path file = fs::weakly_canonical(fs::path(url.substr(kFileScheme.size())), ec);
    if (ec) return std::nullopt;
    const fs::path base = fs::weakly_canonical(fs::path(root), ec);
    if (ec) return std::nullopt;
    // The comparison goes by path component, not by text: with base /data/app, the path
    // /data/app2/x fails at app2 although the strings begin alike.
    auto b = base.begin();
    auto f = file.begin();
    for (; b != base.end(); ++b, ++f)
        if (f == file.end() || *f != *b) return std::nullopt;
    return file;
}

// Gives the same kind of response as a network request, so callers of Fetch need not tell files
// from servers. A refused or unopenable path becomes a ConnectionError.
lt::HttpResponse ReadLocal(const std::string& url) {
    lt::HttpResponse r;
    const auto path = LocalPath(url);
    if (!path) {
        r.result = lt::HttpResult::ConnectionError;
        r.error = "local address outside the app's data folder: " + url;
        return r;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        r.result = lt::HttpResult::ConnectionError;
        r.error = "cannot open " + path->string();
        return r;
    }
    std::ostringstream s;
    s << in.rdbuf();
    r.body = s.str();
    r.result = lt::HttpResult::Success;
    r.endState = lt::HttpEndState::Finished;
    r.status = 200;
    r.downloadedBytes = r.body.size();
    return r;
}

// Changes only result and error. The status stays, so Log can show "Code:200" next to a failure
// text.
void MarkUndecodable(lt::HttpResponse& r, const std::string& what) {
    r.result = lt::HttpResult::DataProcessingError;
    r.error = what;
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

} // namespace

std::string WebTask::GetPlatSavePath(const std::string& savePath) { return std::string(kFileScheme) + savePath; }

// Overwrites Log on each call. With status 200 and Name "A" it begins "Code:200,Info:A"; the
// address is added only on success.
bool WebTask::ResponseCodeResult(const lt::HttpResponse& request, HttpFromConfig& config) {
    const char* text = "无网络状态";
    switch (request.result) {
    case lt::HttpResult::Success: text = "访问成功地址:"; break;
    case lt::HttpResult::InProgress: text = "网络无法访问,服务器响应慢"; break;
    case lt::HttpResult::ConnectionError: text = "网络连接无法请求,检测没有移动网络"; break;
    case lt::HttpResult::ProtocolError: text = "网络协议错误,刷新网络连接"; break;
    case lt::HttpResult::DataProcessingError: text = "网络接收数据丢失,截图联系服务老师"; break;
    }
    const bool ok = request.result == lt::HttpResult::Success;
    config.Log = "Code:" + std::to_string(static_cast<std::int64_t>(request.status)) + ",Info:" + config.Name + text +
                 (ok ? config.Url : std::string{});
    return ok;
}

// The request is taken by value so that the coroutine frame owns it and does not depend on the
// caller's object. Without a client the caller gets a ConnectionError response, not an exception.
lt::Task<lt::HttpResponse> WebTask::Fetch(lt::HttpRequest request) {
    if (request.url.rfind(kFileScheme, 0) == 0) co_return ReadLocal(request.url);
    lt::HttpClient* client = AppHttpClient();
    if (!client) {
        lt::HttpResponse r;
        r.result = lt::HttpResult::ConnectionError;
        r.error = "the HTTP client is not installed";
        co_return r;
    }
    // Shared by the callback and this frame, so the callback holds a valid object of its own
    // whichever of the two ends first.
    auto result = std::make_shared<lt::AsyncResult<lt::HttpResponse>>();
    // The handle lives in this frame: a routine whose owner goes away cancels its request.
    lt::HttpRequestHandle handle =
        client->send(std::move(request), [result](const lt::HttpResponse& r) { result->set(r); });
    co_return co_await lt::awaitResult(result);
}

lt::Task<> WebTask::GetAudioClip(HttpFromConfigPtr config) {
    lt::logger().warning("下载音频文件:" + config->Url);
    lt::HttpResponse res = co_await Fetch(lt::HttpRequest::get(config->Url));
    // An empty body counts as a failure here, while GetTextureGif accepts one.
    if (res.ok() && res.body.empty()) MarkUndecodable(res, "empty audio data");
    if (ResponseCodeResult(res, *config)) {
        auto clip = std::make_shared<lt::AudioClip>();
        clip->name = DownloadCache::FileNameOf(config->Url);
        // The bytes are stored as received, still encoded.
        clip->encoded = Bytes(res.body);
        config->AudioClip = std::move(clip);
        config->RunSuccess();
    } else {
        lt::logger().error(Format2("地址", config->Url, "\n下载音频文件失败:", ErrorText(res)));
        config->RunFail();
    }
}

lt::Task<> WebTask::GetTextureGif(HttpFromConfigPtr config) {
    lt::logger().warning("下载贴图Gif文件:" + config->Url);
    const lt::HttpResponse res = co_await Fetch(lt::HttpRequest::get(config->Url));
    if (ResponseCodeResult(res, *config)) {
        // The bytes are handed over undecoded, so success says nothing about whether they form a
        // picture.
        config->Byte = Bytes(res.body);
        config->RunSuccess();
    } else {
        lt::logger().error(Format2("地址", config->Url, "\n下载贴图文件失败:", ErrorText(res)));
        config->RunFail();
    }
}

// Requests Url directly and always loads from memory; unlike GetAssetBundle it does not look in
// the cache.
lt::Task<lt::AssetBundlePtr> WebTask::GetAssetBundles(HttpFromConfigPtr config) {
    lt::logger().warning("下载AssetBundle包:" + config->Url);
    lt::HttpResponse res = co_await Fetch(lt::HttpRequest::get(config->Url));
    lt::AssetBundlePtr bundle;
    if (res.ok()) {
        std::string why;
        bundle = lt::AssetBundle::loadFromMemory(Bytes(res.body), &why);
        // Has to come before ResponseCodeResult, which picks the branch from result alone.
        if (!bundle) MarkUndecodable(res, "not an asset bundle: " + why);
    }
    if (ResponseCodeResult(res, *config)) {
        config->RunSuccess();
        co_return bundle;
    }
    lt::logger().error(Format2("地址", config->Url, "\n下载AssetBundle包失败:", ErrorText(res)));
    config->RunFail();
    co_return nullptr;
}

lt::Task<> WebTask::GetAssetBundle(HttpFromConfigPtr config) {
    // From here on Url holds the local address if the file is cached, so the log lines and the
    // callback see that one instead of the address passed in.
    config->Url = co_await GetLocalFile(config->Url, DownloadFileType::ASSETBUNDLE);
    lt::logger().warning("下载AssetBundle包:" + config->Url);
    lt::HttpResponse res;
    lt::AssetBundlePtr bundle;
    std::string why;
    if (auto local = LocalPath(config->Url)) {
        // A cached bundle is opened in place and read lazily instead of being copied into memory.
        bundle = lt::AssetBundle::loadFromFile(local->string(), &why);
        // No request runs for a local bundle, so the response is filled in by hand as a success.
        // If the bundle did not open, the shared check below turns it into a failure.
        res.endState = lt::HttpEndState::Finished;
        res.result = lt::HttpResult::Success;
        res.status = 200;
    } else {
        res = co_await Fetch(lt::HttpRequest::get(config->Url));
        if (res.ok()) bundle = lt::AssetBundle::loadFromMemory(Bytes(res.body), &why);
    }
    if (res.ok() && !bundle) MarkUndecodable(res, "not an asset bundle: " + why);
    if (ResponseCodeResult(res, *config)) {
        config->AssetBundle = std::move(bundle);
        config->RunSuccess();
    } else {
        lt::logger().error(Format2("地址", config->Url, "\n下载AssetBundle包失败:", ErrorText(res)));
        config->RunFail();
    }
}

lt::Task<> WebTask::GetTexture(HttpFromConfigPtr config) {
    config->Url = co_await GetLocalFile(config->Url, DownloadFileType::TEXTUREFILE);
    lt::HttpResponse res = co_await Fetch(lt::HttpRequest::get(config->Url));
    lt::Image image;
    if (res.ok()) {
        image = lt::decodeImage(reinterpret_cast<const std::uint8_t*>(res.body.data()), res.body.size());
        // Checked before the image is moved into the texture, so Success never runs with an empty
        // picture.
        if (image.empty()) MarkUndecodable(res, "not a picture");
    }
    if (ResponseCodeResult(res, *config)) {
        config->Texture2D = std::make_shared<lt::Texture>(std::move(image), DownloadCache::FileNameOf(config->Url));
        config->RunSuccess();
    } else {
        lt::logger().error(Format2("地址", config->Url, "\n下载贴图文件失败:", ErrorText(res)));
        config->RunFail();
    }
}

lt::Task<> WebTask::GetText(HttpFromConfigPtr config) {
    config->Url = co_await GetLocalFile(config->Url, DownloadFileType::TEXTFILE);
    const lt::HttpResponse res = co_await Fetch(lt::HttpRequest::get(config->Url));
    if (ResponseCodeResult(res, *config)) {
        config->TextContent = res.body;
        config->RunSuccess();
    } else {
        lt::logger().error(Format2("地址", config->Url, "\n下载文本文件失败:", ErrorText(res)));
        config->RunFail();
    }
}

lt::Task<> WebTask::Get(HttpFromConfigPtr config) {
    const lt::HttpResponse res = co_await Fetch(lt::HttpRequest::get(config->Url));
    if (ResponseCodeResult(res, *config)) {
        config->TextContent = res.body;
        config->RunSuccess();
    } else {
        lt::logger().error(config->Name + "请求失败:" + ErrorText(res));
        config->RunFail();
    }
}

// The pairs (a,1) and (b,2) give "a=1&b=2". The "?" is added even for an empty list, so Url should
// not carry a query yet. Url changes in place: running the same descriptor again would append the
// query a second time.
lt::Task<> WebTask::GetWithParams(HttpFromConfigPtr config, lt::HttpFields parameters) {
    std::string query;
    for (const auto& [key, value] : parameters) {
        if (!query.empty()) query += "&";
        // Keys are escaped too, so no key can add or end a field.
        query += lt::percentEncode(key) + "=" + lt::percentEncode(value);
    }
    config->Url += "?" + query;
    co_await Get(config);
}

lt::Task<> WebTask::PostJson(HttpFromConfigPtr config) {
    lt::HttpRequest request;
    request.method = lt::HttpMethod::Post;
    request.url = config->Url;
    request.body = config->ToJson;
    request.contentType = "application/json";
    if (GameStatic::IsLogin && !GameStatic::User_token.empty())
        request.headers.emplace_back("X-Authorization-With", GameStatic::User_token);
    // Only popup requests show the overlay, but it is hidden after each request, before the
    // envelope or a failure is handled, so callbacks and panels do not start underneath it.
    if (config->IsPopup) NetFeedback::WaitLoadActiveSet(true);
    const lt::HttpResponse res = co_await Fetch(std::move(request));
    NetFeedback::WaitLoadActiveSet(false);
    lt::logger().warning(config->Name + LoggedReply(res.body));
    if (ResponseCodeResult(res, *config)) {
        DataFromJson(*config, res.body);
    } else {
        lt::logger().error(config->Name + "请求失败:" + ErrorText(res));
        ResponseCodeFile(res, *config);
    }
}

// Runs no callback: success simply returns and failure throws, with Log written in both cases.
lt::Task<> WebTask::PostForm(HttpFromConfigPtr config, lt::HttpFields formData) {
    const lt::HttpResponse res = co_await Fetch(lt::HttpRequest::postForm(config->Url, formData));
    if (!ResponseCodeResult(res, *config)) throw std::runtime_error(ErrorText(res));
}

std::optional<WebTask::BackendDataCode> WebTask::DecodeEnvelope(const std::string& data) {
    const nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
    // With exceptions off, unparsable text yields a discarded value, which is not an object
    // either, so it ends here together with arrays and bare scalars.
    if (!j.is_object()) return std::nullopt;
    BackendDataCode out;
    if (auto it = j.find("code"); it != j.end() && it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        // An integer such as 3000000000 does not fit 32 bits and leaves code absent, which
        // DataFromJson treats as an unreadable reply.
        if (v >= INT32_MIN && v <= INT32_MAX) out.code = static_cast<std::int32_t>(v);
    }
    // A value that is not a string counts as missing, so a numeric "message" falls back to "msg".
    // An empty "message" is present and wins.
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt;
    };
    out.message = text("message").value_or(text("msg").value_or(std::string{}));
    return out;
}

// A reply without a usable code runs Fail first and shows the tip afterwards. Otherwise the raw
// text goes along with the decoded code and message.
void WebTask::DataFromJson(HttpFromConfig& config, const std::string& data) {
    const auto envelope = DecodeEnvelope(data);
    if (!envelope || !envelope->code) {
        config.RunFail();
        NetFeedback::TipWarning(HttpWeb::kBadReplyTip);
        return;
    }
    RunEnvelope(config, data, *envelope->code, envelope->message);
}

// Writes Log itself, so it also works without an earlier ResponseCodeResult call; after PostJson
// the text is simply written again. The tip depends on IsPopup, but a 401 opens the login panel
// for silent requests too.
void WebTask::ResponseCodeFile(const lt::HttpResponse& request, HttpFromConfig& config) {
    ResponseCodeResult(request, config);
    config.RunFail();
    NetFeedback::WaitLoadActiveSet(false);
    if (config.IsPopup) NetFeedback::TipWarning(config.Log);
    if (request.status == 401) NetFeedback::OpenLoginExpired();
}

lt::Task<bool> WebTask::DownloadFile(std::string url, std::string savePath) {
    auto result = std::make_shared<lt::AsyncResult<lt::HttpResponse>>();
    auto done = [result](const lt::HttpResponse& r) { result->set(r); };
    if (DownloadCache* cache = AppDownloadCache()) {
        cache->Fetch(url, savePath, 0, done);
    } else {
        lt::HttpResponse r;
        r.error = "the download cache is not installed";
        done(r);
    }
    const lt::HttpResponse res = co_await lt::awaitResult(result);
    // Needs a stored file path as well as a good answer, since callers go on to open the file.
    if (res.ok() && !res.filePath.empty()) co_return true;
    lt::logger().error(Format2("地址", url, "\n下载文件失败:", ErrorText(res)));
    co_return false;
}

lt::Task<std::string> WebTask::GetLocalFile(std::string url, DownloadFileType fileType) {
    const auto path = DownloadCache::CachePath(url, fileType);
    if (!path) co_return url; // a name that cannot be a cache file: fetched from the network each time
    std::error_code ec;
    // With the error code overload a file system error does not throw but counts as a missing
    // file, which leads to a download.
    if (fs::is_regular_file(*path, ec)) co_return GetPlatSavePath(*path);
    const bool stored = co_await DownloadFile(url, *path);
    // After a failed download the original address goes back, so the caller's own Fetch still
    // tries the network directly.
    co_return stored ? GetPlatSavePath(*path) : url;
}

void WebTask::GetAssetBundleList(std::string downloadUrl, std::vector<std::string> abNames) {
    lt::Engine* engine = App().engine;
    if (!engine) {
        lt::logger().error("GetAssetBundleList: no engine is running");
        return;
    }
    // The lambda captures nothing and takes its data as parameters: captures live in the lambda
    // object, which is gone once this function returns, while parameters are kept in the coroutine
    // frame.
    auto run = [](std::string base, std::vector<std::string> names) -> lt::Task<> {
        for (const auto& name : names) {
            // A handler may not contain co_await, so the exception is only noted here and the
            // pause follows after the catch block. A download that fails without throwing goes on
            // to the next name without a pause.
            bool failed = false;
            try {
                co_await GetLocalFile(base + name, DownloadFileType::ASSETBUNDLE);
            } catch (const std::exception& e) {
                lt::logger().error("GetAssetBundleList:" + base + name + "\n" + e.what());
                failed = true;
            }
            if (failed) co_await lt::delayMs(10);
        }
    };
    // Not awaited by anyone: the routine belongs to no object and runs to its end.
    engine->scheduler().start(run(std::move(downloadUrl), std::move(abNames)), nullptr);
}
