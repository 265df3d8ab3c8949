#pragma once
// Plays through a tutorial line that only waits for taps (its speech), as a player would:
// taps the middle of the screen until no line runs.
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Services/TutorialServices.h"
#include "Support/PlayerInput.h"

namespace TestSupport {

// True when no line runs afterwards.
inline bool TapThroughTutorial(PlayerInput& player, int tries = 5) {
    auto tutorial = AppSystems::DependencyScope::Game()->TryResolve<AppSystems::IHardTutorialService>();
    for (int i = 0; tutorial && i < tries && tutorial->InProgress(); ++i) {
        player.Tap({270.0f, 480.0f});
        player.Frames(90);
    }
    return !tutorial || !tutorial->InProgress();
}

} // namespace TestSupport
