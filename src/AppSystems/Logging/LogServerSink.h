#pragma once
// Remote log events: one JSON datagram per event over UDP to the log server of the
// settings. Only events at or above the level switch are sent, and only they carry
// the extra properties (Application, Service, Environment).
#include <memory>
#include <string>
#include <vector>

#include "Log/Log.h"

namespace AppSystems {

// The level the remote sink lets through; may change while the client runs.
class LoggingLevelSwitch {
public:
    explicit LoggingLevelSwitch(platform::LogLevel level) : MinimumLevel(level) {}
    platform::LogLevel MinimumLevel;
};

class LogServerSink : public platform::ILogEventSink {
public:
    // Stack traces (exception texts) are cut after this many lines.
    static constexpr int StackTraceDepth = 4;

    // Resolves host and port now; an unknown host leaves the sink silent (logged once).
    LogServerSink(std::shared_ptr<LoggingLevelSwitch> levelSwitch, const std::string& host, int port,
                  std::vector<platform::LogProperty> extraProperties);
    ~LogServerSink() override;
    LogServerSink(const LogServerSink&) = delete;
    LogServerSink& operator=(const LogServerSink&) = delete;

    void Emit(const platform::LogEvent& e) override;
    bool IsConnected() const { return _socket >= 0; }

    // The datagram of one event (JSON).
    std::string Render(const platform::LogEvent& e) const;

private:
    std::shared_ptr<LoggingLevelSwitch> _levelSwitch;
    std::vector<platform::LogProperty> _extra;
    int _socket = -1;
    std::vector<unsigned char> _address;
};

} // namespace AppSystems
