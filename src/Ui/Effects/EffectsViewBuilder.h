#pragma once
// The show and create operations of the overlay effects and reward particles, beside them: each fixes its
// template key, preset, fade and animation and hands its arguments to the view's BuildView.
#include <string>
#include <utility>
#include <vector>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Ui {

class DialogOverlayEffects;
class WidgetRewardCurrencyParticles;
class WidgetRewardResourcesParticles;

using ViewBuilder = AppSystems::ViewBuilderManager;
DialogOverlayEffects* ShowOverlayEffects(ViewBuilder& builder);
WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesSoft(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                 ViewBuilder::Pivot* pivot);
WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesHard(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                 ViewBuilder::Pivot* pivot);
WidgetRewardCurrencyParticles* CreateRewardCurrencyParticlesManagerUpgrade(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                           ViewBuilder::Pivot* pivot);
WidgetRewardResourcesParticles* CreateRewardResourcesParticles(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                               ViewBuilder::Pivot* pivot,
                                                               const std::vector<std::pair<std::string, double>>& resources);

} // namespace Ui
