#pragma once
// The product's own name: the window title, the data folder, the HTTP user agent and the device report.
inline constexpr const char* kProductName = "Lumitrek";
