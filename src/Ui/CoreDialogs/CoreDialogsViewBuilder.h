#pragma once
// The show and create operations of the core loop's dialogs and their rows.
#include <functional>
#include <string>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Ui {

class DialogOfflineIncome;
class WidgetResourceOfflineCount;
class WidgetResourceStockInfo;

using ViewBuilder = AppSystems::ViewBuilderManager;

// A popup the background does not close, scaling in over the default fade.
DialogOfflineIncome* ShowOfflineIncome(ViewBuilder& builder, std::function<void()> onClose);
WidgetResourceOfflineCount* CreateResourceOfflineCount(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const std::string& resourceId, double amount);
WidgetResourceStockInfo* CreateResourceStockInfo(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                 const std::string& resourceId, std::function<void()> onClick, int colorId);

} // namespace Ui
