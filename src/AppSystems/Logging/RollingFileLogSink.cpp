/*
 * Appends formatted log events to a numbered series of files named after the start time in UTC,
 * while the lines themselves carry local time with its offset. Emit starts the next file when a
 * line would pass the size limit, and each Open also prunes old files. The stream, byte count and
 * sequence number belong together, so Emit changes them under the mutex.
 */
#include "AppSystems/Logging/RollingFileLogSink.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

namespace AppSystems {
namespace {

namespace fs = std::filesystem;

// UTC keeps file names in order across daylight-saving changes. gmtime_r fills the caller's struct
// rather than a shared static one.
std::tm Utc(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

} // namespace

RollingFileLogSink::RollingFileLogSink(RollingFileOptions options) : _options(std::move(options)) {
    std::tm tm = Utc(std::chrono::system_clock::to_time_t(_options.StartTime));
    _stem = fmt::format("{}{:04}_{:02}_{:02}_{:02}_{:02}_{:02}", _options.Prefix, tm.tm_year + 1900, tm.tm_mon + 1,
                        tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    _basePath = (fs::path(_options.Folder) / (_stem + ".log")).string();
    std::error_code ec;
    fs::create_directories(_options.Folder, ec);
    // A second start within the same second continues after the files already there.
    int sequence = 0;
    // Finds the first free number: with the plain file and _001 present it stops at 2. On a file
    // system error exists() gives false, which ends the search.
    while (fs::exists(sequence == 0 ? fs::path(_basePath)
                                    : fs::path(_options.Folder) / fmt::format("{}_{:03}.log", _stem, sequence), ec))
        ++sequence;
    Open(sequence);
}

void RollingFileLogSink::Open(int sequence) {
    _sequence = sequence;
    _currentPath = sequence == 0 ? _basePath
                                 : (fs::path(_options.Folder) / fmt::format("{}_{:03}.log", _stem, sequence)).string();
    _file.close();
    // Closing a stream that isn't open sets its fail bit, as happens on the first call; this
    // resets it.
    _file.clear();
    _file.open(_currentPath, std::ios::out | std::ios::app | std::ios::binary);
    _written = 0;
    Prune();
}

std::vector<std::string> RollingFileLogSink::LogFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    // A folder that can't be read gives the end iterator, so the list comes back empty instead of
    // raising.
    for (auto& entry : fs::directory_iterator(_options.Folder, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.rfind(_options.Prefix, 0) == 0 && entry.path().extension() == ".log")
            files.push_back(entry.path().string());
    }
    // Names carry the start time and the sequence number, so name order is age order
    // ("..._03.log" sorts before "..._03_001.log").
    std::sort(files.begin(), files.end());
    return files;
}

// Applies two limits in turn: the age limit to files whose names begin with this start's stem,
// then the count limit to all log files with the prefix. The file being written is exempt from
// both.
void RollingFileLogSink::Prune() {
    std::error_code ec;
    std::vector<std::string> files = LogFiles();
    auto now = fs::file_time_type::clock::now();
    for (const auto& path : files) {
        if (path == _currentPath || fs::path(path).filename().string().rfind(_stem, 0) != 0) continue;
        auto written = fs::last_write_time(path, ec);
        if (!ec && now - written > _options.RetainedFileAge) fs::remove(path, ec);
    }
    // Listed again because the age pass may have removed some.
    files = LogFiles();
    size_t keep = static_cast<size_t>(std::max(1, _options.RetainedFileCount));
    // Goes from the oldest file on: with five files and three to keep, indexes 0 and 1 are
    // removed. Adding keep to i avoids the unsigned wraparound that size minus keep would have
    // with fewer files.
    for (size_t i = 0; i + keep < files.size(); ++i)
        if (files[i] != _currentPath) fs::remove(files[i], ec);
}

const char* RollingFileLogSink::LevelU3(platform::LogLevel level) {
    switch (level) {
    case platform::LogLevel::Verbose: return "VRB";
    case platform::LogLevel::Debug: return "DBG";
    case platform::LogLevel::Information: return "INF";
    case platform::LogLevel::Warning: return "WRN";
    case platform::LogLevel::Error: return "ERR";
    case platform::LogLevel::Fatal: return "FTL";
    }
    // Reached only by a value outside the named levels.
    return "INF";
}

std::string RollingFileLogSink::FormatLine(const platform::LogEvent& e, std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    long offset = local.tm_gmtoff / 60;
    // The sign is split off first because division and remainder would both turn out negative: an
    // offset of -210 minutes prints as -03:30.
    char sign = offset < 0 ? '-' : '+';
    offset = offset < 0 ? -offset : offset;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::string line = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} {}{:02}:{:02} [{}] {} {}\n",
                                   local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec, ms, sign, offset / 60, offset % 60, LevelU3(e.Level), e.Context,
                                   e.Message);
    if (!e.Exception.empty()) line += e.Exception + "\n";
    return line;
}

void RollingFileLogSink::Emit(const platform::LogEvent& e) {
    if (e.Level < _options.MinimumLevel) return;
    std::string line = FormatLine(e, std::chrono::system_clock::now());
    // The line is formatted before the lock is taken; the size check, roll and write stay inside
    // it, so threads can't mix their lines or roll twice for the same overflow.
    std::lock_guard lock(_mutex);
    // With a limit of 100 bytes and 90 written, a 20-byte line opens the next file. The check for
    // a nonzero count lets a line longer than the limit go into a fresh file instead of leaving an
    // empty one behind.
    if (_written > 0 && _written + line.size() > _options.FileSizeLimitBytes) Open(_sequence + 1);
    _file << line;
    // Flushed per event so that the last lines survive a crash of the process.
    _file.flush();
    _written += line.size();
}

} // namespace AppSystems
