/*
 * Declares the functions that open the lobby's views, so a caller can show a dialog without
 * including the header of its class.
 */
#pragma once
// The show operations of the lobby and its feature dialogs, beside them: each fixes its
// template key, preset, fade and animation and hands its arguments to the view's BuildView.
#include <functional>
#include <string>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Ui {

// Pointers to these classes are all that the signatures need. A caller that goes on to use the
// returned view must include that view's own header.
class ScreenLobby;
class ScreenEffects;
class DialogLobbyOverlayFooter;
class DialogLobbyOverlayHeader;
class DialogCurrenciesHeader;
class DialogStock;
class DialogCraft;
class DialogUpgradesTree;
class DialogManagers;
class DialogShop;
class DialogUpgradeMiningPoint;
class DialogPassiveIncome;
class DialogCleaningFactory;
class WidgetButtonLobby;

using ViewBuilder = AppSystems::ViewBuilderManager;
ScreenLobby* ShowScreenLobby(ViewBuilder& builder);
ScreenEffects* ShowScreenEffects(ViewBuilder& builder);
DialogLobbyOverlayFooter* ShowLobbyOverlayFooter(ViewBuilder& builder);
DialogLobbyOverlayHeader* ShowLobbyOverlayHeader(ViewBuilder& builder);
DialogCurrenciesHeader* ShowCurrenciesHeader(ViewBuilder& builder);

DialogStock* ShowStock(ViewBuilder& builder);
// The craft dialog needs to know its unit, so the id is a required argument rather than something
// set afterwards.
DialogCraft* ShowCraft(ViewBuilder& builder, const std::string& craftUnitId);
DialogUpgradesTree* ShowUpgradesTree(ViewBuilder& builder);
DialogManagers* ShowManagers(ViewBuilder& builder);
DialogShop* ShowShop(ViewBuilder& builder);
// The callback is a by-value parameter, so a caller may pass a temporary or a lambda and keep
// nothing.
DialogUpgradeMiningPoint* ShowUpgradeMiningPoint(ViewBuilder& builder, const std::string& miningPointId,
                                                 std::function<void(const std::string&)> onArrowClicked);
DialogPassiveIncome* ShowPassiveIncome(ViewBuilder& builder);
DialogCleaningFactory* ShowCleaningFactory(ViewBuilder& builder);

// Parent and child must both exist already: this call joins them and takes no template key.
WidgetButtonLobby* AddInnerView(ViewBuilder& builder, ViewBuilder::Parent* parent, WidgetButtonLobby* child,
                                std::function<void()> onClick, const std::string& lockedMessage);

} // namespace Ui
