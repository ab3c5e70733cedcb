#pragma once
// Parsers for the system files DeviceInfo is read from; pure, so they can be fed any text.
#include <string>
#include <string_view>

namespace lt::device_sources {

/// PRETTY_NAME of an os-release text, quotes removed; "" when absent.
std::string osPrettyName(std::string_view osRelease);
/// The processor's name from /proc/cpuinfo ("model name", else "Hardware", else "Processor"); "".
std::string cpuModel(std::string_view cpuinfo);
/// "cpu MHz" of the first processor in /proc/cpuinfo, rounded; 0 when absent.
int cpuMHz(std::string_view cpuinfo);
/// Keyed SHA-256 of a machine id (whitespace around it ignored) as 64 lower-case hex digits; "" for an
/// empty id. The key keeps the raw id from being derivable across applications, as machine-id(5) asks.
std::string deviceIdFromMachineId(std::string_view machineId);
/// Integer of a "0x8086"-style or decimal text; 0 when it is not one.
int parseNumber(std::string_view text);
/// A vendor name for a PCI vendor id; "" when unknown.
std::string pciVendorName(int vendorId);

} // namespace lt::device_sources
