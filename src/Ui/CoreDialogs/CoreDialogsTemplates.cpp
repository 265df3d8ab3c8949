#include "Ui/CoreDialogs/CoreDialogsTemplates.h"

#include "Scene/SceneFile.h"
#include "Ui/CoreDialogs/DialogOfflineIncome.h"
#include "Ui/CoreDialogs/DialogUpgradeMiningPoint.h"

namespace Ui {

void RegisterCoreDialogComponents() {
    using platform::SceneComponents;
    SceneComponents::Register<DialogUpgradeMiningPoint>("DialogUpgradeMiningPoint");
    SceneComponents::Register<WidgetMiningPointStat>("WidgetMiningPointStat");
    SceneComponents::Register<WidgetResourcesIncome>("WidgetResourcesIncome");
    SceneComponents::Register<WidgetMiningPointResourceIncome>("WidgetMiningPointResourceIncome");
    SceneComponents::Register<WidgetManagerInMiningPoint>("WidgetManagerInMiningPoint");
    SceneComponents::Register<DialogOfflineIncome>("DialogOfflineIncome");
    SceneComponents::Register<WidgetResourceOfflineCount>("WidgetResourceOfflineCount");
}

} // namespace Ui
