/*
 * Renders message templates and passes each event to a spdlog logger and then to the registered
 * event sinks. One shared state, created on first use, holds the logger, the sinks, the minimum
 * level and a mutex. Emit renders before taking the mutex and holds it while delivering, so both
 * outputs see events in the same order. The minimum is applied in IsEnabled and not in Emit, so
 * callers must ask first.
 */
#include "Log/Log.h"

#include <algorithm>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<std::shared_ptr<ILogEventSink>> eventSinks;
    LogLevel minimum = LogLevel::Debug;

    LogState() { ResetLocked(); }
    // Expects the mutex to be held. The constructor may go without, since other threads wait while
    // a function's static is initialised.
    void ResetLocked() {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("dravolt", console);
        logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%^%l%$] %v");
        // Lets every level through spdlog, leaving the choice to `minimum`.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
        eventSinks.clear();
        minimum = LogLevel::Debug;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Verbose: return spdlog::level::trace;
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Information: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Fatal: return spdlog::level::critical;
    }
    // Reached only by a value outside the enumeration.
    return spdlog::level::info;
}

} // namespace

std::string RenderLogTemplate(std::string_view t, const std::vector<LogProperty>& values,
                              std::vector<LogProperty>* named) {
    std::string out;
    out.reserve(t.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '{' && i + 1 < t.size() && t[i + 1] == '{') { out.push_back('{'); ++i; continue; }
        if (c == '}' && i + 1 < t.size() && t[i + 1] == '}') { out.push_back('}'); ++i; continue; }
        if (c == '{') {
            size_t close = t.find('}', i);
            // Values are matched by position, not name: "{User:x} got {@Item}" with A and B gives
            // "A got B" and the properties User and Item. When values run out or no '}' follows,
            // the brace is copied as it stands, so "{A} {B}" with only x gives "x {B}".
            if (close != std::string_view::npos && next < values.size()) {
                std::string_view inner = t.substr(i + 1, close - i - 1);
                std::string_view name = inner.substr(0, inner.find_first_of(":,"));
                if (!name.empty() && name.front() == '@') name.remove_prefix(1);
                out += values[next].Value;
                if (named) named->push_back(LogProperty{std::string(name), values[next].Value});
                ++next;
                i = close;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

bool Logger::IsEnabled(LogLevel level) { return level >= State().minimum; }

void Logger::Emit(LogLevel level, const std::exception* error, std::string_view t,
                  const std::vector<LogProperty>& values) const {
    LogEvent e{level, _context, std::string(t), {}, {}, error ? error->what() : ""};
    e.Message = RenderLogTemplate(t, values, &e.Properties);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The message goes in as an argument, not as the format string, so braces in it are not
    // interpreted.
    if (e.Exception.empty())
        s.logger->log(ToSpd(level), "[{}] {}", _context, e.Message);
    else
        s.logger->log(ToSpd(level), "[{}] {}: {}", _context, e.Message, e.Exception);
    // The mutex is still held and is not recursive, so a sink must not log or change the sink
    // lists from its Emit.
    for (auto& sink : s.eventSinks) sink->Emit(e);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
LogLevel Log::MinimumLevel() { return State().minimum; }

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // spdlog does not guard this list itself; the mutex keeps it from changing while Emit is
    // logging.
    s.logger->sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto& sinks = s.logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::AddEventSink(std::shared_ptr<ILogEventSink> sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.eventSinks.push_back(std::move(sink));
}

void Log::RemoveEventSink(const std::shared_ptr<ILogEventSink>& sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.eventSinks.erase(std::remove(s.eventSinks.begin(), s.eventSinks.end(), sink), s.eventSinks.end());
}

void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Must come first: the reset replaces this logger and drops all added sinks.
    s.logger->flush();
    s.ResetLocked();
}

void Log::Flush() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.logger->flush();
}

} // namespace platform
