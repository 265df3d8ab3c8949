/*
 * Runs the localization manager against small dictionaries written to a temporary folder and
 * checks how it picks a language, looks up labels and loads the dictionary of that language.
 * Settings, system language and stored preference have to be in place before Start, because the
 * choice is made while the manager initialises. LoadDictionary then steps the loading routine by
 * hand and hands back its error. Asset roots and system language are process-wide, so the fixture
 * puts them back after each test.
 */
#include <filesystem>
#include "Assets/AssetFolders.h"
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "App/Application.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "Assets/Assets.h"
#include "Assets/TextAsset.h"
#include "Assets/TextResources.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Storage/FilePreferencesStore.h"
#include "AppSystems/AppSystemsFixture.h"

namespace {

namespace fs = std::filesystem;
using AppSystems::LocalizationManager;

// Replaces a file that is already there. The temporary stream closes at the end of its statement,
// so the text is fully on disk when this returns; binary mode keeps the line ends as given.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Asset roots of its own (the shipped ones set aside), a preferences file, and a
// scheduler to run the loading routine.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can add the same roots again in the same order.
        _savedRoots = platform::TextResources::Roots();
        // Process id and test name keep parallel runs apart; the removal below clears what a run
        // with the same id may have left.
        Folder = fs::temp_directory_path() / ("dravolt_loc_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        platform::TextResources::ClearRoots();
        platform::TextResources::AddRoot((Folder / "assets").string());
        WriteSettings(R"([{"Language":"English","Label":"English"},{"Language":"Russian","Label":"Russian"}])");
        // "Hello" reads differently here and in the two language files below, so a label tells
        // which table answered. LvlFormat and Culture stand only here and show the fallback.
        Write(Folder / "assets/Localization/DefaultDictionary.csv",
              "KEY,English,Russian\nHello,Hello,Privet\nLvlFormat,Lv. {0},Ur. {0}\nCulture,en-US,ru-RU\n");
        Write(Folder / "assets/Localization/RemoteDictionary_English.csv", "KEY,English\nHello,Hello there\n");
        Write(Folder / "assets/Localization/RemoteDictionary_Russian.csv", "KEY,Russian\nHello,Zdravstvuy\n");
        Store = std::make_unique<platform::FilePreferencesStore>((Folder / "prefs.json").string());
        Coroutines.SetTimeProvider(&Time);
    }
    void TearDown() override {
        // Manager is null in a test that never calls Start, and has to be uninitialised before it
        // is destroyed.
        if (Manager && Manager->IsInited()) Manager->UninitManager();
        Manager.reset();
        platform::Application::SetSystemLanguage("");
        platform::TextResources::ClearRoots();
        for (const auto& root : _savedRoots) platform::TextResources::AddRoot(root);
        fs::remove_all(Folder);
    }
    // Takes only the JSON array: [{"Language":"English"}] is written as
    // {"Languages":[{"Language":"English"}]}.
    void WriteSettings(const std::string& languages) {
        Write(Folder / "assets/Localization/LocalizationSettings.json", "{\"Languages\":" + languages + "}");
    }
    // A new start of the client over the same preferences.
    LocalizationManager& Start() {
        // The assignment below destroys the previous manager, so a reference returned by an
        // earlier Start must not be used after this call.
        if (Manager && Manager->IsInited()) Manager->UninitManager();
        Manager = std::make_unique<LocalizationManager>(Store.get());
        Manager->InitManager();
        return *Manager;
    }
    // Runs the dictionary load to its end; the error it ended with, if any.
    std::exception_ptr LoadDictionary() {
        std::exception_ptr failure;
        // An error in the routine arrives through this callback instead of being thrown here,
        // which lets a test inspect it.
        auto handle = Coroutines.StartCoroutine(this, Manager->LoadAndReadDictionary(), 0,
                                                [&](const void*, std::exception_ptr e) { failure = e; });
        // Nothing advances the routine but these frames. Ten is the cap, so a load that hangs
        // fails the expectation below instead of blocking the run.
        for (int i = 0; i < 10 && !handle->IsCompleted(); ++i) Time.Frame(Clock);
        EXPECT_TRUE(handle->IsCompleted());
        return failure;
    }

    fs::path Folder;
    // Managers receive a raw pointer to this store, so it has to outlive them. It also stays the
    // same across calls to Start, which is what makes a second Start act as a restart.
    std::unique_ptr<platform::FilePreferencesStore> Store;
    std::unique_ptr<LocalizationManager> Manager;
    // Declared before Coroutines, which is given its address, so it is destroyed after it.
    AppSystems::Testing::SteppedTimeProvider Time;
    Core::Client::CoroutineManager Coroutines;
    std::int64_t Clock = 0;

private:
    std::vector<std::string> _savedRoots;
};

TEST_F(LocalizationTest, ChoosesTheLanguageAtStartAndStoresIt) {
    struct Case {
        const char* name;
        const char* languages; // settings list
        const char* stored;    // preference before the start; null: none
        const char* system;
        const char* expected;
    };
    // The rows spell out the order of choice: the stored language if listed and visible, then the
    // system language under the same condition, then the first entry of the list. In the fifth row
    // stored Russian is hidden and German is not listed, so the first entry wins, which is Russian
    // again although hidden.
    const Case cases[] = {
        {"system language listed", R"([{"Language":"English"},{"Language":"Russian"}])", nullptr, "Russian", "Russian"},
        {"stored visible wins", R"([{"Language":"English"},{"Language":"Russian"}])", "Russian", "English", "Russian"},
        {"stored hidden, system visible", R"([{"Language":"English"},{"Language":"Russian","Hidden":true}])", "Russian",
         "English", "English"},
        {"stored hidden, system unlisted: first even hidden",
         R"([{"Language":"Russian","Hidden":true},{"Language":"English"}])", "Russian", "German", "Russian"},
        {"nothing stored, system unlisted", R"([{"Language":"English"},{"Language":"Russian"}])", nullptr, "German",
         "English"},
        {"system language hidden", R"([{"Language":"English"},{"Language":"Russian","Hidden":true}])", nullptr,
         "Russian", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.languages);
        // Each start writes its choice back, so without this the result of one row would count as
        // the stored preference of the next.
        Store->DeleteAll();
        if (c.stored) Store->SetString("Language", c.stored);
        platform::Application::SetSystemLanguage(c.system);
        auto& manager = Start();
        EXPECT_EQ(manager.Language(), c.expected);
        EXPECT_EQ(Store->GetString("Language"), c.expected);
    }
}

