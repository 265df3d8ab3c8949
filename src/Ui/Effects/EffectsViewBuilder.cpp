/*
 * Binds the overlay dialog and the reward particle widgets to their templates, so callers don't
 * need to know the template names. The three currency functions create the same class and differ
 * only in the template, which is where the particle effect is named.
 */
#include "Ui/Effects/EffectsViewBuilder.h"

#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Effects/RewardParticles.h"

namespace Ui {

using Core::Client::Ui::Options;

// Opens with no fade and no animation, so the layer neither dims the lobby beneath it nor plays an
// entrance.
DialogOverlayEffects* ShowOverlayEffects(ViewBuilder& builder) {
    return builder.ShowDialog<DialogOverlayEffects>("DialogOverlayEffects", Options::CurrenciesHeader,
                                                    AppSystems::DialogFadeBackgroundType::None,
                                                    AppSystems::DialogAnimationType::None);
}

WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesSoft(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                 ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetRewardCurrencyParticles>(parent, pivot, "WidgetRewardCurrencyParticlesSoft");
}

WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesHard(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                 ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetRewardCurrencyParticles>(parent, pivot, "WidgetRewardCurrencyParticlesHard");
}

WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesManagerUpgrade(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                           ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetRewardCurrencyParticles>(parent, pivot, "WidgetRewardCurrencyParticlesManagerUpgrade");
}

// Unlike the currency widgets, this one needs data to build: the list goes on to BuildView, which
// chooses the particle meshes from it. An empty list still creates the widget, with an empty mesh
// list.
WidgetRewardResourcesParticles* CreateRewardResourcesParticles(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                               ViewBuilder::Pivot* pivot,
                                                               const std::vector<std::pair<std::string, double>>& resources) {
    return builder.CreateWidget<WidgetRewardResourcesParticles>(parent, pivot, "WidgetRewardResourcesParticles", resources);
}

} // namespace Ui
