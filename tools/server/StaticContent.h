#pragma once

#include "tools/server/Reply.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lt::server {

// Serves the files under one root, read-only. Nothing outside the root is reachable: no "..",
// no absolute paths, no symbolic link that leads out.
class StaticContent {
public:
    // `root` must be an existing directory.
    explicit StaticContent(const std::filesystem::path& root);

    // `urlPath` is the decoded request path; `range` the "Range" header (empty when absent).
    Reply serve(const std::string& urlPath, const std::string& range) const;

    // The file inside the root that the path names, or nullopt when it names nothing servable.
    std::optional<std::filesystem::path> resolve(const std::string& urlPath) const;

private:
    std::filesystem::path root_; // canonical
};

} // namespace lt::server
