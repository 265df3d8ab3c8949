#pragma once
// The component of the start scene that starts the client: it fixes the frame rate,
// keeps itself (and the listed objects) across scene loads and composes the
// ApplicationManager; on quit it runs the managers' quit hooks and saves once, then
// shuts every manager down in reverse order (a restart only shuts down: it does not save).
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Application/ApplicationManager.h"
#include "Scene/GameObject.h"

namespace AppSystems {

class ApplicationInitializer : public platform::Component {
public:
    static constexpr const char* StartSceneName = "StartScene";
    static constexpr int TargetFrameRate = 120;

    // The scene fields, set before Awake as the scene editor would.
    explicit ApplicationInitializer(bool launchApplication = true) : _launchApplication(launchApplication) {}

    // Registers "StartScene": one object holding this component.
    static void RegisterStartScene(bool launchApplication = true);
    // Names of the scene objects a restart must keep.
    static std::vector<std::string> KeepList();

    // Raises InvalidOperationException "Can't Init Application Manager twice".
    void Init();
    // Raises InvalidOperationException "Can't Uninit Application Manager twice".
    void Uninit();
    ApplicationManager* Instance() const { return _instance.get(); }

    std::vector<platform::GameObject*> _dontDestroySceneObjects;
    bool _launchApplication = true;

protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Quit();
    std::unique_ptr<ApplicationManager> _instance;
};

} // namespace AppSystems
