/*
 * Fills a DeviceInfo from small system files and POSIX calls, handing the file texts to the
 * parsers in device_sources. Each source is optional: a failed read gives an empty text or zero,
 * and the code then tries a fallback or leaves the field's default. setGraphicsContext() comes
 * later and replaces the graphics strings with those of the renderer.
 */
#include "engine/net/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/net/DeviceInfoSources.h"

namespace lt {
namespace {

namespace src = device_sources;

/// Whole small text file, or "" when it cannot be read (most of /sys and /proc is optional).
std::string readText(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream out;
    // Streaming the whole buffer needs no file size, which /proc and /sys files do not report
    // reliably.
    out << in.rdbuf();
    return out.str();
}

std::string firstLine(const char* path) {
    auto text = readText(path);
    // Device-tree strings end in a zero byte and sysfs values in a line feed; both must go, or the
    // empty checks and number parsing in fromSystem() would trip over them.
    if (const auto nl = text.find('\n'); nl != std::string::npos) text.resize(nl);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\0')) text.pop_back();
    return text;
}

} // namespace

const char* deviceTypeName(DeviceType type) {
    switch (type) {
    case DeviceType::Handheld: return "Handheld";
    case DeviceType::Console: return "Console";
    case DeviceType::Desktop: return "Desktop";
    case DeviceType::Unknown: break;
    }
    return "Unknown";
}

DeviceInfo DeviceInfo::fromSystem() {
    DeviceInfo info;
#if defined(__ANDROID__)
    info.deviceType = DeviceType::Handheld;
#else
    info.deviceType = DeviceType::Desktop;
#endif

    utsname uts{};
    const bool haveUts = ::uname(&uts) == 0;

    std::string model = firstLine("/sys/devices/virtual/dmi/id/product_name");
    // Machines without DMI tables, such as many ARM boards, describe themselves in the device tree
    // instead.
    if (model.empty()) model = firstLine("/proc/device-tree/model");
    if (!model.empty()) {
        const std::string vendor = firstLine("/sys/devices/virtual/dmi/id/sys_vendor");
        info.deviceModel = vendor.empty() ? model : model + " (" + vendor + ")";
    } else if (haveUts) {
        info.deviceModel = uts.machine;
    }

    // The array starts zeroed and its last byte is withheld from the call, so even a truncated
    // name stays terminated.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && host[0]) info.deviceName = host;

    std::string machineId = readText("/etc/machine-id");
    if (machineId.empty()) machineId = readText("/var/lib/dbus/machine-id");
    // The raw text goes in with its line feed, because deviceIdFromMachineId() trims it. Only the
    // derived id is stored.
    info.deviceUniqueIdentifier = src::deviceIdFromMachineId(machineId);

    const std::string osName = src::osPrettyName(readText("/etc/os-release"));
    if (haveUts) {
        const std::string kernel = std::string(uts.sysname) + " " + uts.release + " " + uts.machine;
        info.operatingSystem = osName.empty() ? kernel : osName + " (" + kernel + ")";
    } else if (!osName.empty()) {
        info.operatingSystem = osName;
    }

    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf() returns -1 on failure, hence the tests. The product is taken in 64 bits: 4194304
    // pages of 4096 bytes are 16 GiB, giving 16384.
    if (pages > 0 && pageSize > 0)
        info.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));

    const std::string cpuinfo = readText("/proc/cpuinfo");
    const std::string cpu = src::cpuModel(cpuinfo);
    if (!cpu.empty()) info.processorType = cpu;
    else if (haveUts) info.processorType = uts.machine;
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    // The rated maximum is steadier than the momentary clock of /proc/cpuinfo.
    const int maxKHz = src::parseNumber(firstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    // The kernel file is in kHz, so 3600000 becomes 3600. Zero means missing or unreadable and
    // selects the clock from cpuinfo.
    info.processorFrequencyMHz = maxKHz > 0 ? maxKHz / 1000 : src::cpuMHz(cpuinfo);

    info.graphicsDeviceVendorId = src::parseNumber(firstLine("/sys/class/drm/card0/device/vendor"));
    info.graphicsDeviceId = src::parseNumber(firstLine("/sys/class/drm/card0/device/device"));
    const std::string vram = firstLine("/sys/class/drm/card0/device/mem_info_vram_total");
    if (!vram.empty()) {
        char* end = nullptr;
        // Video memory in bytes can exceed an int, so parseNumber() will not do here. 8589934592
        // becomes 8192 MB; text after the digits leaves the default.
        const unsigned long long bytes = std::strtoull(vram.c_str(), &end, 10);
        if (*end == '\0') info.graphicsMemoryMB = static_cast<int>(bytes / (1024 * 1024));
    }
    // A name derived from the PCI id stands in until the renderer reports its own; an unlisted id
    // keeps "Unknown".
    if (const auto vendor = src::pciVendorName(info.graphicsDeviceVendorId); !vendor.empty())
        info.graphicsDeviceVendor = vendor;
    return info;
}

void DeviceInfo::setGraphicsContext(std::string renderer, std::string vendor, std::string version, std::string api) {
    // An empty argument keeps the earlier value, so a renderer that reports only some strings does
    // not erase what fromSystem() found.
    if (!renderer.empty()) graphicsDeviceName = std::move(renderer);
    if (!vendor.empty()) graphicsDeviceVendor = std::move(vendor);
    if (!version.empty()) graphicsDeviceVersion = std::move(version);
    if (!api.empty()) graphicsDeviceType = std::move(api);
}

} // namespace lt
