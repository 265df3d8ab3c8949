/*
 * Declares free functions that open or create cleaning views through a given builder, plus the
 * registration of their component types. The views are only forward declared, so a caller that
 * uses a returned pointer's members must also include CleaningDialogs.h.
 */
#pragma once
// The show and create operations of the cleaning views, beside them.
#include <functional>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Ui {

class DialogCleaningPoint;
class WidgetCleaningBot;
class WidgetCleaningRobotsInUse;

using ViewBuilder = AppSystems::ViewBuilderManager;
DialogCleaningPoint* ShowCleaningPoint(ViewBuilder& builder, int cleaningPointIndex, std::function<void(int)> onRobotSent,
                                       std::function<void(int)> onRewardClicked, std::function<void()> onGetUpgradeButtonClicked);
WidgetCleaningBot* CreateCleaningBot(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot, int cleaningBotIndex);
WidgetCleaningRobotsInUse* CreateCleaningRobotsInUse(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot);

void RegisterCleaningComponents();

} // namespace Ui
