/*
 * Turns request descriptors into HTTP requests and writes the replies back into them before
 * running their callbacks. The request methods trim the URL, and all but the file download apply
 * the shared limits and go through Send; downloads go to the download cache instead. On completion
 * CodeInfoMes runs first, because the failure paths log the text it puts in the descriptor.
 * Backend posts are then judged by their JSON envelope, while texts, pictures and files are judged
 * by how the transfer ended and what it brought.
 */
#include "app/net/HttpWeb.h"

#include "app/core/GameStatic.h"
#include "app/net/DownloadCache.h"
#include "app/net/Envelope.h"
#include "app/net/NetFeedback.h"
#include "app/net/Networking.h"
#include "app/net/TokenRedaction.h"
#include "engine/assets/Image.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>

namespace {

// 5 * 1024 * 1024 bytes: the body limit for pictures, replacing the 4 MiB that SetGlobalConfig
// sets.
constexpr std::size_t kTextureBufferBytes = 5'242'880;
/// Backend replies are a few kilobytes; anything near this is not a reply of ours and is refused rather
/// than held in memory.
constexpr std::size_t kMaxReplyBytes = 4 << 20;
/// Text assets (agreements, catalogue texts) may be larger, but not without bound.
constexpr std::size_t kMaxTextBytes = 16 << 20;

// Cuts blanks at both ends and keeps inner ones; a string of blanks only becomes empty. For "
// ab\n" first is 1 and last is 2, so two characters are taken from index 1.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Finished only says that an answer arrived, not that it was a good one: a 404 can be finished
// without being 2xx.
bool IsFinished(const lt::HttpResponse& r) { return r.endState == lt::HttpEndState::Finished; }
bool Is2xx(const lt::HttpResponse& r) { return r.status >= 200 && r.status < 300; }

/// Sends through the app's client; without one the request fails at once, the same way a transport
/// failure would.
void Send(lt::HttpRequest request, std::function<void(const lt::HttpResponse&)> done) {
    lt::HttpClient* client = AppHttpClient();
    // On this path done runs before Send returns, so callers must have everything the callback
    // needs in place before they call.
    if (!client) {
        lt::HttpResponse r;
        r.result = lt::HttpResult::ConnectionError;
        r.endState = lt::HttpEndState::Error;
        r.error = "the HTTP client is not installed";
        done(r);
        return;
    }
    // Nothing awaits the detached task, so done is the only way the result gets back.
    client->send(std::move(request), std::move(done)).detach();
}

void LogFailure(const HttpFromConfig& config, const lt::HttpResponse& res) {
    lt::logger().error(config.Log + "\n" + res.error);
}

} // namespace

std::optional<HttpWeb::BackendDataCode> HttpWeb::DecodeEnvelope(const std::string& text) {
    // The false argument turns off exceptions: malformed text gives a discarded value, which is
    // not an object, so it ends here just like a valid array or number.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    BackendDataCode out;
    // code stays unset unless it is an integer that fits 32 bits. The string "200" and the number
    // 3000000000 both leave it unset, and DataFromJson then treats the reply as failed.
    if (auto it = j.find("code"); it != j.end() && it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) out.code = static_cast<std::int32_t>(v);
    }
    if (auto it = j.find("msg"); it != j.end() && it->is_string()) out.msg = it->get<std::string>();
    return out;
}

bool HttpWeb::IsNetworkReachability() {
    return lt::Reachability::current() != lt::NetworkReachability::NotReachable;
}

// Call this before setting a special body limit, since it overwrites maxBodyBytes.
void HttpWeb::SetGlobalConfig(lt::HttpRequest& request) {
    request.connectTimeout = std::chrono::seconds(10);
    request.timeout = std::chrono::seconds(10);
    request.retries = 2;
    request.maxBodyBytes = kMaxReplyBytes;
}

void HttpWeb::CodeInfoMes(const lt::HttpResponse& res, HttpFromConfig& config) {
    // This text remains when the end state matches none of the cases below.
    const char* text = "\nMeg:未知状态，无法解析！";
    switch (res.endState) {
    case lt::HttpEndState::Finished: text = "\nMeg:请求顺利完成"; break;
    case lt::HttpEndState::Error: text = "\nMeg:请求执行过程中出现意外错误"; break;
    case lt::HttpEndState::Aborted: text = "\nMeg:客户端已取消该请求"; break;
    case lt::HttpEndState::ConnectionTimedOut: text = "\nMeg:与服务器的连接超时"; break;
    case lt::HttpEndState::TimedOut: text = "\nMeg:请求未在指定时间内完成"; break;
    }
    config.Log = "Info:" + config.Name + text;
}

void HttpWeb::PostJson(const HttpFromConfigPtr& config) {
    if (!IsNetworkReachability()) {
        lt::logger().error("检测设备没有网络连接！");
        NetFeedback::OpenNotReachable();
        return;
    }
    // Raised only after the network check, so the early return above leaves no wait display
    // behind; the completion callback lowers it again.
    NetFeedback::WaitLoadActiveSet(config->IsPopup);

    lt::HttpRequest request;
    request.method = lt::HttpMethod::Post;
    request.url = Trimmed(config->Url);
    SetGlobalConfig(request);
    // The token goes out only while signed in: after sign-out an old token may still be held.
    if (GameStatic::IsLogin && !GameStatic::User_token.empty())
        request.headers.emplace_back("X-Authorization-With", GameStatic::User_token);
    if (config->Stream) {
        request.body = config->Stream->text;
        request.contentType = config->Stream->contentType;
    }
    // The captured shared pointer keeps the descriptor alive until the reply. The wait display
    // goes down last, after the descriptor's callbacks have run.
    Send(std::move(request), [config](const lt::HttpResponse& res) {
        CodeInfoMes(res, *config);
        DataFromJson(res, *config);
        NetFeedback::WaitLoadActiveSet(false);
    });
}

