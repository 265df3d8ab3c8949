#pragma once
// Offers each back press to the open views of five layers, in a fixed order of layers
// and newest view first, until one takes it. Views of other layers are never asked.
#include <array>

#include "Core/Client/Managers/BaseManager.h"
#include "Scene/GameObject.h"

namespace AppSystems {

class ApplicationStateHandler;
class IViewLayers;

class BackButtonManager : public Core::Client::BaseManager {
public:
    static constexpr std::array<const char*, 5> Layers{"Error", "Loader", "Dialog", "DialogOverScreen2", "Screen"};

    BackButtonManager(ApplicationStateHandler* applicationStateHandler, IViewLayers* layersHistory);

    void HandleApplicationBackPressedEvent();

protected:
    void Init() override;
    void Uninit() override;

private:
    ApplicationStateHandler* _applicationStateHandler;
    // The handler goes with its scene object, which may be torn down first.
    platform::GameObjectRef _handlerObject;
    IViewLayers* _layersHistory;
};

} // namespace AppSystems
