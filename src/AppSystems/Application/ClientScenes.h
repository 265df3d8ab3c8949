#pragma once

namespace AppSystems {

// Registers what the client's scenes are made of: the start scene with the
// initializer, the empty scene of a restart, the game scene, stand-ins for
// catalogue assets that no view provides yet, and the components scene files may
// name. Called once by the executable (and by tests that run the whole client)
// before "StartScene" is loaded.
void RegisterClientScenes();

// A game session is loaded and running (not restarting): console commands that need
// the game can run.
bool IsGameReadyForCommands();

} // namespace AppSystems
