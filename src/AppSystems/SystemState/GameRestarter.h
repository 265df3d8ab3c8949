#pragma once
// The soft restart: shut the client down, clear the scene down to the keep list and
// load the start scene again, so that start-up composes a new client that reads the
// saved profile anew. The routine runs on the kept-alive "-DebugCoroutineProcessor",
// since the client's own scheduler is shut down by its first step.
#include <functional>
#include <string>
#include <vector>

#include "AppSystems/SystemState/GameRestartReason.h"
#include "Core/Client/Coroutines/Routine.h"

namespace AppSystems {

class GameRestarter {
public:
    static constexpr const char* EmptySceneName = "EmptyScene";
    static constexpr const char* StartSceneName = "StartScene";

    // The names of the scene objects that survive a restart, and the quit handling
    // that shuts the client down; start-up calls this once.
    static void Initialize(std::vector<std::string> goNonDeleteOnCleanup, std::function<void()> onApplicationQuit);
    static void Restart(GameRestartReason restartReason);

    static const std::vector<std::string>& KeepList() { return _goNonDeleteOnCleanup; }
    static bool IsRestarting() { return _restarting; }
    // Registers the empty scene a restart passes through (the composition root calls it).
    static void RegisterEmptyScene();
    // Forgets the keep list and the callback (tests).
    static void Reset();

private:
    static Core::Client::Routine RestartRoutine();
    static void DestroyNotKeptObjects();

    static inline std::vector<std::string> _goNonDeleteOnCleanup;
    static inline std::function<void()> _onApplicationQuit;
    static inline bool _restarting = false;
};

} // namespace AppSystems
