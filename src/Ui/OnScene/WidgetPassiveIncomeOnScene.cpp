/*
 * Polls the passive income manager from a coroutine and pushes the result into a progress bar and
 * a full-store effect. CustomCreate must have found the template parts before BuildView wires them
 * and starts the polling. A part the template lacks stays null and is skipped.
 */
#include "Ui/OnScene/WidgetPassiveIncomeOnScene.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Particles/ParticleSystem.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

void WidgetPassiveIncomeOnScene::CustomCreate() {
    _widgetButtonCollect = ScreenParts::Find<SystemUi::WidgetButton>(transform(), "ButtonCollect");
    _widgetProgressBar = ScreenParts::Find<WidgetProgressBar>(transform(), "ProgressBar");
    if (auto* effect = transform().Find("EffectFull")) {
        _effectFull = &effect->gameObject();
        if (!_effectFullName.empty()) _effectParticles = platform::ParticleSystem::Create(_effectFullName, effect);
        _effectFull->SetActive(false);
    }
}

void WidgetPassiveIncomeOnScene::BuildView(const platform::Transform* miningPointTransform) {
    // The height offset goes in first, since InitOnSceneBase takes only the transform.
    ChangePivot(miningPointTransform, glm::vec3(0.0f, HeightOffset, 0.0f));
    InitOnSceneBase(miningPointTransform);
    if (_widgetButtonCollect) {
        _viewBuilder->AddInnerView(this, _widgetButtonCollect,
                                   SystemUi::ButtonConfig::CreateNoSpriteChange().SetActiveClick([this] { HandleCollectClick(); }));
    }
    if (_widgetProgressBar) _viewBuilder->AddInnerView(this, _widgetProgressBar);
    _processAggregator->RegisterCoroutine(UpdateProcess(), Core::Client::CoroutineOrder::Default);
}

// The negated test sends a NaN capacity to 0 as well. Nothing is clamped above: 50 of 200 gives
// 0.25, 150 of 100 gives 1.5.
float WidgetPassiveIncomeOnScene::Ratio(double accumulated, double capacity) {
    if (!(capacity > 0.0)) return 0.0f;
    return static_cast<float>(accumulated / capacity);
}

void WidgetPassiveIncomeOnScene::UpdateView() {
    const double accumulated = _passiveIncomeLogicManager->GetAccumulatedValue();
    const float ratio = Ratio(accumulated, _passiveIncomeLogicManager->CapacityValue());
    if (_widgetProgressBar) _widgetProgressBar->SetData(ratio, Tools::ScientificNotation::ShowPossession(accumulated));
    if (_effectFull) {
        const bool full = ratio >= 1.0f;
        // Acts only on a change, so the particles start once as the store fills instead of
        // restarting on each poll; a ratio back under 1 hides the effect.
        if (_effectFull->activeSelf() != full) {
            _effectFull->SetActive(full);
            if (full && _effectParticles) _effectParticles->Play();
        }
    }
}

// Written out: the navigation's header stays out of the widget's.
void WidgetPassiveIncomeOnScene::InjectFields(const AppSystems::LifetimeScope& scope) {
    WidgetOnSceneLockedOnTransformBase::InjectFields(scope);
    scope.ResolveAll(_passiveIncomeLogicManager, _lobbyDialogsController);
}

void WidgetPassiveIncomeOnScene::HandleCollectClick() { _lobbyDialogsController->ProcessPassiveIncomeClick(); }

// Does not end by itself; the co_yield hands control back between updates, and without it the loop
// would block the thread.
Core::Client::Routine WidgetPassiveIncomeOnScene::UpdateProcess() {
    while (true) {
        UpdateView();
        co_yield nullptr;
    }
}

} // namespace Ui
