#pragma once
// The screen of the short-lived resource pop-ups over the world: what a mining point's ships
// bring and what the craft buildings make. A point shows at most one pop-up every quarter
// second of game time; what comes in between waits and is shown with the next one.
#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "Ui/Base/WidgetGameBase.h"

namespace AppSystems {
class UiManager;
}
namespace Game {
class CraftLogicManager;
class FacilityBuildingsViewController;
class MiningPointsLogicManager;
} // namespace Game

namespace Ui {

class ScreenEffects : public ScreenBase {
public:
    static constexpr float RawResourcesWidgetShowInterval = 0.25f;
    static constexpr float PopUpLifetimeSeconds = 1.0f;
    using Amounts = std::map<std::string, double>;

    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void CustomUninit() override;
    void BuildView();

    void ListenMiningPointResourceGet(const std::string& miningPointId);
    void HandleResourceGet(const Amounts& amounts, const std::string& miningPointId);
    // A pop-up over the point, or over a craft building, removed a second later.
    void ShowResourcesGet(const Amounts& amounts, const std::string& miningPointId);
    void ShowMaterialGet(const std::string& resourceId, double amount);
    void ShowProductGet(const std::string& resourceId, double amount);

    // What a point has brought since its last pop-up.
    const Amounts* Accumulated(const std::string& miningPointId) const;

private:
    platform::Transform* PopUpPivot();
    void RemoveLater(Core::Client::Ui::WidgetBase* popUp);
    void ShowResourcesAt(const Amounts& amounts, const glm::vec3& worldPosition);

    AppSystems::UiManager* _uiManager = nullptr;
    Game::FacilityBuildingsViewController* _facilityBuildingsViewController = nullptr;
    Game::CraftLogicManager* _craftLogicManager = nullptr;
    Game::MiningPointsLogicManager* _miningPointsLogic = nullptr;
    std::map<std::string, Amounts> _accumulatedResourcesRaw;
    std::map<std::string, float> _lastTimeResourcesRawShowed;
};

} // namespace Ui
