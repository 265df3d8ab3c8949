#pragma once
// Whether the lobby's Shop button carries its marker: something in a shop block the
// rank shows can be taken now (held boosters only until the shop was opened in this
// level; free and ad offers that are not on cooldown always).
#include <memory>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Services/UiServices.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameLevel/ILevelViewController.h"

namespace Game {

class ShopViewController : public ILevelViewController {
public:
    // Listens to the lobby navigation when the scope has it.
    void Init() override;
    void Uninit() override;

    bool IsAnyOfferReady() const;
    bool OpenedOnce() const { return _openedOnce; }

private:
    void OnLobbyDialogChanged(AppSystems::LobbyMenuButtonType dialog);

    bool _openedOnce = false;

    OffersLogicManager* _offersLogicManager = nullptr;
    BoostersLogicManager* _boostersLogicManager = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    RanksLogicManager* _ranksLogicManager = nullptr;
    DRAVOLT_INJECT(_offersLogicManager, _boostersLogicManager, _gameContext, _subscriptions, _ranksLogicManager)
};

} // namespace Game
