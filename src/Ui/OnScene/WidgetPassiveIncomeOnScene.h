#pragma once
// The income bar over the passive income building: how full its store is, the amount in
// the short form, a glow once it is full, and a collect button that does what tapping the
// building does.
#include <string>

#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/OnScene/WidgetOnScene.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace platform {
class ParticleSystem;
}
namespace Game {
class LobbyDialogsController;
}

namespace Ui {

class WidgetPassiveIncomeOnScene : public WidgetOnSceneLockedOnTransformBase {
public:
    static constexpr float HeightOffset = 2.5f;

    void CustomCreate() override;
    void BuildView(const platform::Transform* miningPointTransform);
    // The share of the capacity held: 0 for a capacity of 0 or less (an empty bar).
    static float Ratio(double accumulated, double capacity);
    void UpdateView();
    // What a tap on the building does.
    void HandleCollectClick();

    // Template parts and settings.
    SystemUi::WidgetButton* _widgetButtonCollect = nullptr;
    WidgetProgressBar* _widgetProgressBar = nullptr;
    platform::GameObject* _effectFull = nullptr;
    std::string _effectFullName;

private:
    Core::Client::Routine UpdateProcess();

    platform::ParticleSystem* _effectParticles = nullptr;
    Game::PassiveIncomeLogicManager* _passiveIncomeLogicManager = nullptr;
    Game::LobbyDialogsController* _lobbyDialogsController = nullptr;
    void InjectFields(const AppSystems::LifetimeScope& scope);
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override { InjectFields(scope); }
    friend class AppSystems::LifetimeScope;
};

} // namespace Ui
