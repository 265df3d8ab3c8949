#pragma once
// What the process tells its caller when a run ends after a failure (0: it ran as it
// should). The executable's own: 1 the window could not start, 2 a wrong command line.
namespace AppSystems::ExitCodes {

// The application could not be composed (settings missing or unreadable).
inline constexpr int StartUpFailed = 3;
// The loading pipeline failed (an unreadable profile, a full disk, ...); the error
// dialog was shown. A restart that loads clears it.
inline constexpr int GameLoadFailed = 4;
// Another process holds the data folder; nothing was started.
inline constexpr int DataFolderBusy = 5;

} // namespace AppSystems::ExitCodes
