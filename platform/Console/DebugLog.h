#pragma once
// The engine's own console: plain lines for testers (the in-window console shows them,
// standard error prints them, and the platform's log-message listeners hear them).
// The structured log is a separate channel.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "App/Application.h"

namespace platform {

struct ConsoleLine {
    LogType Type;
    std::string Text;
};

class ConsoleLog {
public:
    static constexpr std::size_t Capacity = 200;

    static void Write(LogType type, std::string_view text);
    // Oldest first, at most Capacity.
    static const std::deque<ConsoleLine>& Lines();
    static void Clear();
    // Standard error echo (on by default; tests switch it off to keep their output short).
    static void SetEcho(bool echo);
};

struct Debug {
    static void Log(std::string_view text) { ConsoleLog::Write(LogType::Log, text); }
    static void LogWarning(std::string_view text) { ConsoleLog::Write(LogType::Warning, text); }
    static void LogError(std::string_view text) { ConsoleLog::Write(LogType::Error, text); }
};

} // namespace platform