void HttpWeb::DataFromJson(const lt::HttpResponse& res, HttpFromConfig& config) {
    if (!IsFinished(res)) {
        LogFailure(config, res);
        NetFeedback::TipWarning(config.Log);
        config.RunFail();
        return;
    }
    // Handled before the body is decoded, and neither callback runs. Other HTTP statuses are not
    // looked at here: the envelope's code decides.
    if (res.status == 401) {
        NetFeedback::OpenLoginExpired();
        return;
    }
    lt::logger().warning(config.Name + "\n" + LoggedReply(res.body));
    const auto envelope = DecodeEnvelope(res.body);
    if (!envelope || !envelope->code) {
        // Nothing here says the call worked: treat it as failed rather than run Success on a guess.
        lt::logger().error(config.Name + "\n" + (envelope ? "回复缺少code字段" : "回复不是JSON对象"));
        config.RunFail();
        NetFeedback::TipWarning(kBadReplyTip);
        return;
    }
    RunEnvelope(config, res.body, *envelope->code, envelope->msg);
}

void HttpWeb::GetDate(const HttpFromConfigPtr& config) {
    auto request = lt::HttpRequest::get(Trimmed(config->Url));
    SetGlobalConfig(request);
    Send(std::move(request), [config](const lt::HttpResponse& res) {
        CodeInfoMes(res, *config);
        if (IsFinished(res)) {
            lt::logger().warning(config->Name + "\n" + LoggedReply(res.body));
            config->TextContent = res.body;
            config->RunSuccess();
        } else {
            LogFailure(*config, res);
            config->RunFail();
        }
    });
}

// The descriptor is taken by value so that the coroutine holds its own reference while it is
// suspended.
lt::Task<> HttpWeb::GetTxtDate(HttpFromConfigPtr config) {
    auto request = lt::HttpRequest::get(Trimmed(config->Url));
    SetGlobalConfig(request);
    request.maxBodyBytes = kMaxTextBytes;
    // Shared between the callback and this coroutine, which bridges the callback style of Send to
    // co_await.
    auto result = std::make_shared<lt::AsyncResult<lt::HttpResponse>>();
    Send(std::move(request), [result](const lt::HttpResponse& res) { result->set(res); });
    const lt::HttpResponse res = co_await lt::awaitResult(result);
    CodeInfoMes(res, *config);
    if (IsFinished(res)) {
        // The checks run left to right, so the file is written only for a 2xx reply with a save
        // path. A failed write is just logged; the text still reaches the caller.
        if (Is2xx(res) && !config->SavePath.empty() && !DownloadCache::ReplaceFile(config->SavePath, res.body))
            lt::logger().error(config->Log + "\n无法写入文件:" + config->SavePath);
        lt::logger().warning(config->Name + "\n" + LoggedReply(res.body));
        config->TextContent = res.body;
        config->RunSuccess();
    } else {
        LogFailure(*config, res);
        config->RunFail();
    }
}

void HttpWeb::GetTextureDate(const HttpFromConfigPtr& config) {
    auto request = lt::HttpRequest::get(Trimmed(config->Url));
    SetGlobalConfig(request);
    request.maxBodyBytes = kTextureBufferBytes;
    Send(std::move(request), [config](const lt::HttpResponse& res) {
        CodeInfoMes(res, *config);
        if (!IsFinished(res)) {
            LogFailure(*config, res);
            config->RunFail();
            return;
        }
        lt::Image image = lt::decodeImage(reinterpret_cast<const std::uint8_t*>(res.body.data()), res.body.size());
        // Only a picture goes into the cache: a cached file is never checked again.
        if (Is2xx(res) && !image.empty() && !config->SavePath.empty() &&
            !DownloadCache::ReplaceFile(config->SavePath, res.body))
            lt::logger().error(config->Log + "\n无法写入文件:" + config->SavePath);
        // The image is moved out here, so the cache test above has to come first. Undecodable data
        // leaves Texture2D null and still runs Success, so that callback must check it.
        config->Texture2D = image.empty() ? nullptr : std::make_shared<lt::Texture>(std::move(image), config->Name);
        config->RunSuccess();
    });
}

void HttpWeb::DownFileDate(const HttpFromConfigPtr& config) {
    DownloadCache* cache = AppDownloadCache();
    auto done = [config](const lt::HttpResponse& res) {
        CodeInfoMes(res, *config);
        // A file path is required as well, because success here means that the file is in place.
        if (IsFinished(res) && res.ok() && !res.filePath.empty()) {
            config->RunSuccess();
            lt::logger().warning("下载请求结束处理:" + config->Name);
        } else {
            // An error page is not the file: the cache must stay empty so the next load tries again.
            lt::HttpResponse shown = res;
            if (shown.error.empty()) shown.error = "HTTP " + std::to_string(res.status);
            LogFailure(*config, shown);
            config->RunFail();
        }
    };
    if (!cache) {
        lt::HttpResponse r;
        r.error = "the download cache is not installed";
        // The empty file path sends this made-up response down the failure branch, so the caller's
        // Fail still runs.
        done(r);
        return;
    }
    // One retry is allowed. If a download to the same path is already running, Fetch joins it and
    // done gets that transfer's result.
    cache->Fetch(Trimmed(config->Url), config->SavePath, 1, std::move(done));
}
