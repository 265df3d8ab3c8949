/*
 * Checks where log events end up: in files that are named by start time, roll by size and are
 * pruned, and on a log server reached over UDP. Some tests build the whole LoggingSetup and write
 * through the process-wide log, others drive the file sink directly with small limits so that a
 * few events force a roll. Each test works in a temporary folder of its own, and TearDown resets
 * the log before deleting it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "AppSystems/Logging/LoggingSetup.h"
#include "Json/Json.h"

using namespace AppSystems;
namespace fs = std::filesystem;

namespace {

// tm counts years from 1900 and months from 0, so May 2024 becomes 124 and 4. timegm reads the
// fields as UTC, where mktime would apply the local zone and make the expected file names depend
// on the machine.
std::chrono::system_clock::time_point Utc(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("dravolt_log_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        platform::Log::Reset();
        fs::remove_all(folder);
    }
    // Bare file names in the order the sink lists them. The roll test compares the whole vector,
    // so that order is checked too.
    std::vector<std::string> Names(const RollingFileLogSink& sink) {
        std::vector<std::string> names;
        for (auto& p : sink.LogFiles()) names.push_back(fs::path(p).filename().string());
        return names;
    }
    fs::path folder;
};

TEST_F(LoggingTest, FileIsNamedByUtcStartAndLinesFollowTheTemplate) {
    ApplicationSettings settings;
    LoggingSetup setup(settings, folder.string(), Utc(2024, 5, 1, 13, 2, 3));
    EXPECT_EQ(fs::path(setup.File()->BasePath()).filename(), "QuarnexLog_2024_05_01_13_02_03.log");
    EXPECT_EQ(setup.LogServer(), nullptr);
    platform::Log::ForContext("Auth").Information("Authentication done with id: {userIdStr}", "u-17");
    platform::Log::ForContext("Auth").Verbose("below the minimum");
    // The file is read while setup is still alive, so a line has to reach the disk as it is
    // logged, not when the sink closes.
    std::ifstream in(setup.File()->BasePath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // "yyyy-MM-dd HH:mm:ss.fff zzz [INF] Auth message"
    ASSERT_GT(line.size(), 31u);
    // The time takes characters 0 to 22, a space follows at 23, the offset such as +02:00 fills 24
    // to 29, and another space stands at 30, so the level starts at 31. Digits are not compared,
    // since the clock is the real one.
    EXPECT_EQ(line[30], ' ');
    EXPECT_EQ(line[4], '-');
    EXPECT_EQ(line[23], ' ');
    EXPECT_TRUE(line[24] == '+' || line[24] == '-');
    EXPECT_EQ(line.substr(31), "[INF] Auth Authentication done with id: u-17");
    // A second line would mean that the Verbose event got through.
    EXPECT_FALSE(std::getline(in, line));
}

TEST_F(LoggingTest, RollsOnSizeAndKeepsTheNewestFilesAcrossStarts) {
    // Earlier starts left files behind; they count towards the kept number.
    for (const char* old : {"QuarnexLog_2024_04_30_10_00_00.log", "QuarnexLog_2024_04_30_10_00_00_001.log",
                            "QuarnexLog_2024_04_30_11_00_00.log"})
        std::ofstream(folder / old) << "old\n";
    // Lacks the log file prefix, so it must be neither counted nor deleted.
    std::ofstream(folder / "other.log") << "not ours\n";

    RollingFileOptions options;
    options.Folder = folder.string();
    options.StartTime = Utc(2024, 5, 1, 13, 2, 3);
    options.FileSizeLimitBytes = 200;
    options.RetainedFileCount = 4;
    RollingFileLogSink sink(options);
    EXPECT_EQ(Names(sink).size(), 4u); // three old ones and the new one

    platform::LogEvent e{platform::LogLevel::Warning, "Ctx", "t", std::string(100, 'x'), {}, ""};
    // Two lines would make about 280 bytes, over the limit of 200, so each event after the first
    // rolls. Seven events fill the base file and _001 to _006; keeping four leaves _003 to _006,
    // and the old files go first.
    for (int i = 0; i < 7; ++i) sink.Emit(e); // ~140 bytes a line: one line per file
    std::vector<std::string> expected{"QuarnexLog_2024_05_01_13_02_03_003.log", "QuarnexLog_2024_05_01_13_02_03_004.log",
                                      "QuarnexLog_2024_05_01_13_02_03_005.log", "QuarnexLog_2024_05_01_13_02_03_006.log"};
    EXPECT_EQ(Names(sink), expected);
    EXPECT_EQ(fs::path(sink.CurrentPath()).filename(), expected.back());
    EXPECT_TRUE(fs::exists(folder / "other.log"));
    for (auto& p : sink.LogFiles()) EXPECT_LE(fs::file_size(p), 200u);
}

TEST_F(LoggingTest, StaleFilesOfThisStartAreRemovedOnRoll) {
    RollingFileOptions options;
    options.Folder = folder.string();
    options.StartTime = Utc(2024, 5, 1, 13, 2, 3);
    options.FileSizeLimitBytes = 150;
    RollingFileLogSink sink(options);
    platform::LogEvent e{platform::LogLevel::Error, "Ctx", "t", std::string(100, 'y'), {}, ""};
    sink.Emit(e);
    // Has to come after the first Emit, since a later write to the file would refresh its time.
    // The next line does not fit in 150 bytes, so the sink rolls and drops the aged base file.
    fs::last_write_time(sink.BasePath(), fs::file_time_type::clock::now() - std::chrono::hours(25));
    sink.Emit(e);
    EXPECT_FALSE(fs::exists(sink.BasePath()));
    EXPECT_TRUE(fs::exists(sink.CurrentPath()));
}

TEST_F(LoggingTest, LogServerGetsOnlyErrorsWithTheExtraProperties) {
    int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(receiver, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still zero, so the system picks a free one; getsockname reads it back
    // for the settings below.
    ASSERT_EQ(bind(receiver, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    socklen_t len = sizeof(addr);
    getsockname(receiver, reinterpret_cast<sockaddr*>(&addr), &len);
    // Bounds the wait to two seconds, so a datagram that never comes fails the test instead of
    // hanging it.
    timeval timeout{2, 0};
    setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));

    ApplicationSettings settings;
    settings.SendToLogServer = true;
    settings.LogServerHost = "127.0.0.1";
    settings.LogServerPort = ntohs(addr.sin_port);
    settings.LogServerEnvironment = LogServerEnvironment::Prod;
    LoggingSetup setup(settings, folder.string());
    ASSERT_TRUE(setup.LogServer() && setup.LogServer()->IsConnected());

    auto log = platform::Log::ForContext("Net");
    // Logged before the error on purpose: had it been sent, it would be the first datagram
    // received and the message check would fail.
    log.Warning("not sent {a}", 1);
    log.Error(std::runtime_error("l1\nl2\nl3\nl4\nl5"), "failed {what}", "load");
    char buffer[4096];
    ssize_t n = recv(receiver, buffer, sizeof(buffer), 0);
    ASSERT_GT(n, 0);
    auto j = platform::json::Parse(std::string(buffer, static_cast<size_t>(n)));
    EXPECT_EQ(j["Message"], "failed load");
    EXPECT_EQ(j["Level"], "ERR");
    // The placeholder name in the template becomes the property name.
    EXPECT_EQ(j["Properties"]["what"], "load");
    EXPECT_EQ(j["Properties"]["Application"], "DV");
    EXPECT_EQ(j["Properties"]["Service"], "Client");
    EXPECT_EQ(j["Properties"]["Environment"], "Prod");
    // Of the five lines in the exception text, only the first four are sent.
    EXPECT_EQ(j["Exception"], "l1\nl2\nl3\nl4");
    // Nothing else arrived: the warning was never sent.
    timeval shortWait{0, 100000};
    // This recv is expected to time out, so the wait is cut to a tenth of a second.
    setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &shortWait, sizeof(shortWait));
    EXPECT_LT(recv(receiver, buffer, sizeof(buffer), 0), 0);
    close(receiver);
}

} // namespace
