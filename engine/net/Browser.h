#pragma once
// Opening a web page in the user's browser.
#include <string>

namespace lt {

/// True for an http or https URL with a host and no blank or control characters: the only URLs the
/// browser is ever handed.
bool isBrowsableUrl(const std::string& url);
/// Starts the desktop's URL opener (xdg-open) with the URL as its one argument, never through a shell.
/// False when the URL is not browsable or the opener cannot be started; does not wait for it.
bool openUrlInBrowser(const std::string& url);

} // namespace lt
