/*
 * Keeps one process-wide state: builders by scene name, a queue of loads and the active name.
 * Asking for a load only checks the name and queues an operation. Each ProcessPendingLoad call
 * then takes one from the front, clears the old scene, runs the builder or reads the scene file,
 * and marks the operation done.
 */
#include "Scene/SceneManager.h"

#include <deque>
#include <map>

#include "Base/Exceptions.h"
#include "Log/Log.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneRegistry.h"

namespace platform {
namespace {

class SceneLoad : public AsyncOperation {
public:
    explicit SceneLoad(std::string name) : Name(std::move(name)) {}
    bool IsDone() const override { return Done; }
    std::string Name;
    bool Done = false;
};

struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::deque<std::shared_ptr<SceneLoad>> pending;
    std::string active;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void SceneManager::RegisterScene(const std::string& name, Builder build) { S().builders[name] = std::move(build); }

bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) != 0; }

bool SceneManager::Exists(const std::string& name) { return IsRegistered(name) || SceneFile::Exists(name); }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Exists(name)) throw ArgumentException("Scene " + name + " is not registered");
    auto load = std::make_shared<SceneLoad>(name);
    S().pending.push_back(load);
    return load;
}

std::string SceneManager::ActiveSceneName() { return S().active; }

void SceneManager::ProcessPendingLoad() {
    auto& s = S();
    if (s.pending.empty()) return;
    auto load = s.pending.front();
    s.pending.pop_front();
    // The old objects go before the build, or the new scene's objects would be swept away with
    // them.
    SceneRegistry::Get().DestroySceneObjects();
    // Set before the build, so a builder that asks for ActiveSceneName gets its own scene.
    s.active = load->Name;
    // Copy: the builder may register scenes itself.
    Builder build;
    if (auto it = s.builders.find(load->Name); it != s.builders.end()) {
        build = it->second;
    } else {
        // Read now, not when queued: the file is the scene as it is at load time.
        build = [name = load->Name] { SceneFile::Load(name); };
    }
    try {
        if (build) build();
    } catch (const std::exception& e) {
        Log::ForContext("Scene").Error(e, "Exception while building scene {scene}", load->Name);
    }
    // Also reached when the build threw a std::exception, so code waiting on IsDone does not wait
    // forever.
    load->Done = true;
}

void SceneManager::Reset() {
    auto& s = S();
    s.builders.clear();
    s.pending.clear();
    s.active.clear();
}

} // namespace platform
