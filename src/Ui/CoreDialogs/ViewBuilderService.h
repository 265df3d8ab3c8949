#pragma once
// The view builder's rows that the game logic calls (IViewBuilderService). Each row opens
// its dialog through the show operation beside the dialog; a row whose dialog does not
// exist yet logs and runs its callback at once, so no caller waits for a view that never
// comes.
#include <functional>
#include <string>

#include "AppSystems/Loader/SystemViews.h"
#include "AppSystems/Services/UiServices.h"
#include "Log/Log.h"

namespace AppSystems {
class ViewBuilderManager;
}

namespace Ui {

class ViewBuilderService : public AppSystems::IViewBuilderService {
public:
    ViewBuilderService(AppSystems::ViewBuilderManager* viewBuilder, AppSystems::ISystemViews* systemViews)
        : _viewBuilder(viewBuilder), _systemViews(systemViews) {}

    AppSystems::IScreenLoader& ShowScreenLoader(std::function<void()> onFinish) override;
    void ShowSystemError(const std::string& title, const std::string& message, const std::string& button,
                         std::function<void()> onButton) override;
    void ShowOfflineIncome(std::function<void()> onClose) override;
    void ShowRankUp() override;
    void ShowVipOffer(const std::string& vipOfferId) override;
    void ShowVipBoosterOffer(const std::string& vipOfferId) override;
    void ShowHardTutorialInputBlocker() override;
    void CloseHardTutorialInputBlocker() override;
    void ShowTimeSkip(const std::string& boosterId) override;

private:
    // A row without its dialog: logged, and the caller's continuation runs now.
    void Missing(const char* row, const std::function<void()>& then = {});

    AppSystems::ViewBuilderManager* _viewBuilder;
    AppSystems::ISystemViews* _systemViews;
    platform::Logger _logger = platform::Log::ForContext("ViewBuilderService");
};

} // namespace Ui
