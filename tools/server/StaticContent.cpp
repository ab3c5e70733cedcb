/*
 * Serves regular files from one root directory. A request path is first resolved to a canonical
 * file inside the root, and whatever fails there is answered with 404. The reply then names the
 * file and a byte span instead of loading the contents, and a range header narrows that span or
 * gets the request refused.
 */
#include "tools/server/StaticContent.h"

#include "tools/server/ByteRange.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

namespace lt::server {

namespace {

namespace fs = std::filesystem;

std::string contentTypeFor(const fs::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes = {{
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".json", "application/json; charset=utf-8"},
        {".xml", "application/xml; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".svg", "image/svg+xml"},
        {".mp3", "audio/mpeg"},
        {".wav", "audio/wav"},
        {".ogg", "audio/ogg"},
        {".mp4", "video/mp4"},
        {".webm", "video/webm"},
        {".zip", "application/zip"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".ttc", "font/collection"},
    }};
    std::string ext = file.extension().string();
    // Lower-casing lets "A.PNG" match ".png"; the cast to unsigned char keeps tolower() defined
    // for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [suffix, type] : kTypes)
        if (ext == suffix) return std::string(type);
    return "application/octet-stream";
}

// True when `path` equals `root` or lies beneath it; both are canonical.
bool isInside(const fs::path& path, const fs::path& root) {
    // Compares whole path components, not characters, so "/srv/www2" does not count as inside
    // "/srv/www".
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p)
        if (p == path.end() || *p != *r) return false;
    return true;
}

} // namespace

// canonical() throws when the root does not exist. The stored root must be canonical because
// isInside() compares it with canonical paths.
StaticContent::StaticContent(const fs::path& root) : root_(fs::canonical(root)) {}

std::optional<fs::path> StaticContent::resolve(const std::string& urlPath) const {
    // A NUL would end the path early in system calls, and a backslash is a separator on Windows,
    // so neither may reach the segment loop.
    if (urlPath.find('\0') != std::string::npos || urlPath.find('\\') != std::string::npos)
        return std::nullopt;
    // Rebuild the path from its segments so that no segment can be absolute or climb out.
    fs::path relative;
    size_t start = 0;
    while (start <= urlPath.size()) {
        size_t end = urlPath.find('/', start);
        if (end == std::string::npos) end = urlPath.size();
        const std::string_view segment(urlPath.data() + start, end - start);
        if (segment == "..") return std::nullopt;
        // Empty and "." segments are dropped: "/img//./a.png" becomes "img/a.png".
        if (!segment.empty() && segment != ".") relative /= fs::path(std::string(segment));
        start = end + 1;
    }
    // Paths such as "/" name the root itself, which is not a file.
    if (relative.empty()) return std::nullopt;

    std::error_code ec;
    // canonical() follows every link, so a link pointing out of the root is caught by isInside().
    const fs::path real = fs::canonical(root_ / relative, ec);
    // A missing file sets ec in canonical(); directories fail the regular file test.
    if (ec || !isInside(real, root_) || !fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

Reply StaticContent::serve(const std::string& urlPath, const std::string& range) const {
    const auto file = resolve(urlPath);
    if (!file) return textReply(404, "not found");
    std::error_code ec;
    // The file may vanish after resolve(), so a failed size query is also a 404.
    const std::uint64_t size = fs::file_size(*file, ec);
    if (ec) return textReply(404, "not found");

    Reply reply;
    reply.contentType = contentTypeFor(*file);
    reply.headers.emplace_back("Accept-Ranges", "bytes");
    // Starts as the whole file; a partial range below only changes the offset and length.
    reply.file = FileSlice{*file, 0, size};
    if (range.empty()) return reply;

    const ByteRange r = parseByteRange(range, size);
    switch (r.kind) {
    case ByteRange::Kind::Whole:
        break;
    case ByteRange::Kind::Partial:
        reply.status = 206;
        reply.file->offset = r.first;
        reply.file->length = r.length;
        // The last position is inclusive: first 10 and length 20 in a 100-byte file give "bytes
        // 10-29/100".
        reply.headers.emplace_back("Content-Range", "bytes " + std::to_string(r.first) + "-" +
                                                        std::to_string(r.first + r.length - 1) + "/" +
                                                        std::to_string(size));
        break;
    case ByteRange::Kind::Unsatisfiable: {
        Reply refused = textReply(416, "");
        refused.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        return refused;
    }
    }
    return reply;
}

} // namespace lt::server
