/*
 * Listens for back presses between Init and Uninit and passes them to open views that implement
 * IBackPressedProcessor. A press that no view takes ends here without effect.
 */
#include "AppSystems/BackButton/BackButtonManager.h"

#include "AppSystems/BackButton/IBackPressedProcessor.h"
#include "AppSystems/Loader/SystemViews.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "Scene/GameObject.h"

namespace AppSystems {

BackButtonManager::BackButtonManager(ApplicationStateHandler* applicationStateHandler, IViewLayers* layersHistory)
    : _applicationStateHandler(applicationStateHandler),
      _handlerObject(applicationStateHandler->gameObjectRef()),
      _layersHistory(layersHistory) {}

void BackButtonManager::Init() {
    _applicationStateHandler->OnBackPressedEvent().Subscribe(this, &BackButtonManager::HandleApplicationBackPressedEvent);
}

void BackButtonManager::Uninit() {
    auto object = _handlerObject.lock();
    // The handler pointer is usable only while its scene object lives; the weak reference tells
    // whether there is still something to unsubscribe from.
    if (!object || object->IsDestroyed()) return;
    _applicationStateHandler->OnBackPressedEvent().Unsubscribe(this, &BackButtonManager::HandleApplicationBackPressedEvent);
}

void BackButtonManager::HandleApplicationBackPressedEvent() {
    for (const char* layer : Layers) {
        auto views = _layersHistory->GetAllViews(layer);
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            // Views without the interface give null and are skipped; a view that returns false
            // passes the press on to the next.
            auto* processor = dynamic_cast<IBackPressedProcessor*>(*it);
            if (processor && processor->NotifyBackPressed()) return;
        }
    }
}

} // namespace AppSystems
