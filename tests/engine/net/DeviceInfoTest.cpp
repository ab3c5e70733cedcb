/*
 * Checks the parsers that turn system text into device facts, then the DeviceInfo built from the
 * running machine. The parser tests feed fixed strings, so their results do not depend on the
 * host. The last test reads the real system and ties its identifier back to the same hash function
 * that the parser tests check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/net/DeviceInfo.h"
#include "engine/net/DeviceInfoSources.h"

namespace lt {
namespace {

namespace src = device_sources;

TEST(DeviceInfoSources, ParsesSystemTexts) {
    EXPECT_EQ(src::osPrettyName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(src::osPrettyName("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_EQ(src::osPrettyName("ID=x\n"), "");

    // The second processor block has a different clock, so 2200 also shows that the first block
    // wins and that 2199.998 is rounded, not cut to 2199.
    const char* x86 = "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n"
                      "cpu MHz\t\t: 2199.998\n\nprocessor\t: 1\ncpu MHz\t\t: 1000.0\n";
    EXPECT_EQ(src::cpuModel(x86), "Intel(R) Xeon(R) CPU @ 2.20GHz");
    EXPECT_EQ(src::cpuMHz(x86), 2200);
    // With no "model name" line the model comes from "Hardware", and with no "cpu MHz" line the
    // clock is 0.
    const char* arm = "processor\t: 0\nBogoMIPS\t: 38.40\nFeatures\t: fp asimd\n\nHardware\t: Qualcomm SM8250\n";
    EXPECT_EQ(src::cpuModel(arm), "Qualcomm SM8250");
    EXPECT_EQ(src::cpuMHz(arm), 0);
    EXPECT_EQ(src::cpuMHz("cpu MHz : fast\n"), 0);

    EXPECT_EQ(src::parseNumber("0x10de\n"), 0x10de);
    EXPECT_EQ(src::parseNumber("2400000"), 2400000);
    // Trailing letters void the whole number instead of giving 12, while the newline after 0x10de
    // above is accepted.
    EXPECT_EQ(src::parseNumber("12abc"), 0);
    EXPECT_EQ(src::parseNumber(""), 0);
}

TEST(DeviceInfoSources, DeviceIdIsAStableKeyedHashOfTheMachineId) {
    const std::string raw = "4c4c4544003957108052b4c04f384d32";
    const auto id = src::deviceIdFromMachineId(raw + "\n");
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Whitespace around the id must not change the hash, or a trailing newline in the file would
    // give another device id.
    EXPECT_EQ(id, src::deviceIdFromMachineId("  " + raw));
    // Differs from raw in the last digit only.
    EXPECT_NE(id, src::deviceIdFromMachineId("4c4c4544003957108052b4c04f384d33"));
    EXPECT_EQ(id.find(raw), std::string::npos);
    // Blank input gives an empty id, not the hash of an empty text.
    EXPECT_EQ(src::deviceIdFromMachineId(" \n"), "");
}

TEST(DeviceInfo, ReadsThisMachine) {
    const auto a = DeviceInfo::fromSystem();
    const auto b = DeviceInfo::fromSystem();
    EXPECT_EQ(a.deviceUniqueIdentifier, b.deviceUniqueIdentifier);
    std::ifstream machineId("/etc/machine-id");
    // Hosts without this file skip the comparison, but the two reads above must still agree.
    if (machineId) {
        std::stringstream raw;
        raw << machineId.rdbuf();
        EXPECT_EQ(a.deviceUniqueIdentifier, src::deviceIdFromMachineId(raw.str()));
    }
    EXPECT_GT(a.systemMemoryMB, 0);
    EXPECT_GE(a.processorCount, 1);
    EXPECT_NE(a.operatingSystem, "Unknown");
    EXPECT_NE(a.processorType, "Unknown");
    EXPECT_STREQ(deviceTypeName(a.deviceType), "Desktop");

    auto withGl = a;
    withGl.setGraphicsContext("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa", "OpenGL ES 3.2 Mesa 22.3.6", "OpenGLES3");
    EXPECT_EQ(withGl.graphicsDeviceName, "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(withGl.graphicsDeviceVendor, "Mesa");
    EXPECT_EQ(withGl.graphicsDeviceType, "OpenGLES3");
}

} // namespace
} // namespace lt
