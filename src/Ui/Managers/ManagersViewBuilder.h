#pragma once
// The show and create operations of the managers' dialogs and widgets, beside them: the
// three popups scale in over the default fade; the collection is a lobby dialog
// (ShowManagers, with the lobby's rows).
#include <string>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Enums/Enums.h"

namespace Ui {

class DialogManagerSet;
class DialogManagerConfirm;
class DialogManagerUpgrade;
class ManagerCardConfig;
class WidgetManagerCardFull;
class WidgetManagerBonusStat;
class WidgetBonusItem;

using ViewBuilder = AppSystems::ViewBuilderManager;

DialogManagerSet* ShowManagerSet(ViewBuilder& builder, const std::string& miningPointId);
DialogManagerConfirm* ShowManagerConfirm(ViewBuilder& builder, const std::string& miningPointId, const std::string& managerId);
DialogManagerUpgrade* ShowManagerUpgrade(ViewBuilder& builder, const std::string& managerId);

WidgetManagerCardFull* CreateManagerCardFull(ViewBuilder& builder, ViewBuilder::Parent* parent, platform::Transform* pivot,
                                             const ManagerCardConfig& config);
WidgetManagerCardFull* CreateManagerCardFullShort(ViewBuilder& builder, ViewBuilder::Parent* parent, platform::Transform* pivot,
                                                  const ManagerCardConfig& config);
WidgetManagerBonusStat* CreateManagerBonusStat(ViewBuilder& builder, ViewBuilder::Parent* parent, platform::Transform* pivot,
                                               const std::string& managerId, Definitions::Enums::MiningPointStat stat);
WidgetBonusItem* CreateUpgradeBonusItem(ViewBuilder& builder, ViewBuilder::Parent* parent, platform::Transform* pivot,
                                        const std::string& managerId, Definitions::Enums::MiningPointStat stat);

} // namespace Ui
