#include <cerrno>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Base/Exceptions.h"
#include "Log/Log.h"
#include "Storage/DataFolderLock.h"
#include "Storage/FilePreferencesStore.h"
#include "Storage/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using platform::FilePreferencesStore;
using Step = FilePreferencesStore::SaveStep;

struct CapturedLog : platform::ILogEventSink {
    std::vector<platform::LogEvent> events;
    void Emit(const platform::LogEvent& e) override { events.push_back(e); }
    size_t Warnings() const {
        size_t n = 0;
        for (auto& e : events) n += e.Level == platform::LogLevel::Warning;
        return n;
    }
};

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("DRAVOLT_DATA_DIR");
        fs::path root = base ? fs::path(base) : fs::temp_directory_path();
        fs::create_directories(root);
        std::string pattern = (root / "prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "prefs.json").string();
        platform::Log::AddEventSink(log);
    }
    void TearDown() override {
        platform::SetFileFaultHook(nullptr);
        platform::Log::Reset();
        fs::remove_all(folder);
    }
    static std::string ReadText(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos) kept.push_back(e.path());
        return kept;
    }
    void Truncate(const std::string& file) {
        auto size = fs::file_size(file);
        fs::resize_file(file, size / 2);
    }
    // Two good generations on disk: main says `v` = 2, the backup 1.
    void TwoGenerations() {
        FilePreferencesStore s(path);
        s.SetInt("v", 1);
        s.Save();
        s.SetInt("v", 2);
        s.Save();
    }

    // Fails `op` on `file` with `error` (0: never) while the test runs.
    void Fail(platform::FileOp op, const std::string& file, int error) {
        auto before = std::make_shared<platform::FileFaultHook>(hook);
        hook = [=](platform::FileOp at, const std::string& p) {
            if (at == op && p == file) return error;
            return *before ? (*before)(at, p) : 0;
        };
        platform::SetFileFaultHook(hook);
    }

    fs::path folder;
    std::string path;
    platform::FileFaultHook hook;
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
};

TEST_F(PreferencesStoreTest, ValuesRoundTripThroughTheFile) {
    {
        FilePreferencesStore s(path);
        EXPECT_EQ(s.LoadedFrom(), "");
        s.SetString("Language", "de \"quoted\" \xC3\xA9");
        s.SetInt("Count", -2147483647 - 1);
        s.SetFloat("VolumeMusic", 0.1f);
        s.SetString("Gone", "x");
        s.DeleteKey("Gone");
        s.Save();
    }
    FilePreferencesStore s(path);
    EXPECT_EQ(s.LoadedFrom(), "main");
    EXPECT_EQ(s.GetString("Language"), "de \"quoted\" \xC3\xA9");
    EXPECT_EQ(s.GetInt("Count"), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("VolumeMusic"), 0.1f);
    EXPECT_FALSE(s.HasKey("Gone"));
    // A value of another kind answers with the fallback.
    EXPECT_EQ(s.GetInt("Language", 7), 7);
    EXPECT_EQ(s.GetString("Count", "none"), "none");
    EXPECT_EQ(s.GetFloat("Missing", 1.0f), 1.0f);
    EXPECT_EQ(log->Warnings(), 0u);
}

// A save cut short at any step leaves either the old or the new data, never neither.
TEST_F(PreferencesStoreTest, CrashAtEachSaveStepKeepsTheLastGoodData) {
    struct Case { Step step; int expected; };
    for (Case c : {Case{Step::WriteTemp, 1}, Case{Step::SyncTemp, 1}, Case{Step::KeepBackup, 1}, Case{Step::Rename, 1},
                   Case{Step::SyncFolder, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.step));
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            FilePreferencesStore s(path);
            s.SetInt("v", 1);
            s.Save();
            s.SetInt("v", 2);
            s.SetFaultHook([&](Step at) { return at == c.step; });
            s.Save();
        }
        FilePreferencesStore reopened(path);
        EXPECT_EQ(reopened.GetInt("v"), c.expected);
        EXPECT_FALSE(fs::exists(reopened.TempPath()));
        // And the next save after the crash goes through.
        reopened.SetInt("v", 3);
        reopened.Save();
        EXPECT_EQ(FilePreferencesStore(path).GetInt("v"), 3);
    }
    EXPECT_EQ(log->Warnings(), 0u);
}

TEST_F(PreferencesStoreTest, UnreadableOrMissingMainFallsBackToTheBackupWithAWarning) {
    for (bool truncate : {true, false}) {
        SCOPED_TRACE(truncate ? "truncated" : "missing");
        fs::remove_all(folder);
        fs::create_directories(folder);
        log->events.clear();
        TwoGenerations();
        if (truncate) Truncate(path);
        else fs::remove(path);
        const std::string broken = truncate ? ReadText(path) : "";
        FilePreferencesStore s(path);
        EXPECT_EQ(s.LoadedFrom(), "backup");
        EXPECT_EQ(s.GetInt("v"), 1);
        // A broken main file is kept aside before the next save replaces it.
        auto kept = Kept();
        ASSERT_EQ(kept.size(), truncate ? 1u : 0u);
        if (truncate) {
            EXPECT_EQ(ReadText(kept[0].string()), broken);
        }
        EXPECT_EQ(log->Warnings(), truncate ? 2u : 1u);
    }
}

