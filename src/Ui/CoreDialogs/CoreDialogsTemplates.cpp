/*
 * Ties the type names used in scene templates to the dialog and row classes that implement them.
 */
#include "Ui/CoreDialogs/CoreDialogsTemplates.h"

#include "Scene/SceneFile.h"
#include "Ui/CoreDialogs/DialogOfflineIncome.h"
#include "Ui/CoreDialogs/DialogStock.h"
#include "Ui/CoreDialogs/DialogUpgradeMiningPoint.h"

namespace Ui {

void RegisterCoreDialogComponents() {
    using platform::SceneComponents;
    // The string is what a template writes as its type, so if a class is renamed, either keep its
    // string or change the templates that use it along with it.
    SceneComponents::Register<DialogUpgradeMiningPoint>("DialogUpgradeMiningPoint");
    SceneComponents::Register<WidgetMiningPointStat>("WidgetMiningPointStat");
    SceneComponents::Register<WidgetResourcesIncome>("WidgetResourcesIncome");
    SceneComponents::Register<WidgetMiningPointResourceIncome>("WidgetMiningPointResourceIncome");
    SceneComponents::Register<WidgetManagerInMiningPoint>("WidgetManagerInMiningPoint");
    SceneComponents::Register<DialogOfflineIncome>("DialogOfflineIncome");
    SceneComponents::Register<WidgetResourceOfflineCount>("WidgetResourceOfflineCount");
    SceneComponents::Register<DialogStock>("DialogStock");
    SceneComponents::Register<WidgetResourceStockInfo>("WidgetResourceStockInfo");
}

} // namespace Ui
