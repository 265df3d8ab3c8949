#pragma once
// Offers each back press to the open views of five layers, in a fixed order of layers
// and newest view first, until one takes it. Views of other layers are never asked.
#include <array>

#include "Core/Client/Managers/BaseManager.h"

namespace AppSystems {

class ApplicationStateHandler;
class IViewLayers;

class BackButtonManager : public Core::Client::BaseManager {
public:
    static constexpr std::array<const char*, 5> Layers{"Error", "Loader", "Dialog", "DialogOverScreen2", "Screen"};

    BackButtonManager(ApplicationStateHandler* applicationStateHandler, IViewLayers* layersHistory)
        : _applicationStateHandler(applicationStateHandler), _layersHistory(layersHistory) {}

    void HandleApplicationBackPressedEvent();

protected:
    void Init() override;
    void Uninit() override;

private:
    ApplicationStateHandler* _applicationStateHandler;
    IViewLayers* _layersHistory;
};

} // namespace AppSystems
