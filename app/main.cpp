// dravolt                      opens the window and runs until it is closed
// dravolt --headless --frames N  runs N frames without a window and exits
// --data-dir PATH              keeps the player's files in PATH
// --console                    runs debug console commands read from standard input, one a
//                              frame once a game is loaded (test mode only has commands)
// SIGINT and SIGTERM end any run through the normal quit, which saves. The exit code is 0
// after a run that went as it should; 1 the window could not start, 2 a wrong command
// line, 3 the start-up failed, 4 the game did not load (AppSystems/Application/ExitCodes.h),
// 5 the data folder is another process's.
#include <charconv>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <string_view>

#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "App/Time.h"
#include "AppSystems/Application/ClientScenes.h"
#include "AppSystems/Application/ExitCodes.h"
#include "Console/LineCommandSource.h"
#include "Log/Log.h"
#include "Backend/SdlBackend.h"
#include "Game/GameView/WorldDrawing.h"
#include "Render/ParticleRenderer.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneRegistry.h"
#include "Storage/DataFolderLock.h"

namespace {

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--headless --frames N] [--data-dir PATH] [--console]\n", self);
    return 2;
}

bool ParseCount(std::string_view text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    bool console = false;
    long long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseCount(argv[++i], frames)) return Usage(argv[0]);
        } else if (arg == "--console") {
            console = true;
        } else if (arg == "--data-dir" && i + 1 < argc) {
            platform::Application::SetDataPath(argv[++i]);
        } else {
            return Usage(argv[0]);
        }
    }
    if (headless && frames < 0) return Usage(argv[0]);
    // Without a window there is nobody to listen: stay silent unless told otherwise.
    if (headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    // Before SDL starts, which would otherwise take the signals for an event nobody reads headless.
    platform::Application::InstallQuitSignalHandlers();
    auto log = platform::Log::ForContext("Main");
    // Held until the process ends: a second process on the folder would replace our files.
    platform::DataFolderLock folderLock;
    std::string lockMessage;
    switch (folderLock.Acquire(platform::Application::persistentDataPath(), lockMessage)) {
    case platform::DataFolderLock::Result::Held: break;
    case platform::DataFolderLock::Result::Busy:
        log.Fatal("Not starting: {reason}", lockMessage);
        platform::Log::Flush();
        return AppSystems::ExitCodes::DataFolderBusy;
    case platform::DataFolderLock::Result::Unavailable:
        log.Warning("Running without the data folder lock: {reason}", lockMessage);
        break;
    }
    AppSystems::RegisterClientScenes();
    if (console) {
        auto lines = platform::GameObject::Create("-ConsoleInput");
        platform::GameObject::DontDestroyOnLoad(lines.get());
        auto* source = lines->AddComponent<platform::console::LineCommandSource>();
        source->SetDescriptor(0);
        source->SetReadyCondition(AppSystems::IsGameReadyForCommands);
    }
    if (platform::SceneManager::IsRegistered("StartScene")) platform::SceneManager::LoadSceneAsync("StartScene");

    int code = 0;
    if (headless) {
        platform::HeadlessBackend backend;
        // The recording renderer counts the particles' draws as the window draws them.
        platform::ParticleRenderer::Instance().Attach(backend.renderer());
        int fps = platform::Application::targetFrameRate();
        double dt = 1.0 / (fps > 0 ? fps : 60);
        for (long long i = 0; i < frames && !platform::Application::quitRequested(); ++i) backend.Step(dt);
        platform::ParticleRenderer::Instance().Detach();
        platform::Application::NotifyQuit();
        log.Information("Ran {frames} headless frames", platform::Time::frameCount());
    } else {
        try {
            platform::SdlBackend backend;
            {
                // The world draws first, in the renderer's World pass, with the game's
                // features; the particles over it and over the interface.
                Game::WorldDrawing drawing(backend.renderer());
                backend.Run(frames);
            }
            platform::Application::NotifyQuit();
        } catch (const std::exception& e) {
            log.Fatal("Can't start: {error}", e.what());
            code = 1;
        }
    }
    platform::SceneRegistry::Get().DestroyAll();
    platform::Log::Flush();
    return code != 0 ? code : platform::Application::exitCode();
}
