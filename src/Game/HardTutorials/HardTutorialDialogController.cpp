/*
 * Owns what a tutorial run puts on screen: the fade, the speech bubble, dialogs held for steps and
 * keyed scene objects. Init finds the view builder and the proxy swapper and creates the fade
 * hidden; steps then show and hide things through the other methods, and Uninit takes down
 * whatever is left. Other code may destroy these objects first, so each raw dialog pointer is
 * paired with an object reference that is checked before the teardown closes it. _fadeIsEnabled
 * links HideFade's callback to the routine that waits for it.
 */
#include "Game/HardTutorials/HardTutorialDialogController.h"

#include <algorithm>

#include "Game/GameLevel/OptionalServices.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Game/HardTutorials/Utilities/HardTutorialProxySwapperManager.h"
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"
#include "Game/HardTutorials/Views/HardTutorialViewBuilder.h"

namespace Game {

HardTutorialDialogController::~HardTutorialDialogController() {
    if (_initialized) Uninit();
}

void HardTutorialDialogController::CloseIfOpen(::Ui::DialogBase* dialog) {
    if (_viewBuilder && dialog && dialog->IsInited()) _viewBuilder->CloseDialog(dialog);
}

void HardTutorialDialogController::Init() {
    auto builder = TryResolveInGame<AppSystems::ViewBuilderManager>();
    // A builder given at construction wins over a different one from the scope. Its lifetime is
    // tracked only when both are the same or none was given, and only then may Uninit drop it as
    // expired.
    if (builder && (!_viewBuilder || _viewBuilder == builder.get())) {
        _viewBuilder = builder.get();
        _viewBuilderLife = builder;
        _viewBuilderResolved = true;
    }
    auto swapper = TryResolveInGame<HardTutorials::Utilities::HardTutorialProxySwapperManager>();
    _swapper = swapper.get();
    _swapperLife = swapper;
    _initialized = true;
    _lineSkipRequested = false;
    if (!_viewBuilder) return;
    _dialogHardTutorialFade = ShowHardTutorialFade(*_viewBuilder);
    _fadeObject = _dialogHardTutorialFade->gameObject().Ref();
    SetFadeActive(false);
}

void HardTutorialDialogController::Uninit() {
    if (!_initialized) return;
    // Cleared before anything is closed, so that a call back into Uninit from a closing dialog
    // returns at once.
    _initialized = false;
    // The raw pointer would dangle once the owning scope has let the swapper go.
    if (_swapperLife.expired()) _swapper = nullptr;
    if (_viewBuilderResolved && _viewBuilderLife.expired()) _viewBuilder = nullptr;
    // Lifted elements first: they hang under the fade that is about to close.
    if (_swapper) _swapper->SwapBackAll();
    // The list is emptied before the first close, so a CloseHeldDialog call made during the loop
    // cannot change what is being walked.
    for (auto& [dialog, object] : std::exchange(_heldDialogs, {}))
        if (!object.expired()) CloseIfOpen(dialog);
    if (!_fadeObject.expired()) CloseIfOpen(_dialogHardTutorialFade);
    _dialogHardTutorialFade = nullptr;
    _fadeIsEnabled = false;
    for (auto& [key, object] : std::exchange(_managedSceneObjects, {}))
        if (object && !object->IsDestroyed()) platform::GameObject::Destroy(object.get());
    CloseDialogSpeech();
}

void HardTutorialDialogController::SetFadeActive(bool active) {
    if (_dialogHardTutorialFade && !_fadeObject.expired()) _dialogHardTutorialFade->gameObject().SetActive(active);
}

DialogHardTutorialFade* HardTutorialDialogController::ShowFade(bool immediate) {
    _fadeIsEnabled = true;
    // The object must be active again before SetFade, since Init and a finished hide leave it
    // inactive.
    SetFadeActive(true);
    if (_dialogHardTutorialFade) _dialogHardTutorialFade->SetFade(true, immediate, nullptr);
    return _dialogHardTutorialFade;
}

void HardTutorialDialogController::HideFade(bool immediate) {
    if (!_dialogHardTutorialFade) {
        // No fade means no completion callback, so the flag is cleared here; otherwise
        // HideFadeAndWaitForCompletion would wait forever.
        _fadeIsEnabled = false;
        return;
    }
    // The flag stays true until the fade reports its end, and the object is switched off only
    // then, so the fading out remains visible.
    _dialogHardTutorialFade->SetFade(false, immediate, [this] {
        _fadeIsEnabled = false;
        SetFadeActive(false);
    });
}

Core::Client::Routine HardTutorialDialogController::HideFadeAndWaitForCompletion(bool immediate) {
    if (_fadeIsEnabled) HideFade(immediate);
    while (_fadeIsEnabled) co_yield nullptr;
}

void HardTutorialDialogController::ShowDialogSpeech(std::function<void()> onClick,
                                                    Definitions::HardTutorials::Steps::TutorialSpeechPosition speechPosition,
                                                    const std::string& speechLabelKey, bool showIconNext) {
    if (!_viewBuilder) return;
    // A bubble destroyed elsewhere leaves a stale pointer; dropping it makes the next lines create
    // a new one. A living bubble is reused for the next speech.
    if (_dialogHardTutorialSpeech && _speechObject.expired()) _dialogHardTutorialSpeech = nullptr;
    if (!_dialogHardTutorialSpeech) {
        _dialogHardTutorialSpeech = ShowHardTutorialSpeech(*_viewBuilder);
        _speechObject = _dialogHardTutorialSpeech->gameObject().Ref();
    }
    _dialogHardTutorialSpeech->SetNextSpeech(speechLabelKey, speechPosition, std::move(onClick), showIconNext);
}

void HardTutorialDialogController::CloseDialogSpeech() {
    if (!_dialogHardTutorialSpeech) return;
    // The member is cleared before the close, so Speech() no longer hands out a dialog that is
    // going away.
    auto* speech = std::exchange(_dialogHardTutorialSpeech, nullptr);
    if (!_speechObject.expired()) CloseIfOpen(speech);
}

bool HardTutorialDialogController::TryStopSpeechOnEmptyClick() {
    return _dialogHardTutorialSpeech && _dialogHardTutorialSpeech->TryStopSpeechOnEmptyClick();
}

void HardTutorialDialogController::AddManagedSceneObject(const std::string& key, platform::GameObjectPtr sceneObject) {
    // emplace leaves an existing entry as it was, so a repeated key throws and the first object
    // stays managed.
    if (!_managedSceneObjects.emplace(key, std::move(sceneObject)).second)
        throw platform::ArgumentException("An item with the same key has already been added. Key: " + key);
}

void HardTutorialDialogController::DestroyManagedSceneObject(const std::string& key) {
    auto it = _managedSceneObjects.find(key);
    if (it == _managedSceneObjects.end()) return;
    if (it->second && !it->second->IsDestroyed()) platform::GameObject::Destroy(it->second.get());
    _managedSceneObjects.erase(it);
}

void HardTutorialDialogController::HoldDialog(::Ui::DialogBase* dialog) {
    // The object reference is stored beside the pointer because the dialog itself cannot be asked
    // whether it still exists.
    if (dialog) _heldDialogs.emplace_back(dialog, dialog->gameObject().Ref());
}

void HardTutorialDialogController::CloseHeldDialog(::Ui::DialogBase*& dialog) {
    if (!dialog) return;
    auto it = std::find_if(_heldDialogs.begin(), _heldDialogs.end(), [&](const auto& held) { return held.first == dialog; });
    // A dialog missing from the list was already taken by the teardown or never held; it is not
    // touched, and only the caller's pointer is cleared.
    if (it != _heldDialogs.end()) {
        if (!it->second.expired()) CloseIfOpen(dialog);
        _heldDialogs.erase(it);
    }
    dialog = nullptr;
}

} // namespace Game
