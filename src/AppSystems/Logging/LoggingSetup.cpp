/*
 * Ties the lifetime of the log sinks to one object: the constructor creates and registers them
 * with the platform log, and the destructor unregisters the same instances. The level switch is
 * shared with the log server sink, so changing it through LevelSwitch takes effect on the next
 * event.
 */
#include "AppSystems/Logging/LoggingSetup.h"

namespace AppSystems {

LoggingSetup::LoggingSetup(const ApplicationSettings& settings, const std::string& folder,
                           std::chrono::system_clock::time_point start) {
    _levelSwitch = std::make_shared<LoggingLevelSwitch>(platform::LogLevel::Information);
    _levelSwitch->MinimumLevel = platform::LogLevel::Error;
    // This global floor is separate from the switch, so moving the switch leaves the file's input
    // alone.
    platform::Log::SetMinimumLevel(platform::LogLevel::Debug);

    RollingFileOptions options;
    options.Folder = folder;
    options.StartTime = start;
    _file = std::make_shared<RollingFileLogSink>(options);
    platform::Log::AddEventSink(_file);

    if (settings.SendToLogServer) {
        _logServer = std::make_shared<LogServerSink>(
            _levelSwitch, settings.LogServerHost, settings.LogServerPort,
            std::vector<platform::LogProperty>{{"Application", "DV"},
                                               {"Service", "Client"},
                                               {"Environment", LogServerEnvironmentName(settings.LogServerEnvironment)}});
        platform::Log::AddEventSink(_logServer);
    }
}

LoggingSetup::~LoggingSetup() {
    platform::Log::RemoveEventSink(_file);
    // Null when the settings didn't ask for the log server.
    if (_logServer) platform::Log::RemoveEventSink(_logServer);
}

} // namespace AppSystems
