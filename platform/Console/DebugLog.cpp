/*
 * Keeps a bounded list of console lines in one process-wide state; Write stores each line, echoes
 * it to standard error if enabled, then notifies the application's log listeners.
 */
#include "Console/DebugLog.h"

#include <cstdio>

namespace platform {

namespace {

struct LogState {
    std::deque<ConsoleLine> Lines;
    bool Echo = true;
};

LogState& State() {
    // Constructed on first use, so logging works even during the initialization of other statics.
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
    case LogType::Warning: return "[console warning] ";
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: return "[console error] ";
    case LogType::Log: break;
    }
    return "[console] ";
}

} // namespace

void ConsoleLog::Write(LogType type, std::string_view text) {
    auto& state = State();
    // Dropping the oldest line first keeps the size within Capacity.
    if (state.Lines.size() == Capacity) state.Lines.pop_front();
    state.Lines.push_back(ConsoleLine{type, std::string(text)});
    // A string_view need not end in a null, so the length is passed explicitly.
    if (state.Echo) std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(text.size()), text.data());
    Application::NotifyLogMessage(state.Lines.back().Text, std::string(), type);
}

const std::deque<ConsoleLine>& ConsoleLog::Lines() { return State().Lines; }

void ConsoleLog::Clear() { State().Lines.clear(); }

void ConsoleLog::SetEcho(bool echo) { State().Echo = echo; }

} // namespace platform
