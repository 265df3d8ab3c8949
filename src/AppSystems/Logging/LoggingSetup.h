#pragma once
// The application's log sinks: the rolling file in the data folder (every level),
// the engine console (the platform's own output), and, when the settings ask for
// it, the log server for events at or above the level switch (Error).
#include <chrono>
#include <memory>

#include "AppSystems/Logging/LogServerSink.h"
#include "AppSystems/Logging/RollingFileLogSink.h"
#include "AppSystems/Settings/ApplicationSettings.h"

namespace AppSystems {

class LoggingSetup {
public:
    // Adds the sinks; folder: the persistent data folder, start: now in production.
    LoggingSetup(const ApplicationSettings& settings, const std::string& folder,
                 std::chrono::system_clock::time_point start = std::chrono::system_clock::now());
    // Removes the sinks again.
    ~LoggingSetup();
    LoggingSetup(const LoggingSetup&) = delete;
    LoggingSetup& operator=(const LoggingSetup&) = delete;

    const std::shared_ptr<LoggingLevelSwitch>& LevelSwitch() const { return _levelSwitch; }
    const std::shared_ptr<RollingFileLogSink>& File() const { return _file; }
    // Null unless the settings enable the log server.
    const std::shared_ptr<LogServerSink>& LogServer() const { return _logServer; }

private:
    std::shared_ptr<LoggingLevelSwitch> _levelSwitch;
    std::shared_ptr<RollingFileLogSink> _file;
    std::shared_ptr<LogServerSink> _logServer;
};

} // namespace AppSystems
