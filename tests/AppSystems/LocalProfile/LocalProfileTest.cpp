#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AppSystems/AppSystemsFixture.h"
#include "Json/Json.h"
#include "Storage/SafeFile.h"
#include "platform/Storage/MemoryPreferencesStore.h"

using namespace AppSystems;
using AppSystems::Testing::AppFixture;

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The files set aside in the data folder, by name.
std::vector<std::filesystem::path> KeptFiles(const AppFixture& app) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(app.Folder))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string ProfileTextIn(const std::filesystem::path& prefsFile) {
    return nlohmann::json::parse(ReadText(prefsFile))["Profile"]["string"].get<std::string>();
}

// The preferences file stays good; the profile text inside it is cut in half.
void DamageProfileIn(const std::filesystem::path& prefsFile) {
    auto doc = nlohmann::json::parse(ReadText(prefsFile));
    std::string text = doc["Profile"]["string"].get<std::string>();
    doc["Profile"]["string"] = text.substr(0, text.size() / 2);
    std::ofstream(prefsFile, std::ios::binary | std::ios::trunc) << doc.dump(1);
}

int Level(const AppFixture& app) {
    const auto& points = app.Context->GameData->MiningPoints.MiningPoints;
    auto it = points.find("A");
    return it == points.end() ? 0 : it->second.ProductionSpeedLevel;
}

// Level 1 saved, then level 2: the backup holds the first, the main file the second.
void TwoSaves(AppFixture& app) {
    app.LoadProfile();
    app.Context->GameData->MiningPoints.MiningPoints["A"].ProductionSpeedLevel = 1;
    app.Saves->SaveData();
    app.Context->GameData->MiningPoints.MiningPoints["A"].ProductionSpeedLevel = 2;
    app.Saves->SaveData();
}

// Plays on to `level` and saves, the save killed at `cut`, then starts the client again.
// True where the kill comes after the new profile is in place; the damaged main file never
// becomes the backup, so such a save has no backup step.
bool SaveKilledAtThenRestart(AppFixture& app, platform::FilePreferencesStore::SaveStep cut, int level) {
    using Step = platform::FilePreferencesStore::SaveStep;
    app.Context->GameData->MiningPoints.MiningPoints["A"].ProductionSpeedLevel = level;
    app.Store->SetFaultHook([cut](Step at) { return at == cut; });
    app.Saves->SaveData();
    app.Restart();
    app.LoadProfile();
    return cut == Step::KeepBackup || cut == Step::SyncFolder;
}

std::int64_t StoredSaveStamp(const AppFixture& app) {
    auto j = platform::json::Parse(app.Store->GetString(ServerlessLocalProfileManager::LocalProfileName));
    return j["Time"]["LastSaveTimestampMs"].get<std::int64_t>();
}

void Fill(GameData& data) {
    data.UserId = "player-1";
    data.Time.TotalTimeInGameMs = 123456789;
    data.TimersData.Timers["cleaning_point_appear"] = TimerData{1714568600000, false};
    data.TimersData.Timers["cleaning_finished_2"] = TimerData{98765, true};
    auto& point = data.MiningPoints.MiningPoints["MiningPoint_07"];
    point.ProductionSpeedLevel = 41;
    point.ShipProgress = 1.375f;
    point.AccumulatedResources["Iron"] = 1.0 / 3.0;
    point.ShipResources["Copper"] = 1e300;
    point.ShipResources["Alumina"] = 2;  // loading order, not key order
    data.MiningPoints.MiningPoints["MiningPoint_03"].ShipSpeedLevel = 2;  // unlocked later
    data.HardTutorial.LineSavePoints["Intro"] = "Finish";
    data.HardTutorial.SavePointTimestamps["Intro"] = 5000;
}

