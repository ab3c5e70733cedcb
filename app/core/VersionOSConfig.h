/*
 * A plain record of strings that VersionOSManager::Build() fills and ToJson() writes out under the
 * same names.
 */
#pragma once
// The device-information record: each field holds its label followed by its value.
#include <string>

// Numbers are held as text behind their label too. Build() and ToJson() each list the fields by
// hand, so a new field needs a row in both.
struct VersionOSConfig {
    std::string version;
    std::string platform;
    std::string productName;
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;
    std::string systemMemorySize;
    std::string operatingSystem;
    std::string deviceUniqueIdentifier;
    std::string processorType;
    std::string processorCount;
    std::string processorFrequency;
    std::string graphicsDeviceID;
    std::string graphicsDeviceName;
    std::string graphicsMemorySize;
    std::string graphicsDeviceType;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVendorID;
    std::string graphicsDeviceVersion;
    std::string graphicsMultiThreaded;
    std::string supportedRenderTargetCount;
    std::string Screen;
};
