#pragma once
// The create operations of the reward cards, and the one choice of a card by reward kind.
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Definitions {
class DefinitionsHolder;
}

namespace Game {
class IRewardInfo;
class BoosterRewardInfo;
class CurrencyRewardInfo;
class LootBoxRewardInfo;
class ManagerCardRewardInfo;
class ProductionResourceRewardInfo;
} // namespace Game

namespace Ui {

class WidgetLootBoxRewardBase;
class WidgetLootBoxRewardBooster;
class WidgetLootBoxRewardCurrency;
class WidgetLootBoxRewardLootBox;
class WidgetLootBoxRewardManagerCards;
class WidgetLootBoxRewardProductionResource;

using ViewBuilder = AppSystems::ViewBuilderManager;

WidgetLootBoxRewardBooster* CreateLootBoxRewardBooster(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const Game::BoosterRewardInfo& reward);
WidgetLootBoxRewardBooster* CreateLootBoxRewardTimeSkipBooster(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                               ViewBuilder::Pivot* pivot, const Game::BoosterRewardInfo& reward);
WidgetLootBoxRewardCurrency* CreateLootBoxRewardCurrency(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                         const Game::CurrencyRewardInfo& reward);
WidgetLootBoxRewardManagerCards* CreateLootBoxRewardManagerCards(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                 ViewBuilder::Pivot* pivot, const Game::ManagerCardRewardInfo& reward);
WidgetLootBoxRewardLootBox* CreateLootBoxRewardLootBox(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const Game::LootBoxRewardInfo& reward);
WidgetLootBoxRewardProductionResource* CreateLootBoxRewardProductionResource(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                             ViewBuilder::Pivot* pivot,
                                                                             const Game::ProductionResourceRewardInfo& reward);

// The card of the reward's kind (a booster whose bonus is a time skip takes the time-skip
// template). A kind without a card is logged and gives null, so a showcase goes on
// without it instead of stopping half-way.
WidgetLootBoxRewardBase* CreateRewardCard(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                          const Definitions::DefinitionsHolder& defs, const Game::IRewardInfo& reward);

} // namespace Ui