TEST(LocalProfileTest, FirstRunGivesACompleteEmptyProfileWrittenByTheFirstSave) {
    AppFixture app("first_run");
    app.LoadProfile();
    ASSERT_TRUE(app.Context->GameData);
    EXPECT_FALSE(app.Store->HasKey("Profile"));
    app.Saves->SaveData();
    auto j = platform::json::Parse(app.Store->GetString("Profile"));
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // No user id: absent values are not written.
    std::vector<std::string> expected{"Time", "TimersData", "Currencies", "Managers", "ProductionResources",
                                      "MiningPoints", "Craft", "Upgrades", "PassiveIncome", "DoubleProduction",
                                      "Ranks", "Boosters", "LootBoxes", "Statistics", "OfflineIncome", "Ads",
                                      "Offers", "VipOffers", "ShopItemsData", "PermanentOffersData", "HardTutorial",
                                      "Cleaning"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(StoredSaveStamp(app), app.DeviceClockMs);
    EXPECT_NE(app.Store->GetString("Profile").find("\n  \"Time\""), std::string::npos); // indented
}

TEST(LocalProfileTest, FullRoundTripAcrossARestart) {
    AppFixture app("round_trip");
    app.LoadProfile();
    Fill(*app.Context->GameData);
    app.Saves->SaveData();
    std::string saved = app.Store->GetString("Profile");

    app.Restart();
    EXPECT_FALSE(app.Context->GameData); // nothing until the pipeline loads it
    app.LoadProfile();
    const GameData& back = *app.Context->GameData;
    EXPECT_EQ(back.UserId, "player-1");
    EXPECT_EQ(back.Time.LastSaveTimestampMs, app.DeviceClockMs);
    EXPECT_EQ(back.TimersData.Timers.at("cleaning_finished_2").UseScaledTime, true);
    const auto& point = back.MiningPoints.MiningPoints.at("MiningPoint_07");
    EXPECT_EQ(point.ProductionSpeedLevel, 41);
    EXPECT_EQ(point.ShipSpeedLevel, 1);
    EXPECT_EQ(point.AccumulatedResources.at("Iron"), 1.0 / 3.0);
    EXPECT_EQ(point.ShipResources.at("Copper"), 1e300);
    // Orders that decide updates and deliveries come back as they were saved.
    std::vector<std::string> points, load;
    for (const auto& [id, data] : back.MiningPoints.MiningPoints) points.push_back(id);
    for (const auto& [id, amount] : point.ShipResources) load.push_back(id);
    EXPECT_EQ(points, (std::vector<std::string>{"MiningPoint_07", "MiningPoint_03"}));
    EXPECT_EQ(load, (std::vector<std::string>{"Copper", "Alumina"}));
    EXPECT_EQ(back.HardTutorial.SavePointTimestamps.at("Intro"), 5000);
    EXPECT_EQ(app.Serializer->SerializeString(back), saved);
}

TEST(LocalProfileTest, AMissingSectionLoadsFreshAndIsWrittenOnTheNextSave) {
    AppFixture app("missing_section");
    app.Profile->SetSave(R"({"UserId":"u","MiningPoints":{"MiningPoints":{"A":{"ShipSpeedLevel":3}}}})");
    app.LoadProfile();
    EXPECT_EQ(app.Context->GameData->MiningPoints.MiningPoints.at("A").ShipSpeedLevel, 3);
    EXPECT_TRUE(app.Context->GameData->TimersData.Timers.empty());
    app.Saves->SaveData();
    auto j = platform::json::Parse(app.Store->GetString("Profile"));
    EXPECT_TRUE(j.contains("Cleaning"));
    EXPECT_TRUE(j.contains("TimersData"));
}

TEST(LocalProfileTest, AnUnreadableProfileIsKeptAsideAndANewOneStarts) {
    for (const std::string text : {"{not json", "null", "[1,2]", R"({"Time":5})", R"({"TimersData":{"Timers":{"a":7}}})"}) {
        SCOPED_TRACE(text);
        AppFixture app("unreadable");
        app.Profile->SetSave(text);
        app.Restart();
        app.LoadProfile();
        ASSERT_TRUE(app.Context->GameData);
        EXPECT_TRUE(app.Context->GameData->MiningPoints.MiningPoints.empty());
        auto kept = KeptFiles(app);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ProfileTextIn(kept[0]), text);
        app.Frames(200); // past the periodic save, which writes the new profile
        app.Restart();
        app.LoadProfile(); // reads what was saved; the kept file stays as it was
        EXPECT_EQ(KeptFiles(app), kept);
        EXPECT_EQ(ProfileTextIn(kept[0]), text);
    }
}

