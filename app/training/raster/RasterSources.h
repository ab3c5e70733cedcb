#pragma once
// How the grating code receives its built-in resources and reports on them: it never touches files or the
// engine's log itself, so it runs the same in the app, in tools and in tests.
#include <functional>
#include <optional>
#include <string>

/// Returns the text of the built-in resource at `resourcePath` (no extension), or nullopt when there is none.
using ResourceTextLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

/// Receives one warning about data that was skipped or could not be used.
using RasterWarningSink = std::function<void(const std::string& message)>;

enum class RasterLogLevel { Log, Warning };

/// Receives the catalogue's log lines (plain progress lines and warnings).
using RasterLogSink = std::function<void(RasterLogLevel level, const std::string& message)>;
