#pragma once
// Shared vocabulary of the package manager: play modes and operation outcomes.
#include "engine/core/Task.h"

#include <string>

namespace lt {

/// Where a package's files come from.
enum class PlayMode {
    EditorSimulate, ///< a local package folder, read in place (development)
    Offline,        ///< the package folder shipped with the application, read in place
    Host,           ///< a local cache fed by a main and a fallback host
    Web,            ///< the hosts only; nothing is cached on disk
};

/// How an asynchronous package operation ended; `error` is empty on success.
struct PackageResult {
    bool ok = false;
    std::string error;
};

struct PackageVersionResult {
    bool ok = false;
    std::string version;
    std::string error;
    bool notFound = false; ///< the content server answered that it has no such package (HTTP 404)
};

using PackageOperation = AsyncResultPtr<PackageResult>;

/// A result that is already decided (local operations finish at once).
inline PackageOperation finishedOperation(bool ok, std::string error = {}) {
    auto r = std::make_shared<AsyncResult<PackageResult>>();
    r->set({ok, std::move(error)});
    return r;
}

} // namespace lt
