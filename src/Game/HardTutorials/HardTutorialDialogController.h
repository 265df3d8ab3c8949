#pragma once
// The fade and the speech bubble of one run of a line, and the dialogs its steps hold open.
// A run's teardown (its end, a cancel, a skipped rest, the game's unload) puts lifted
// elements back first, then closes the fade, the speech bubble and every held dialog.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Client/Coroutines/Routine.h"
#include "Definitions/HardTutorials/HardTutorialsDef.h"
#include "Scene/GameObject.h"

namespace AppSystems {
class ViewBuilderManager;
}
namespace Ui {
class DialogBase;
}
namespace Game::HardTutorials::Utilities {
class HardTutorialProxySwapperManager;
}

namespace Game {

class DialogHardTutorialFade;
class DialogHardTutorialSpeech;

class HardTutorialDialogController {
public:
    HardTutorialDialogController() = default;
    explicit HardTutorialDialogController(AppSystems::ViewBuilderManager* viewBuilderManager) : _viewBuilder(viewBuilderManager) {}
    ~HardTutorialDialogController();
    HardTutorialDialogController(const HardTutorialDialogController&) = delete;
    HardTutorialDialogController& operator=(const HardTutorialDialogController&) = delete;

    // The fade dialog is created and hidden. Without a view builder (a skip) nothing is shown.
    void Init();
    void Uninit();
    bool IsInitialized() const { return _initialized; }

    DialogHardTutorialFade* ShowFade(bool immediate);
    void HideFade(bool immediate);
    // Ends when the fade is off (at once when it was not shown or the hide is immediate).
    Core::Client::Routine HideFadeAndWaitForCompletion(bool immediate);
    bool FadeIsEnabled() const { return _fadeIsEnabled; }
    DialogHardTutorialFade* Fade() const { return _dialogHardTutorialFade; }

    void ShowDialogSpeech(std::function<void()> onClick, Definitions::HardTutorials::Steps::TutorialSpeechPosition speechPosition,
                          const std::string& speechLabelKey, bool showIconNext);
    void CloseDialogSpeech();
    bool TryStopSpeechOnEmptyClick();
    DialogHardTutorialSpeech* Speech() const { return _dialogHardTutorialSpeech; }

    void AddManagedSceneObject(const std::string& key, platform::GameObjectPtr sceneObject);
    void DestroyManagedSceneObject(const std::string& key);

    // A step's own dialog, closed by the teardown when the step cannot close it itself.
    void HoldDialog(::Ui::DialogBase* dialog);
    void CloseHeldDialog(::Ui::DialogBase*& dialog);

    // A step that gave up on its target asks for the rest of the line to be skipped.
    void RequestLineSkip() { _lineSkipRequested = true; }
    bool LineSkipRequested() const { return _lineSkipRequested; }

    AppSystems::ViewBuilderManager* ViewBuilder() const { return _viewBuilder; }
    HardTutorials::Utilities::HardTutorialProxySwapperManager* Swapper() const { return _swapper; }

private:
    void SetFadeActive(bool active);
    // Closes the dialog unless something else (a restart, a layer close) already took it.
    void CloseIfOpen(::Ui::DialogBase* dialog);

    AppSystems::ViewBuilderManager* _viewBuilder = nullptr;
    HardTutorials::Utilities::HardTutorialProxySwapperManager* _swapper = nullptr;
    // The last reference to the line may go with a pooled dialog, after the scopes that own
    // these: the teardown then uses only what is still alive.
    std::weak_ptr<AppSystems::ViewBuilderManager> _viewBuilderLife;
    std::weak_ptr<HardTutorials::Utilities::HardTutorialProxySwapperManager> _swapperLife;
    bool _viewBuilderResolved = false;
    DialogHardTutorialFade* _dialogHardTutorialFade = nullptr;
    DialogHardTutorialSpeech* _dialogHardTutorialSpeech = nullptr;
    std::vector<std::pair<::Ui::DialogBase*, platform::GameObjectRef>> _heldDialogs;
    platform::GameObjectRef _fadeObject, _speechObject;
    std::map<std::string, platform::GameObjectPtr> _managedSceneObjects;
    bool _fadeIsEnabled = false;
    bool _initialized = false;
    bool _lineSkipRequested = false;
};

} // namespace Game
