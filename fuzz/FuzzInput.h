#pragma once
// What the fuzz programs share: the input as text, and the one kind of failure a reader
// may report (platform::Exception and its kinds). Anything else escaping, a sanitizer
// report or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Log/Log.h"

namespace Fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Warnings of the readers would flood the run.
inline void QuietLogs() {
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Fatal);
        return true;
    }();
    (void)quiet;
}

} // namespace Fuzz
