#pragma once
// Structured logging: message templates with named placeholders, filled in the
// order the placeholders appear ("Authentication done with id: {userIdStr}"), a
// source context per class, and the usual levels. Output goes through spdlog; the
// application decides the sinks (file, console, remote).
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <spdlog/common.h>

#include "Base/TypeName.h"

namespace platform {

enum class LogLevel { Verbose, Debug, Information, Warning, Error, Fatal };

struct LogProperty {
    std::string Name;
    std::string Value;
};

namespace detail {
template <class E, class = void>
struct HasMemberNames : std::false_type {};
template <class E>
struct HasMemberNames<E, std::void_t<decltype(DravoltEnumNames(E{}))>> : std::true_type {};

template <class T>
std::string LogValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        // The member's name where the enumeration lists them (DRAVOLT_ENUM_NAMES), else its number.
        if constexpr (HasMemberNames<T>::value) {
            for (const auto& [member, name] : DravoltEnumNames(T{}))
                if (member == value) return name;
        }
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else {
        return "<" + QualifiedTypeName<T>() + ">";
    }
}
} // namespace detail

// Fills placeholders in order of appearance; surplus placeholders stay as written.
std::string RenderLogTemplate(std::string_view messageTemplate, const std::vector<LogProperty>& values,
                              std::vector<LogProperty>* named = nullptr);

class Logger {
public:
    explicit Logger(std::string context) : _context(std::move(context)) {}

    const std::string& Context() const { return _context; }

    template <class... A> void Verbose(std::string_view t, const A&... a) const { Write(LogLevel::Verbose, nullptr, t, a...); }
    template <class... A> void Debug(std::string_view t, const A&... a) const { Write(LogLevel::Debug, nullptr, t, a...); }
    template <class... A> void Information(std::string_view t, const A&... a) const { Write(LogLevel::Information, nullptr, t, a...); }
    template <class... A> void Warning(std::string_view t, const A&... a) const { Write(LogLevel::Warning, nullptr, t, a...); }
    template <class... A> void Error(std::string_view t, const A&... a) const { Write(LogLevel::Error, nullptr, t, a...); }
    template <class... A> void Error(const std::exception& e, std::string_view t, const A&... a) const { Write(LogLevel::Error, &e, t, a...); }
    template <class... A> void Fatal(std::string_view t, const A&... a) const { Write(LogLevel::Fatal, nullptr, t, a...); }

    template <class... A>
    void Write(LogLevel level, const std::exception* error, std::string_view t, const A&... a) const {
        if (!IsEnabled(level)) return;
        std::vector<LogProperty> values{LogProperty{std::string(), detail::LogValue(a)}...};
        Emit(level, error, t, values);
    }

    static bool IsEnabled(LogLevel level);

private:
    void Emit(LogLevel level, const std::exception* error, std::string_view t,
              const std::vector<LogProperty>& values) const;
    std::string _context;
};

// One structured event as sinks that want the fields (the remote sink) see it.
struct LogEvent {
    LogLevel Level;
    std::string Context;
    std::string Template;
    std::string Message;
    std::vector<LogProperty> Properties;
    std::string Exception;
};

class ILogEventSink {
public:
    virtual ~ILogEventSink() = default;
    virtual void Emit(const LogEvent& e) = 0;
};

class Log {
public:
    static Logger ForContext(std::string context) { return Logger(std::move(context)); }
    template <class T>
    static Logger ForContext() { return Logger(ShortTypeName<T>()); }

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Text sinks (console, rolling file) take the rendered line.
    static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
    static void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
    // Event sinks take the structured event.
    static void AddEventSink(std::shared_ptr<ILogEventSink> sink);
    static void RemoveEventSink(const std::shared_ptr<ILogEventSink>& sink);
    // Back to a console-only logger (tests use this between cases).
    static void Reset();
    static void Flush();
};

} // namespace platform
