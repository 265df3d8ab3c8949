/*
 * Makes short-lived effects as inner views of one dialog and schedules the removal of each. A
 * flight is created, moved to its start and only then played, because the effect takes its own
 * position as the flight's origin. CustomCreate looks up two optional pivots for the warnings and
 * the tutorial pointer.
 */
#include "Ui/Effects/DialogOverlayEffects.h"

#include "Ui/Effects/EffectsViewBuilder.h"
#include "Ui/Widgets/WidgetsViewBuilder.h"
#include "Ui/Effects/RewardParticles.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace Ui {

void DialogOverlayEffects::CustomCreate() {
    DialogBase::CustomCreate();
    if (auto* pivot = transform().Find("PivotTutorialPointer")) _pivotTutorialPointer = platform::ui::RectTransform::Of(*pivot);
    if (auto* pivot = transform().Find("PivotWarning")) _pivotWarning = platform::ui::RectTransform::Of(*pivot);
}

void DialogOverlayEffects::ShowCurrencyFlightEffect(const std::string& currencyId, const glm::vec3& startPos,
                                                    const glm::vec3& targetPos) {
    WidgetRewardCurrencyParticles* effect = nullptr;
    if (currencyId == "Soft") effect = Ui::CreateRewardCurrencyParticlesSoft(*_viewBuilder, this, &transform());
    else if (currencyId == "Hard") effect = Ui::CreateRewardCurrencyParticlesHard(*_viewBuilder, this, &transform());
    else if (currencyId == "ManagerUpgrade") effect = Ui::CreateRewardCurrencyParticlesManagerUpgrade(*_viewBuilder, this, &transform());
    // An unmatched id leaves effect null, so there is nothing to place, play or remove.
    if (!effect) return;
    effect->transform().SetPosition(startPos);
    effect->PlayReceiveRewardEffects(targetPos);
    RemoveLater(effect);
}

void DialogOverlayEffects::ShowResourceFlightEffect(const std::vector<std::pair<std::string, double>>& resources,
                                                    const glm::vec3& startPos, const glm::vec3& targetPos) {
    auto* effect = Ui::CreateRewardResourcesParticles(*_viewBuilder, this, &transform(), resources);
    effect->transform().SetPosition(startPos);
    effect->PlayReceiveRewardEffects(targetPos);
    RemoveLater(effect);
}

void DialogOverlayEffects::ShowWarning(const std::string& message) {
    // If the template has no warning pivot, the message goes under the dialog's own root.
    platform::Transform* pivot = _pivotWarning ? &_pivotWarning->transform() : &transform();
    RemoveLater(Ui::CreateWarning(*_viewBuilder, this, pivot, message));
}

void DialogOverlayEffects::RemoveLater(Core::Client::Ui::WidgetBase* effect) {
    // The callback holds plain pointers to the dialog and the effect, so both must still exist
    // when the delay ends. Code that removes an effect earlier has to take this pending call into
    // account.
    _processAggregator->FireAfterDelay([this, effect] { RemoveInnerView(effect); }, EffectLifetimeSeconds);
}

} // namespace Ui