TEST_F(PreferencesStoreTest, ABrokenMainNeverReplacesAGoodBackup) {
    TwoGenerations();
    Truncate(path);
    {
        FilePreferencesStore s(path); // restored 1 from the backup
        s.SetInt("w", 5);
        s.Save();
    }
    Truncate(path); // the new main breaks too: the backup must still be good data
    FilePreferencesStore s(path);
    EXPECT_EQ(s.LoadedFrom(), "backup");
    EXPECT_EQ(s.GetInt("v"), 1);
}

TEST_F(PreferencesStoreTest, NothingReadableStartsEmpty) {
    TwoGenerations();
    Truncate(path);
    Truncate(path + ".bak");
    FilePreferencesStore s(path);
    EXPECT_EQ(s.LoadedFrom(), "");
    EXPECT_FALSE(s.HasKey("v"));
    EXPECT_GE(log->Warnings(), 1u);
    EXPECT_EQ(Kept().size(), 2u);
    // Opening the same broken files again keeps no second copy.
    FilePreferencesStore again(path);
    EXPECT_EQ(Kept().size(), 2u);
}

TEST_F(PreferencesStoreTest, ACallerThatCannotReadAValueFallsBackOneGeneration) {
    TwoGenerations();
    FilePreferencesStore s(path);
    ASSERT_EQ(s.LoadedFrom(), "main");
    const std::string aside = s.KeepAside();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadText(aside), ReadText(path));
    EXPECT_EQ(s.KeepAside(), aside); // the same file is kept once
    ASSERT_TRUE(s.FallBackToBackup());
    EXPECT_EQ(s.GetInt("v"), 1);
    EXPECT_FALSE(s.FallBackToBackup()); // there is no older generation
    s.SetInt("w", 4);
    s.Save();
    // The main file the caller refused did not become the backup.
    FilePreferencesStore backup(s.BackupPath());
    EXPECT_EQ(backup.GetInt("v"), 1);
    EXPECT_FALSE(backup.HasKey("w"));
}

TEST_F(PreferencesStoreTest, AFailedSaveRaisesAndKeepsTheOldFile) {
    TwoGenerations();
    {
        FilePreferencesStore s(path);
        // The temporary file can't be created: a folder stands in its place.
        fs::create_directory(s.TempPath());
        s.SetInt("v", 9);
        EXPECT_THROW(s.Save(), platform::IOException);
    }
    fs::remove(folder / "prefs.json.tmp");
    EXPECT_EQ(FilePreferencesStore(path).GetInt("v"), 2);
    EXPECT_EQ(FilePreferencesStore(path + ".bak").GetInt("v"), 1);
}

