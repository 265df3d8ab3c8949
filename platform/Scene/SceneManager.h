#pragma once
// Scenes by name. A scene's content is code registered under its name, or else the
// data file "Scenes/<name>" among the text resources (Scene/SceneFile.h); loading one
// replaces every object of the previous scene except those kept alive. A load
// finishes at the start of the next frame, when its operation reports IsDone.
#include <functional>
#include <string>

#include "Assets/AsyncOperation.h"

namespace platform {

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers (or replaces) the code that fills the scene `name`.
    static void RegisterScene(const std::string& name, Builder build);
    static bool IsRegistered(const std::string& name);
    // Registered in code or described by a data file.
    static bool Exists(const std::string& name);
    // Queues the load; raises ArgumentException for a name with neither code nor file.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name);
    // The scene loaded last ("" before the first load).
    static std::string ActiveSceneName();

    // Frame loop: carries out the oldest queued load.
    static void ProcessPendingLoad();
    // Forgets registrations, queued loads and the active name (tests).
    static void Reset();
};

} // namespace platform
