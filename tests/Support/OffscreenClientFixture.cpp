/*
 * Steps a whole client frame by frame in an offscreen window and turns what it draws into
 * pictures. Starting, switching language and preparing a profile all end in the same wait,
 * RunUntilLoaded, and each restart replaces the game scope, so objects taken with Get before it
 * belong to the old one. ShootInBothLanguages chains the other steps, with `_started` deciding
 * between a first start and a restart. Failed assertions in these helpers leave only the helper,
 * so a caller has to check for them.
 */
#include "Support/OffscreenClientFixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "App/Application.h"
#include "AppSystems/DialogRouter/DialogQueueAnimator.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Render/PngWriter.h"
#include "Storage/DevicePreferences.h"

namespace TestSupport {

using AppSystems::DependencyScope;

// The base comes first because it resets the process state and the data folder. Without a window
// `Player` stays null, and StartClient would use it, so a test checks `Window` before anything
// else.
void OffscreenClientFixture::SetUp() {
    HeadlessClientFixture::SetUp();
    Window = Testing::OpenOffscreenWindow(Width, Height);
    if (!Window) return;
    _drawing = std::make_unique<Game::WorldDrawing>(Window->renderer());
    Player = std::make_unique<PlayerInput>(*Window);
}

// The input and the drawing were built on the window, so they go first; the window outlives the
// base's quit and reset.
void OffscreenClientFixture::TearDown() {
    Player.reset();
    _drawing.reset();
    HeadlessClientFixture::TearDown();
    Window.reset();
}

// Call it after SetUp, which empties the data folder.
void OffscreenClientFixture::UseProfile(const std::string& profileJson) {
    platform::DevicePreferences::Store().SetString("Profile", profileJson);
    platform::DevicePreferences::Store().Save();
}

void OffscreenClientFixture::StartClient(const std::string& language) {
    platform::Application::SetSystemLanguage(language);
    // Stored as well as set as the system language, so the two agree.
    platform::DevicePreferences::Store().SetString(AppSystems::LocalizationManager::LanguagePrefsKey, language);
    Start();
    _started = true;
    RunUntilLoaded();
}

// A restart is under way from its request on (GameRestarter::IsRestarting), so the scope
// found loaded afterwards is the new one.
void OffscreenClientFixture::RunUntilLoaded() {
    // Gives up after 1200 rounds, so a stuck load fails instead of hanging.
    for (int i = 0; i < 1200; ++i) {
        Player->Frames();
        if (AppSystems::GameRestarter::IsRestarting() || !DependencyScope::Game() || DependencyScope::Game()->IsDisposed()) continue;
        auto scenes = DependencyScope::Game()->TryResolve<AppSystems::ScenesManager>();
        if (scenes && scenes->LoadingDone()) {
            ASSERT_FALSE(scenes->LoadingFailed());
            Player->Frames(90); // the camera reaches its start, the lobby settles
            return;
        }
    }
    FAIL() << "the client did not load";
}

// The language is set before the restart so that the new client comes up in it.
void OffscreenClientFixture::SwitchLanguage(const std::string& language) {
    Get<AppSystems::LocalizationManager>()->SetLanguage(language);
    AppSystems::GameRestarter::Restart(AppSystems::GameRestartReason::ChangeLanguage);
    RunUntilLoaded();
}

void OffscreenClientFixture::PrepareProfile(const std::function<void()>& change) {
    change();
    // The restart reads the profile back from storage, so a failed save stops here and does not
    // restart without the change.
    ASSERT_TRUE(Get<AppSystems::SaveTriggerManager>()->SaveData());
    AppSystems::GameRestarter::Restart(AppSystems::GameRestartReason::Cheat);
    RunUntilLoaded();
}

// A missing scope or animator ends the wait at once, and running out of the 600 rounds is not a
// failure.
void OffscreenClientFixture::WaitForShow(float settleSeconds) {
    for (int i = 0; i < 600; ++i) {
        auto animator = DependencyScope::Game() ? DependencyScope::Game()->TryResolve<AppSystems::DialogQueueAnimator>() : nullptr;
        if (!animator || animator->QueuedCount() == 0) break;
        Player->Frames();
    }
    // Sixty frames to a second, rounded to the nearest: 0.6 gives 36.
    Player->Frames(static_cast<int>(settleSeconds * 60.0f + 0.5f));
}

platform::CapturedFrame OffscreenClientFixture::Shoot(const std::string& file) {
    // Draws once more, so changes made since the last frame are in the picture.
    Player->Frames();
    platform::CapturedFrame frame = Window->renderer().ReadPixels();
    if (!file.empty()) Write(frame, file);
    return frame;
}

std::array<platform::CapturedFrame, 2> OffscreenClientFixture::ShootInBothLanguages(const std::string& file,
                                                                                   const std::function<void()>& open,
                                                                                   const std::function<void(size_t)>& shot) {
    std::array<platform::CapturedFrame, 2> frames;
    const char* languages[] = {"English", "Russian"};
    for (size_t i = 0; i < 2; ++i) {
        // A client already running in English is used as it is, without a restart.
        if (!_started)
            StartClient(languages[i]);
        else if (Get<AppSystems::LocalizationManager>()->Language() != languages[i])
            SwitchLanguage(languages[i]);
        // A failed load only returned from its own function; stop before `open` touches a client
        // that is not loaded.
        if (::testing::Test::HasFatalFailure()) return frames;
        open();
        WaitForShow();
        frames[i] = Shoot();
        // Runs after the frame is taken, so what it does to the scene is not in that picture.
        if (shot) shot(i);
    }
    Write(SideBySide(frames[0], frames[1]), file);
    return frames;
}

// Keeps the width of `top`; with another width the rows of `below` would be cut at the wrong
// places.
platform::CapturedFrame OffscreenClientFixture::Stacked(const platform::CapturedFrame& top, const platform::CapturedFrame& below) {
    // The rows run top-down: the upper frame's rows come first.
    platform::CapturedFrame joined = top;
    joined.Height += below.Height;
    joined.Pixels.insert(joined.Pixels.end(), below.Pixels.begin(), below.Pixels.end());
    return joined;
}

platform::CapturedFrame OffscreenClientFixture::SideBySide(const platform::CapturedFrame& left, const platform::CapturedFrame& right) {
    platform::CapturedFrame joined;
    joined.Width = left.Width + right.Width;
    joined.Height = std::max(left.Height, right.Height);
    // Starts zeroed, so the space under a shorter frame stays zero.
    joined.Pixels.assign(static_cast<size_t>(joined.Width) * static_cast<size_t>(joined.Height) * 4, 0);
    // Copies row by row because a joined row is longer than a part's: with two frames 540 wide,
    // row 1 of the right one starts at byte (1080 + 540) * 4 = 6480.
    const auto copy = [&joined](const platform::CapturedFrame& part, int x0) {
        const size_t row = static_cast<size_t>(part.Width) * 4;
        for (int y = 0; y < part.Height; ++y)
            std::memcpy(joined.Pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(joined.Width) + static_cast<size_t>(x0)) * 4,
                        part.Pixels.data() + static_cast<size_t>(y) * row, row);
    };
    copy(left, 0);
    copy(right, left.Width);
    return joined;
}

void OffscreenClientFixture::Write(const platform::CapturedFrame& frame, const std::string& file) {
    ASSERT_TRUE(Testing::SaveFramePng(frame, file)) << file;
}

} // namespace TestSupport