// Whatever stands at the main file's name that is not what this store writes makes the
// start fall back to the backup: nothing is followed or read without bound, the damaged
// entry is kept aside, and the next save never makes it the backup.
TEST_F(PreferencesStoreTest, AMainThatIsNotOurFileFallsBackToTheBackupAndIsKeptAside) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        bool copied; // kept as a copy (readable text) rather than moved
    };
    auto text = [](const std::string& body) {
        return [body](const std::string& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << body; };
    };
    const std::vector<Case> cases{
        {"changed tag", text(R"({"v": {"innt": 2}})"), true},
        {"tag of another kind", text(R"({"v": {"string": 2}})"), true},
        {"untagged entry", text(R"({"v": 2})"), true},
        {"two tags", text(R"({"v": {"int": 2, "string": "2"}})"), true},
        {"int out of range", text(R"({"v": {"int": 4294967296}})"), true},
        {"fifo", [](const std::string& file) { fs::remove(file); ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
        {"link to /dev/zero", [](const std::string& file) { fs::remove(file); fs::create_symlink("/dev/zero", file); }, false},
        {"link to a good file", [](const std::string& file) { fs::rename(file, file + ".elsewhere");
                                                              fs::create_symlink(file + ".elsewhere", file); }, false},
        {"folder", [](const std::string& file) { fs::remove(file); fs::create_directory(file); }, false},
        {"too large", [](const std::string& file) { fs::resize_file(file, FilePreferencesStore::MaxFileBytes + 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        TwoGenerations();
        c.damage(path);
        {
            FilePreferencesStore s(path);
            EXPECT_EQ(s.LoadedFrom(), "backup");
            EXPECT_EQ(s.GetInt("v"), 1);
            EXPECT_EQ(s.SavingStopped(), "");
            auto kept = Kept();
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(fs::exists(fs::symlink_status(path)), c.copied); // a copy leaves the main for the save to replace
            s.SetInt("w", 7);
            s.Save();
        }
        FilePreferencesStore after(path);
        EXPECT_EQ(after.LoadedFrom(), "main");
        EXPECT_EQ(after.GetInt("w"), 7);
        // The damaged main did not become the backup: that is still the last good generation.
        FilePreferencesStore backup(path + ".bak");
        EXPECT_EQ(backup.LoadedFrom(), "main");
        EXPECT_EQ(backup.GetInt("v"), 1);
        EXPECT_FALSE(backup.HasKey("w"));
        EXPECT_EQ(Kept().size(), 1u);
    }
}

TEST_F(PreferencesStoreTest, AFailedWriteLeavesBothGenerationsAndTheNextSaveGoesThrough) {
    TwoGenerations();
    FilePreferencesStore s(path);
    s.SetInt("v", 3);
    Fail(platform::FileOp::Write, s.TempPath(), ENOSPC);
    EXPECT_THROW(s.Save(), platform::IOException);
    EXPECT_FALSE(fs::exists(s.TempPath()));
    EXPECT_EQ(FilePreferencesStore(path).GetInt("v"), 2);
    EXPECT_EQ(FilePreferencesStore(path + ".bak").GetInt("v"), 1);

    Fail(platform::FileOp::Write, s.TempPath(), 0); // room again
    s.Save();
    EXPECT_EQ(FilePreferencesStore(path).GetInt("v"), 3);
    EXPECT_EQ(FilePreferencesStore(path + ".bak").GetInt("v"), 2);
}

// A main file this process can't read (a player's file that lost its read permission; the
// tests run as root, so the open is made to fail) is moved aside when it can be; when it
// can't, the store never writes over it and says why.
TEST_F(PreferencesStoreTest, AnUnreadableMainThatCannotBeKeptAsideIsNeverReplaced) {
    for (bool movable : {true, false}) {
        SCOPED_TRACE(movable ? "moved aside" : "can't be moved");
        fs::remove_all(folder);
        fs::create_directories(folder);
        TwoGenerations();
        const std::string main = ReadText(path), previous = ReadText(path + ".bak");
        Fail(platform::FileOp::Open, path, EACCES);
        Fail(platform::FileOp::Move, path, movable ? 0 : EPERM);
        FilePreferencesStore s(path);
        EXPECT_EQ(s.LoadedFrom(), "backup");
        EXPECT_EQ(s.GetInt("v"), 1);
        s.SetInt("v", 5);
        if (movable) {
            auto kept = Kept();
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadText(kept[0].string()), main);
            s.Save();
            platform::SetFileFaultHook(nullptr);
            EXPECT_EQ(FilePreferencesStore(path).GetInt("v"), 5);
        } else {
            EXPECT_NE(s.SavingStopped(), "");
            EXPECT_THROW(s.Save(), platform::SavingStoppedException);
            EXPECT_THROW(s.Save(), platform::SavingStoppedException);
            platform::SetFileFaultHook(nullptr);
            EXPECT_EQ(ReadText(path), main);
            EXPECT_EQ(ReadText(path + ".bak"), previous);
            EXPECT_TRUE(Kept().empty());
        }
        hook = nullptr;
    }
}

// Saving values the main file already holds writes nothing, so the backup keeps the
// generation before them (a quit that saves once more after the last save).
TEST_F(PreferencesStoreTest, AnUnchangedSaveKeepsThePreviousGenerationAsTheBackup) {
    TwoGenerations();
    FilePreferencesStore s(path);
    s.Save();
    s.SetInt("v", 2);
    s.Save();
    EXPECT_EQ(FilePreferencesStore(path).GetInt("v"), 2);
    EXPECT_EQ(FilePreferencesStore(path + ".bak").GetInt("v"), 1);
    s.SetInt("v", 3);
    s.Save();
    EXPECT_EQ(FilePreferencesStore(path + ".bak").GetInt("v"), 2);
}

// A second process on the same data folder is refused while the first holds it.
TEST_F(PreferencesStoreTest, TheDataFolderLockRefusesASecondProcess) {
    platform::DataFolderLock lock;
    std::string message;
    ASSERT_EQ(lock.Acquire(folder.string(), message), platform::DataFolderLock::Result::Held) << message;
    auto otherProcess = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            platform::DataFolderLock second;
            std::string why;
            const auto result = second.Acquire(folder.string(), why);
            const bool named = why.find("already running") != std::string::npos &&
                               why.find(std::to_string(::getppid())) != std::string::npos;
            ::_exit(result == platform::DataFolderLock::Result::Busy ? (named ? 1 : 2) : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(otherProcess(), 1); // refused, naming the holder
    lock.Release();
    EXPECT_EQ(otherProcess(), 0); // free again once the first lets go
}

} // namespace