// A store that keeps no files cannot set the text aside: the load fails and nothing is replaced.
TEST(LocalProfileTest, WithoutAPlaceToKeepItAnUnreadableProfileFailsTheLoad) {
    AppFixture app("memory_store");
    MemoryPreferencesStore memory;
    memory.Values["Profile"] = "{not json";
    ServerlessLocalProfileManager profile(&memory);
    profile.InitManager();
    EXPECT_THROW(profile.Load(), platform::JsonException);
    EXPECT_EQ(memory.Values["Profile"], "{not json");
    profile.UninitManager();
}

// What a player sees: the progress of the last good save comes back, and nothing
// unreadable is ever lost, also when a save after it is cut short at any step.
TEST(LocalProfileTest, ADamagedProfileComesBackFromTheBackupAndIsKept) {
    using Step = platform::FilePreferencesStore::SaveStep;
    for (Step cut : {Step::WriteTemp, Step::SyncTemp, Step::KeepBackup, Step::Rename, Step::SyncFolder}) {
        SCOPED_TRACE(static_cast<int>(cut));
        AppFixture app("damaged_main");
        TwoSaves(app); // the backup holds level 1, the main file level 2
        DamageProfileIn(app.Folder / "prefs.json");
        const std::string damaged = ReadText(app.Folder / "prefs.json");

        app.Restart();
        app.LoadProfile();
        EXPECT_EQ(Level(app), 1);
        EXPECT_TRUE(std::filesystem::exists(app.Folder / "prefs.json"));
        EXPECT_TRUE(std::filesystem::exists(app.Folder / "prefs.json.bak"));
        auto kept = KeptFiles(app);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadText(kept[0]), damaged);

        // Play on and save; the save is killed at one of its steps.
        const bool saved = SaveKilledAtThenRestart(app, cut, 3);
        EXPECT_EQ(Level(app), saved ? 3 : 1);
        EXPECT_EQ(KeptFiles(app), kept);
        EXPECT_EQ(ReadText(kept[0]), damaged);
    }
}

TEST(LocalProfileTest, BothGenerationsDamagedStartANewProfileAndKeepBoth) {
    using Step = platform::FilePreferencesStore::SaveStep;
    for (Step cut : {Step::WriteTemp, Step::SyncTemp, Step::KeepBackup, Step::Rename, Step::SyncFolder}) {
        SCOPED_TRACE(static_cast<int>(cut));
        AppFixture app("damaged_both");
        TwoSaves(app);
        DamageProfileIn(app.Folder / "prefs.json");
        DamageProfileIn(app.Folder / "prefs.json.bak");
        const std::string main = ReadText(app.Folder / "prefs.json");
        const std::string backup = ReadText(app.Folder / "prefs.json.bak");

        app.Restart();
        app.LoadProfile();
        EXPECT_TRUE(app.Context->GameData->MiningPoints.MiningPoints.empty());
        auto kept = KeptFiles(app);
        ASSERT_EQ(kept.size(), 2u);
        std::set<std::string> contents{ReadText(kept[0]), ReadText(kept[1])};
        EXPECT_EQ(contents, (std::set<std::string>{main, backup}));

        // A start that reads the same files again keeps no second copy.
        app.Restart();
        app.LoadProfile();
        EXPECT_EQ(KeptFiles(app), kept);

        const bool saved = SaveKilledAtThenRestart(app, cut, 5);
        EXPECT_EQ(Level(app), saved ? 5 : 0);
        EXPECT_EQ(KeptFiles(app), kept);
        for (const auto& file : kept) EXPECT_TRUE(contents.count(ReadText(file)));
    }
}

TEST(LocalProfileTest, SetSaveReplacesTheStoredTextButNotTheRunningProfile) {
    AppFixture app("set_save");
    app.LoadProfile();
    app.Context->GameData->UserId = "kept";
    app.Profile->SetSave(R"({"UserId":"other"})");
    EXPECT_EQ(app.Context->GameData->UserId, "kept");
    app.Restart();
    app.LoadProfile();
    EXPECT_EQ(app.Context->GameData->UserId, "other");
}

