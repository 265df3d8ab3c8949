/*
 * Declares the calls that open the double production popup and make its header button and reward
 * points. The two widget calls also take a parent view and a pivot to hang under. The view classes
 * are only declared here, so callers that pass the pointers on need not include their header.
 */
#pragma once
// The show and create operations of double production's views, beside them.
#include <functional>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Common/CommonSettingsDef.h"

namespace Ui {

class DialogDoubleProduction;
class WidgetDoubleProductionButton;
class WidgetDoubleProductionReward;

using ViewBuilder = AppSystems::ViewBuilderManager;
DialogDoubleProduction* ShowDoubleProduction(ViewBuilder& builder);
WidgetDoubleProductionButton* CreateDoubleProductionButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot);
WidgetDoubleProductionReward* CreateDoubleProductionReward(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                           const Definitions::Common::DoubleProductionRewardPointDef& rewardPointDef,
                                                           std::function<void()> onClick);

void RegisterDoubleProductionComponents();

} // namespace Ui
