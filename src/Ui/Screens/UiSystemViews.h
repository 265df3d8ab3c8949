#pragma once
// The loading pipeline's, the error chain's and the back key's way to the views: the loader
// screen, the developer login panel and the system error dialog through the view builder,
// and the open views of a layer from the layers history.
#include "AppSystems/Loader/SystemViews.h"
#include "Log/Log.h"

namespace AppSystems {
class ViewBuilderManager;
}
namespace Core::Client::Ui {
class LayersHistory;
}

namespace Ui {

class UiSystemViews : public AppSystems::ISystemViews, public AppSystems::IViewLayers {
public:
    // Whether this build may show the developer login panel (the build option
    // DRAVOLT_DEV_LOGIN_PANEL; off in the default build).
    static bool DevLoginPanelBuild();

    // devLoginPanel: show the panel when asked; otherwise the game starts with new settings.
    UiSystemViews(Core::Client::Ui::LayersHistory* history, bool devLoginPanel = DevLoginPanelBuild());
    // The view builder joins after the back key, which needs only the layers.
    void SetViewBuilder(AppSystems::ViewBuilderManager* viewBuilder) { _viewBuilder = viewBuilder; }

    AppSystems::IScreenLoader* ShowScreenLoader(std::function<void()> onFinish) override;
    void CloseScreen(AppSystems::IScreenLoader* screen) override;
    void ShowScreenDevLoginPanel(std::function<void(const AppSystems::LaunchSettings&)> onStart) override;
    void ShowSystemError(const std::string& title, const std::string& message, const std::string& buttonText,
                         std::function<void()> buttonAction) override;
    // Under the open effects layer (shown first when none is open).
    void ShowWarning(const std::string& message) override;
    std::vector<platform::Component*> GetAllViews(const std::string& layerName) const override;

private:
    Core::Client::Ui::LayersHistory* _history;
    AppSystems::ViewBuilderManager* _viewBuilder = nullptr;
    bool _devLoginPanel;
    platform::Logger _logger;
};

} // namespace Ui
