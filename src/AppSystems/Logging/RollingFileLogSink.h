#pragma once
// The log file of one start: "<folder>/<prefix><start time>.log", continued in
// "<prefix><start time>_001.log", "_002" ... each time the size limit is reached.
// At most RetainedCount log files of this prefix are kept in the folder, counting
// those of earlier starts, so the disk use stays bounded; files of this start older
// than RetainedAge are removed as well.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "Log/Log.h"

namespace AppSystems {

struct RollingFileOptions {
    std::string Folder;
    std::string Prefix = "QuarnexLog_";
    std::chrono::system_clock::time_point StartTime = std::chrono::system_clock::now();
    std::uintmax_t FileSizeLimitBytes = 2097152;
    int RetainedFileCount = 31;
    std::chrono::hours RetainedFileAge{24};
    platform::LogLevel MinimumLevel = platform::LogLevel::Verbose;
};

class RollingFileLogSink : public platform::ILogEventSink {
public:
    explicit RollingFileLogSink(RollingFileOptions options);

    void Emit(const platform::LogEvent& e) override;

    // The path of the first file of this start (name from the UTC start time).
    const std::string& BasePath() const { return _basePath; }
    const std::string& CurrentPath() const { return _currentPath; }
    // Every log file of this prefix in the folder, oldest first.
    std::vector<std::string> LogFiles() const;

    // "{Timestamp:yyyy-MM-dd HH:mm:ss.fff zzz} [{Level:u3}] {SourceContext} {Message:lj}{NewLine}{Exception}"
    static std::string FormatLine(const platform::LogEvent& e, std::chrono::system_clock::time_point when);
    static const char* LevelU3(platform::LogLevel level);

private:
    void Open(int sequence);
    void Prune();

    RollingFileOptions _options;
    std::string _stem;
    std::string _basePath;
    std::string _currentPath;
    int _sequence = 0;
    std::uintmax_t _written = 0;
    std::ofstream _file;
    std::mutex _mutex;
};

} // namespace AppSystems
