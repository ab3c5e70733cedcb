#pragma once
// Facts about the device and the machine, for diagnostics and error reports.
#include <string>

namespace lt {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

/// "Unknown", "Handheld", "Console" or "Desktop".
const char* deviceTypeName(DeviceType type);

struct DeviceInfo {
    std::string deviceModel = "Unknown";
    std::string deviceName = "Unknown";
    DeviceType deviceType = DeviceType::Unknown;
    /// Stable per machine and never the raw machine id: a keyed hash of it, 64 hex digits ("" if none).
    std::string deviceUniqueIdentifier;
    std::string operatingSystem = "Unknown";
    int systemMemoryMB = 0;

    std::string processorType = "Unknown";
    int processorCount = 0;
    int processorFrequencyMHz = 0;

    // Graphics: ids and memory from /sys where the kernel lists a card; names and version from the
    // graphics context once the renderer hands them in (setGraphicsContext).
    int graphicsDeviceId = 0;
    int graphicsDeviceVendorId = 0;
    int graphicsMemoryMB = 0;
    std::string graphicsDeviceName = "Unknown";
    std::string graphicsDeviceVendor = "Unknown";
    std::string graphicsDeviceVersion = "Unknown";
    std::string graphicsDeviceType = "Null"; // the graphics interface in use; "Null" without a renderer
    bool graphicsMultiThreaded = false;
    int supportedRenderTargetCount = 1;

    // Set by the platform layer when the window is known.
    int screenWidth = 0;
    int screenHeight = 0;
    float screenDpi = 0;

    /// Reads everything the system tells without a window; fields it cannot read keep their defaults.
    static DeviceInfo fromSystem();
    /// Takes the renderer's own strings (GL_RENDERER, GL_VENDOR, GL_VERSION) and interface name.
    void setGraphicsContext(std::string renderer, std::string vendor, std::string version, std::string api);
};

} // namespace lt
