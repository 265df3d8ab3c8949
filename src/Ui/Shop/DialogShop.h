#pragma once
// The shop: one block per block definition the rank reaches, in the design data's order,
// built once per opening. It keeps the two booster blocks, where the quest assistant asks
// for a booster's button.
#include <string>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/DynamicShopItems/DynamicShopItemsLogicManager.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Ui/Base/DialogLobbyBase.h"

namespace platform::ui {
class ScrollRect;
}
namespace SystemUi {
class WidgetButton;
}

namespace Ui {

class WidgetBoostersShopBlock;
class WidgetTimeSkipBoostersShopBlock;

class DialogShop : public DialogLobbyBase {
public:
    static constexpr float ScrollToBoosterSeconds = 0.5f;

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    // The booster's activate button, the shop scrolled to its block; null (and no scroll)
    // when neither booster block holds it.
    SystemUi::WidgetButton* GetUseBoosterButtonAndScrollToBooster(const std::string& boosterId);

    platform::ui::ScrollRect* _scrollRectShopBlocks = nullptr;
    platform::Transform* _containerShopBlocks = nullptr;
    WidgetBoostersShopBlock* BoostersBlock() const { return _widgetBoostersShopBlock; }
    WidgetTimeSkipBoostersShopBlock* TimeSkipBoostersBlock() const { return _widgetTimeSkipBoostersShopBlock; }

    DRAVOLT_VIEW_INJECT(DialogLobbyBase, _gameContext, _offersLogic, _dynamicShopItemsLogic, _ranksLogic)

private:
    void BuildBlock(const Definitions::Shop::ShopBlocks::ShopBlockBaseDef& def);

    AppSystems::GameContext* _gameContext = nullptr;
    Game::OffersLogicManager* _offersLogic = nullptr;
    Game::DynamicShopItemsLogicManager* _dynamicShopItemsLogic = nullptr;
    Game::RanksLogicManager* _ranksLogic = nullptr;
    WidgetBoostersShopBlock* _widgetBoostersShopBlock = nullptr;
    WidgetTimeSkipBoostersShopBlock* _widgetTimeSkipBoostersShopBlock = nullptr;
};

} // namespace Ui