TEST_F(LocalizationTest, LooksUpFormatsAndFallsBackToTheKey) {
    platform::Application::SetSystemLanguage("English");
    auto& manager = Start();
    // No dictionary load has run in this test, so the answers come from the default dictionary
    // alone.
    EXPECT_EQ(manager.GetLabel("Hello"), "Hello");
    EXPECT_EQ(manager.GetLabelFormat("LvlFormat", 3), "Lv. 3");
    EXPECT_EQ(manager.GetLabelInLanguage("Russian", "Hello"), "Privet");
    EXPECT_TRUE(manager.HasLabel("Hello"));
    // A missing key is the key itself, never an error, formatted or not.
    EXPECT_FALSE(manager.HasLabel("NoSuchKey"));
    EXPECT_EQ(manager.GetLabel("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(manager.GetLabel("NoSuchKey", false), "NoSuchKey");
    // The fallback key is returned as it stands: its own {0} is not filled with 5.
    EXPECT_EQ(manager.GetLabelFormat("NoSuch{0}", 5), "NoSuch{0}");
    EXPECT_EQ(manager.CultureInfo(), "en-US");
    EXPECT_EQ(LocalizationManager::GetDictionaryResourceForLanguage("Russian"), "RemoteDictionary_Russian");
}

TEST_F(LocalizationTest, LanguageDictionaryIsReadOverTheDefaultOne) {
    platform::Application::SetSystemLanguage("English");
    auto& manager = Start();
    // Initialising reads the default dictionary only; the language file waits for the loading
    // routine.
    EXPECT_FALSE(manager.LocalizationsLoaded());
    EXPECT_EQ(LoadDictionary(), nullptr);
    EXPECT_TRUE(manager.LocalizationsLoaded());
    EXPECT_EQ(manager.GetLabel("Hello"), "Hello there");
    EXPECT_EQ(manager.GetLabelFormat("LvlFormat", 2), "Lv. 2"); // only in the default one
    EXPECT_EQ(platform::Assets::ReferenceCount<platform::TextAsset>("RemoteDictionary_English"), 0); // released
}

TEST_F(LocalizationTest, MissingLanguageDictionaryFailsTheLoad) {
    // German is listed and therefore chosen, but SetUp wrote no RemoteDictionary_German file for
    // it.
    WriteSettings(R"([{"Language":"English"},{"Language":"German"}])");
    platform::Application::SetSystemLanguage("German");
    auto& manager = Start();
    auto failure = LoadDictionary();
    ASSERT_NE(failure, nullptr);
    try {
        std::rethrow_exception(failure);
    } catch (const platform::Exception& e) {
        // The message has to name the missing resource, so that a failed load can be traced to its
        // file.
        EXPECT_NE(std::string(e.what()).find("RemoteDictionary_German"), std::string::npos);
    }
    EXPECT_FALSE(manager.LocalizationsLoaded());
}

TEST_F(LocalizationTest, LanguageChoiceIsStoredAndAppliedAfterRestart) {
    platform::Application::SetSystemLanguage("English");
    auto& first = Start();
    ASSERT_EQ(LoadDictionary(), nullptr);
    first.SetLanguage("Russian");
    // At once for lookups, from the tables already read.
    EXPECT_EQ(first.Language(), "Russian");
    // Only the English language file has been loaded, so this is the Russian column of the default
    // dictionary; "Zdravstvuy" appears after the restart and a second load.
    EXPECT_EQ(first.GetLabel("Hello"), "Privet");
    EXPECT_EQ(Store->GetString("Language"), "Russian");

    // Ends the life of first. The system language is still English, so Russian below can only come
    // from the store.
    auto& second = Start();
    EXPECT_EQ(second.Language(), "Russian");
    ASSERT_EQ(LoadDictionary(), nullptr);
    EXPECT_EQ(second.GetLabel("Hello"), "Zdravstvuy");
    EXPECT_EQ(second.CultureInfo(), "ru-RU");
}

TEST_F(LocalizationTest, ShippedSettingsHoldLanguagesAndNoCredential) {
    platform::TextResources::ClearRoots();
    platform::TextResources::AddRoot(platform::SourceAssetsFolder());
    auto settings = AppSystems::LocalizationSettings::Load();
    ASSERT_FALSE(settings.Languages.empty());
    // The order matters: the first entry is what a user gets when neither the stored nor the
    // system language can be used.
    EXPECT_EQ(settings.Languages.front().Language, "English");
    EXPECT_TRUE(settings.ServiceAccountCredFile.empty());
    // A listed language without its file could be chosen and would then fail its load, as in the
    // German test above.
    for (const auto& language : settings.Languages)
        EXPECT_TRUE(platform::TextResources::Load("Localization/RemoteDictionary_" + language.Language).has_value())
            << language.Language;
}

} // namespace
