/*
 * Turns the text of system files into single values. The field readers share forEachField(), which
 * cuts the text into trimmed key and value views, and firstField(), which copies the first match.
 * Absent or malformed input ends as an empty string or zero, which callers use to choose a
 * fallback.
 */
#include "engine/net/DeviceInfoSources.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace lt::device_sources {
namespace {

// This key goes into every device id, so changing it changes the identifier of every machine.
constexpr std::string_view kDeviceIdKey = "lumitrek.device-id.v1";

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

/// Calls f(key, value) for each "key SEP value" line; stops when f returns true.
template <typename F>
void forEachField(std::string_view text, char sep, F&& f) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        // The remainder is advanced before the line is examined, so the continue below cannot loop
        // forever. A last line without a line feed empties the text.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only the first separator splits the line, so a value may contain further ones.
        const auto at = line.find(sep);
        if (at == std::string_view::npos) continue;
        if (f(trim(line.substr(0, at)), trim(line.substr(at + 1)))) return;
    }
}

std::string firstField(std::string_view text, char sep, std::string_view key) {
    std::string out;
    forEachField(text, sep, [&](std::string_view k, std::string_view v) {
        // The first match ends the scan even if its value is empty; in cpuinfo this picks the
        // first processor's entry.
        if (k != key) return false;
        out = std::string(v);
        return true;
    });
    return out;
}

} // namespace

std::string osPrettyName(std::string_view osRelease) {
    std::string value = firstField(osRelease, '=', "PRETTY_NAME");
    // Quotes go only as a matching pair. The length test keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string cpuModel(std::string_view cpuinfo) {
    // Each key gets its own pass over the text, so the order here decides, not the order of lines
    // in the file.
    for (const auto key : {"model name", "Hardware", "Processor"}) {
        auto value = firstField(cpuinfo, ':', key);
        if (!value.empty()) return value;
    }
    return {};
}

int cpuMHz(std::string_view cpuinfo) {
    const auto value = firstField(cpuinfo, ':', "cpu MHz");
    if (value.empty()) return 0;
    char* end = nullptr;
    const double mhz = std::strtod(value.c_str(), &end);
    // "2893.437" gives 2893. The range test also turns away infinity and NaN, which strtod()
    // accepts and which have no int value.
    return end != value.c_str() && mhz > 0 && mhz < 1e6 ? static_cast<int>(std::lround(mhz)) : 0;
}

std::string deviceIdFromMachineId(std::string_view machineId) {
    // Trimming first gives the same id with or without the file's final line feed.
    machineId = trim(machineId);
    if (machineId.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), kDeviceIdKey.data(), static_cast<int>(kDeviceIdKey.size()),
              reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest, &length))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Each byte gives its high half, then its low half: 0xAF becomes "af", and 32 bytes become 64
    // digits.
    for (unsigned i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

int parseNumber(std::string_view text) {
    const std::string s(trim(text));
    if (s.empty()) return 0;
    char* end = nullptr;
    // Base 0 reads the prefix: "0x8086" gives 32902, and a leading zero means octal, so "010"
    // gives 8. The whole text must be used up, so "12 MB" gives 0.
    const long v = std::strtol(s.c_str(), &end, 0);
    return (*end == '\0' && v >= 0 && v <= 0x7fffffff) ? static_cast<int>(v) : 0;
}

std::string pciVendorName(int vendorId) {
    switch (vendorId) {
    case 0x8086: return "Intel";
    case 0x10de: return "NVIDIA";
    case 0x1002: return "AMD";
    case 0x1af4: return "Red Hat (virtio)";
    case 0x15ad: return "VMware";
    case 0x1234: return "QEMU";
    default: return {};
    }
}

} // namespace lt::device_sources