TEST(LocalProfileTest, PeriodicSaveRunsOnScaledTimeAndExplicitSavesAlwaysWork) {
    AppFixture app("periodic");
    app.LoadProfile();
    app.Frames(59); // 14.75 s of game time
    EXPECT_FALSE(app.Store->HasKey("Profile"));
    app.Frames(1);
    ASSERT_TRUE(app.Store->HasKey("Profile"));
    std::int64_t first = StoredSaveStamp(app);

    app.Time.TimeScale = 0.0f;
    app.Frames(400); // 100 s of real time, no game time
    EXPECT_EQ(StoredSaveStamp(app), first);
    app.Saves->SaveData();
    EXPECT_EQ(StoredSaveStamp(app), app.DeviceClockMs);
    std::int64_t explicitSave = StoredSaveStamp(app);

    app.Time.TimeScale = 2.0f; // 0.5 s of game time per frame
    app.Frames(29);
    EXPECT_EQ(StoredSaveStamp(app), explicitSave);
    app.Frames(1);
    EXPECT_EQ(StoredSaveStamp(app), app.DeviceClockMs);
}

TEST(LocalProfileTest, NoProfileMeansNoSave) {
    AppFixture app("no_profile");
    app.Frames(200);
    app.Saves->SaveData();
    app.Profile->Save(nullptr);
    EXPECT_FALSE(app.Store->HasKey("Profile"));
}

// No injected file fault outlives the test that set it.
struct FileFaults {
    explicit FileFaults(platform::FileFaultHook hook) { platform::SetFileFaultHook(std::move(hook)); }
    ~FileFaults() { platform::SetFileFaultHook(nullptr); }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;
};

int LevelIn(const std::filesystem::path& prefsFile) {
    return nlohmann::json::parse(ProfileTextIn(prefsFile))["MiningPoints"]["MiningPoints"]["A"]["ProductionSpeedLevel"]
        .get<int>();
}

std::int64_t StampOnDisk(const AppFixture& app) {
    return nlohmann::json::parse(ProfileTextIn(app.Folder / "prefs.json"))["Time"]["LastSaveTimestampMs"].get<std::int64_t>();
}

// Edits the stored preferences file as a one-byte slip (or a lost entry) would.
void EditPrefs(const std::filesystem::path& prefsFile, const std::function<void(nlohmann::json&)>& edit) {
    auto doc = nlohmann::json::parse(ReadText(prefsFile));
    edit(doc);
    std::ofstream(prefsFile, std::ios::binary | std::ios::trunc) << doc.dump(1);
}

std::function<void(nlohmann::json&)> InProfileText(const std::string& from, const std::string& to) {
    return [from, to](nlohmann::json& doc) {
        std::string text = doc["Profile"]["string"].get<std::string>();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        doc["Profile"]["string"] = text.replace(at, from.size(), to);
    };
}

std::function<void(nlohmann::json&)> WithoutSection(const std::string& section) {
    return [section](nlohmann::json& doc) {
        auto profile = nlohmann::ordered_json::parse(doc["Profile"]["string"].get<std::string>());
        profile.erase(section);
        doc["Profile"]["string"] = profile.dump(2);
    };
}

