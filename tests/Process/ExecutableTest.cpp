// The executable as its caller sees it: the exit code of a run that failed (the start-up,
// the game load) and of one that went well, and SIGTERM ending a headless run through the
// normal quit, which saves.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("dravolt_exe_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        fs::create_directories(Folder / "data");
        fs::create_directories(Folder / "assets");
    }
    void TearDown() override {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        fs::remove_all(Folder);
    }
    // An asset of this name read in place of the shipped one.
    void OverrideAsset(const std::string& file, const std::string& text) {
        std::ofstream(Folder / "assets" / file) << text;
    }
    void Spawn(long long frames) {
        std::vector<std::string> args{DRAVOLT_EXECUTABLE, "--headless", "--frames", std::to_string(frames), "--data-dir",
                                      (Folder / "data").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"DRAVOLT_ASSETS=" + (Folder / "assets").string()};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DRAVOLT_ASSETS=", 0) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // The run's own output goes to a file beside its data.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string output = (Folder / "output.txt").string();
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        const int spawned = posix_spawn(&_pid, DRAVOLT_EXECUTABLE, &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        ASSERT_EQ(spawned, 0);
    }
    // The exit code, or -1 when it did not end in time or ended by a signal.
    int Wait(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }
    std::string Prefs() const {
        std::ifstream in(Folder / "data" / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path Folder;
    pid_t _pid = -1;
};

TEST_F(ExecutableTest, TheExitCodeTellsHowTheRunWent) {
    struct Case {
        const char* what;
        const char* asset;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"a run that went well", nullptr, nullptr, 0},
        {"the settings do not read: start-up failed", "ApplicationSettings.json", "{ not settings", 3},
        {"the design data does not read: the game load failed", "Definitions.json", "{ not definitions", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder / "assets");
        fs::create_directories(Folder / "assets");
        if (c.asset) OverrideAsset(c.asset, c.text);
        Spawn(300);
        EXPECT_EQ(Wait(120s), c.code);
    }
}

TEST_F(ExecutableTest, SigtermEndsAHeadlessRunThroughTheQuitWhichSaves) {
    Spawn(1'000'000'000);
    // The session is composed once its first save is on disk.
    const auto until = std::chrono::steady_clock::now() + 120s;
    while (Prefs().find("Profile") == std::string::npos && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(50ms);
    ASSERT_NE(Prefs().find("Profile"), std::string::npos) << "no save within the time";
    const std::regex stamp("LastActiveTime[^0-9]{1,6}([0-9]+)");
    std::smatch before;
    const std::string first = Prefs();
    ASSERT_TRUE(std::regex_search(first, before, stamp));
    // The first save may come before or after the lobby paid the new profile's (empty) time
    // away and stamped it; the quit stamps later either way.
    const std::string firstStamp = before[1];

    ASSERT_EQ(kill(_pid, SIGTERM), 0);
    EXPECT_EQ(Wait(60s), 0);
    std::smatch after;
    const std::string last = Prefs();
    ASSERT_TRUE(std::regex_search(last, after, stamp));
    EXPECT_GT(std::stoll(after[1]), std::stoll(firstStamp)) << "the quit stamped the last-active time and saved";
}

} // namespace
