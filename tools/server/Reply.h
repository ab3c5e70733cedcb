#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lt::server {

// Part of a file sent as the body, read only when the response is written.
struct FileSlice {
    std::filesystem::path path;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// What a handler answers; the dispatcher turns it into the HTTP response (and may cut it short).
struct Reply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::optional<FileSlice> file; // when set, the body is this slice and `body` is ignored
    std::vector<std::pair<std::string, std::string>> headers;

    std::uint64_t bodySize() const { return file ? file->length : body.size(); }
};

// A JSON body; text that is not valid UTF-8 is replaced rather than refused, so stored bytes never
// make a reply fail.
Reply jsonReply(const nlohmann::json& value, int status = 200);
Reply textReply(int status, std::string text);

} // namespace lt::server
