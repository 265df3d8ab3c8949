/*
 * Sends two errors through a handler with a logging and a dialog processor, then presses the
 * dialog's button and steps frames until the start scene has been loaded again. The dialog texts
 * come from a real localization manager backed by a temporary preferences file, and headless views
 * stand in for the screen.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "AppSystems/ErrorsHandling/UnknownExceptionProcessor.h"
#include "AppSystems/Loader/HeadlessSystemViews.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Core/Client/ErrorsHandling/ErrorHandler.h"
#include "Core/Client/ErrorsHandling/LogExceptionProcessor.h"
#include "Scene/SceneManager.h"
#include "Storage/FilePreferencesStore.h"

namespace {

using namespace AppSystems;

TEST(UnknownExceptionProcessorTest, ShowsTheRestartDialogAndHoldsLaterErrors) {
    platform::ProcessState::Reset();
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("dravolt_unknown_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    platform::FilePreferencesStore prefs((folder / "prefs.json").string());
    // Set before InitManager, so the exact English texts expected below do not depend on a default
    // language.
    prefs.SetString("Language", "English");
    LocalizationManager localization(&prefs);
    localization.InitManager(); // the shipped settings and default dictionary

    HeadlessSystemViews views;
    Core::Client::ErrorHandler errors;
    errors.RegisterProcessor(std::make_shared<Core::Client::LogExceptionProcessor>(), 1);
    errors.RegisterProcessor(std::make_shared<UnknownExceptionProcessor>(&views, &localization), UnknownExceptionProcessor::Priority);

    errors.Process(std::make_exception_ptr(std::runtime_error("boom")));
    // The dialog for the first error is still open, so this one waits in the queue and must not
    // change the title or message.
    errors.Process(std::make_exception_ptr(std::runtime_error("later")));
    ASSERT_TRUE(views.ShownError().has_value());
    EXPECT_EQ(views.ShownError()->Title, "Something went wrong");
    // A generic text in the player's language; the error's own words stay in the log.
    EXPECT_EQ(views.ShownError()->Message, "The game hit an unexpected problem. Restart to continue.");
    EXPECT_EQ(views.ShownError()->ButtonText, "Restart");
    EXPECT_EQ(errors.QueuedCount(), 1u); // the chain stays on the first error

    int starts = 0;
    // Both scenes are registered before the button is pressed, so the restart finds them when the
    // frames run; the counter shows that the start scene is entered exactly once.
    GameRestarter::RegisterEmptyScene();
    platform::SceneManager::RegisterScene("StartScene", [&] { ++starts; });
    views.PressErrorButton();
    platform::HeadlessBackend backend;
    for (int i = 0; i < 6; ++i) backend.Step(1.0 / 60);
    EXPECT_EQ(starts, 1);

    localization.UninitManager();
    platform::ProcessState::Reset();
    std::filesystem::remove_all(folder);
}

} // namespace
