/*
 * Fixes the template name and window options for the core dialogs and rows, so that callers pass
 * only data and callbacks. Each function is a thin call into the shared view builder and returns
 * the view it gets back.
 */
#include "Ui/CoreDialogs/CoreDialogsViewBuilder.h"

#include "Ui/CoreDialogs/DialogOfflineIncome.h"
#include "Ui/CoreDialogs/DialogStock.h"

namespace Ui {

using AppSystems::DialogAnimationType;
using AppSystems::DialogFadeBackgroundType;
using Core::Client::Ui::Options;

DialogOfflineIncome* ShowOfflineIncome(ViewBuilder& builder, std::function<void()> onClose) {
    return builder.ShowDialog<DialogOfflineIncome>("DialogOfflineIncome", Options::PopupNonCloseable, DialogFadeBackgroundType::FadeDefault,
                                                   DialogAnimationType::ScaleFromZero, std::move(onClose));
}

WidgetResourceOfflineCount* CreateResourceOfflineCount(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const std::string& resourceId, double amount) {
    // The arguments after the template name are those of the row's BuildView, in the same order,
    // so a change to that signature has to be repeated here.
    return builder.CreateWidget<WidgetResourceOfflineCount>(parent, pivot, "WidgetResourceOfflineCount", resourceId, amount);
}

WidgetResourceStockInfo* CreateResourceStockInfo(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                 const std::string& resourceId, std::function<void()> onClick, int colorId) {
    return builder.CreateWidget<WidgetResourceStockInfo>(parent, pivot, "WidgetResourceStockInfo", resourceId, std::move(onClick), colorId);
}

} // namespace Ui
