/*
 * Typed show and create functions for the managers' dialogs and widgets, so callers pass ids or a
 * card config and need no layout key or popup options. The dialogs share one helper that fixes
 * their look; the widgets go straight to CreateWidget with a parent and a pivot.
 */
#include "Ui/Managers/ManagersViewBuilder.h"

#include "Ui/Managers/ManagersDialogs.h"

namespace Ui {

using AppSystems::DialogAnimationType;
using AppSystems::DialogFadeBackgroundType;
using Core::Client::Ui::Options;

namespace {
// The trailing arguments follow the parameters of T's BuildView, in the same order.
template <class T, class... Args>
T* ShowPopup(ViewBuilder& builder, std::string_view key, Args&&... args) {
    return builder.ShowDialog<T>(key, Options::Popup, DialogFadeBackgroundType::FadeDefault, DialogAnimationType::ScaleFromZero,
                                 std::forward<Args>(args)...);
}
} // namespace

DialogManagerSet* ShowManagerSet(ViewBuilder& builder, const std::string& miningPointId) {
    return ShowPopup<DialogManagerSet>(builder, "DialogManagerSet", miningPointId);
}

// Both ids are strings, so swapping them would still compile: the mining point comes first, then
// the manager.
DialogManagerConfirm* ShowManagerConfirm(ViewBuilder& builder, const std::string& miningPointId, const std::string& managerId) {
    return ShowPopup<DialogManagerConfirm>(builder, "DialogManagerConfirm", miningPointId, managerId);
}

DialogManagerUpgrade* ShowManagerUpgrade(ViewBuilder& builder, const std::string& managerId) {
    return ShowPopup<DialogManagerUpgrade>(builder, "DialogManagerUpgrade", managerId);
}

WidgetManagerCardFull* CreateManagerCardFull(ViewBuilder& builder, ViewBuilder::Parent* parent, platform::Transform* pivot,
                                             const ManagerCardConfig& config) {
    return builder.CreateWidget<WidgetManagerCardFull>(parent, pivot, "WidgetManagerCardFull", config);
}

// Same class and config as the full card; only the layout key differs.
WidgetManagerCardFull* CreateManagerCardFullShort(ViewBuilder& builder, ViewBuilder::Parent* parent, platform::Transform* pivot,
                                                  const ManagerCardConfig& config) {
    return builder.CreateWidget<WidgetManagerCardFull>(parent, pivot, "WidgetManagerCardFullShort", config);
}

WidgetManagerBonusStat* CreateManagerBonusStat(ViewBuilder& builder, ViewBuilder::Parent* parent, platform::Transform* pivot,
                                               const std::string& managerId, Definitions::Enums::MiningPointStat stat) {
    return builder.CreateWidget<WidgetManagerBonusStat>(parent, pivot, "WidgetManagerBonusStat", managerId, stat);
}

// The key names the layout, not the class: WidgetBonusItem is built here from the
// WidgetUpgradeBonusItem layout.
WidgetBonusItem* CreateUpgradeBonusItem(ViewBuilder& builder, ViewBuilder::Parent* parent, platform::Transform* pivot,
                                        const std::string& managerId, Definitions::Enums::MiningPointStat stat) {
    return builder.CreateWidget<WidgetBonusItem>(parent, pivot, "WidgetUpgradeBonusItem", managerId, stat);
}

} // namespace Ui