// A stored text that reads but is not what we wrote is damaged: the previous generation
// comes back, the damaged text is kept aside and never becomes the backup. A profile of an
// older version, which never had a newer section, still loads as it is.
TEST(LocalProfileTest, AProfileThatIsNotWhatWeWroteComesBackFromTheBackup) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        bool damaged = true;
    };
    const std::vector<Case> cases{
        {"changed profile key", [](nlohmann::json& doc) { doc["Profilf"] = doc["Profile"]; doc.erase("Profile"); }},
        {"changed string tag", [](nlohmann::json& doc) { doc["Profile"] = {{"strinf", doc["Profile"]["string"]}}; }},
        {"missing profile", [](nlohmann::json& doc) { doc.erase("Profile"); }},
        {"changed section name Currencies", InProfileText("\"Currencies\"", "\"Currencieq\"")},
        {"changed section name MiningPoints", InProfileText("\"MiningPoints\"", "\"MininoPoints\"")},
        {"changed field name", InProfileText("\"ProductionSpeedLevel\"", "\"ProductionSpeedLevem\"")},
        {"missing section", WithoutSection("Currencies")},
        {"older version without a newer section",
         [](nlohmann::json& doc) {
             doc.erase(ServerlessLocalProfileManager::SectionsKey);
             WithoutSection("Cleaning")(doc);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app("not_ours");
        TwoSaves(app); // the backup holds level 1, the main file level 2
        EditPrefs(app.Folder / "prefs.json", c.edit);
        const std::string damaged = ReadText(app.Folder / "prefs.json");

        app.Restart();
        app.LoadProfile();
        EXPECT_EQ(Level(app), c.damaged ? 1 : 2);
        auto kept = KeptFiles(app);
        ASSERT_EQ(kept.size(), c.damaged ? 1u : 0u);
        if (!c.damaged) continue;
        EXPECT_EQ(ReadText(kept[0]), damaged);

        app.Context->GameData->MiningPoints.MiningPoints["A"].ProductionSpeedLevel = 3;
        app.Saves->SaveData();
        EXPECT_EQ(LevelIn(app.Folder / "prefs.json"), 3);
        EXPECT_EQ(LevelIn(app.Folder / "prefs.json.bak"), 1); // the damaged text was not rotated in
        app.Restart();
        app.LoadProfile();
        EXPECT_EQ(Level(app), 3);
        EXPECT_EQ(KeptFiles(app), kept);
        EXPECT_EQ(ReadText(kept[0]), damaged);
    }
}

// A full disk for a while: the saves in it fail and are logged, the player is told once,
// the file keeps the last good profile, and saving resumes by itself.
TEST(LocalProfileTest, AFailedSaveIsRetriedByTheNextTriggerAndThePlayerIsWarnedOnce) {
    AppFixture app("failed_save");
    app.LoadProfile();
    app.Frames(60);
    const std::int64_t saved = StampOnDisk(app);
    const std::string temp = (app.Folder / "prefs.json.tmp").string();
    std::optional<FileFaults> full(std::in_place, [temp](platform::FileOp op, const std::string& p) {
        return op == platform::FileOp::Write && p == temp ? ENOSPC : 0;
    });
    app.Context->GameData->MiningPoints.MiningPoints["A"].ProductionSpeedLevel = 4;
    app.Frames(60); // a periodic save in the full disk
    EXPECT_FALSE(app.Saves->SaveData()); // and a command's
    app.Frames(60);
    EXPECT_EQ(StampOnDisk(app), saved);
    EXPECT_EQ(app.Views->Warnings, std::vector<std::string>{SaveTriggerManager::SaveFailedLabel});

    full.reset(); // room again
    app.Frames(60);
    EXPECT_GT(StampOnDisk(app), saved);
    EXPECT_EQ(LevelIn(app.Folder / "prefs.json"), 4);
    EXPECT_EQ(app.Views->Warnings.size(), 1u);
}

// A main file this process can't read and can't move aside (the tests run as root, so the
// open and the move are made to fail) is left as it is: no save writes over it, and the
// player is told that progress is not being saved.
TEST(LocalProfileTest, AnUnreadableMainThatCannotBeKeptAsideStopsSavingAndThePlayerIsTold) {
    AppFixture app("stopped");
    TwoSaves(app);
    const std::string main = ReadText(app.Folder / "prefs.json");
    const std::string file = (app.Folder / "prefs.json").string();
    std::optional<FileFaults> unreadable(std::in_place, [file](platform::FileOp op, const std::string& p) {
        if (p != file) return 0;
        return op == platform::FileOp::Open ? EACCES : op == platform::FileOp::Move ? EPERM : 0;
    });
    app.Restart();
    app.LoadProfile();
    EXPECT_EQ(Level(app), 1); // the backup
    app.Context->GameData->MiningPoints.MiningPoints["A"].ProductionSpeedLevel = 6;
    EXPECT_FALSE(app.Saves->SaveData());
    app.Frames(120);
    unreadable.reset();
    EXPECT_EQ(ReadText(app.Folder / "prefs.json"), main);
    EXPECT_EQ(app.Views->Warnings, std::vector<std::string>{SaveTriggerManager::SaveStoppedLabel});
}

} // namespace
