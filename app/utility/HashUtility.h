#pragma once
// MD5 and SHA-1 digests as lower-case hexadecimal text.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "app/utility/UtilityTool.h"

class UtilityTool::HashUtility {
public:
    HashUtility() = delete;

    /// Lower-case hexadecimal, two digits per byte, no separators.
    static std::string ToString(const std::vector<std::uint8_t>& hashBytes);

    /// Digest of the text's UTF-8 bytes.
    static std::string StringSHA1(std::string_view str);
    static std::string BytesSHA1(const std::vector<std::uint8_t>& buffer);
    /// Digest of everything the stream yields until its end.
    static std::string StreamSHA1(std::istream& stream);
    /// Digest of the file's bytes. Throws std::runtime_error when it cannot be opened or read.
    static std::string FileSHA1(const std::string& filePath);

    static std::string StringMD5(std::string_view str);
    static std::string BytesMD5(const std::vector<std::uint8_t>& buffer);
    static std::string StreamMD5(std::istream& stream);
    static std::string FileMD5(const std::string& filePath);
};
