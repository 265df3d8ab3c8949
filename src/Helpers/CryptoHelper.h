#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Helpers {

class CryptoHelper {
public:
    // SHA-256 digest as 64 lowercase hexadecimal digits.
    static std::string ComputeSHA256(const std::vector<uint8_t>& bytes);
    static std::string ComputeSHA256(const std::string& text);
};

} // namespace Helpers
