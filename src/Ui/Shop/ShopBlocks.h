#pragma once
// The shop's blocks, one per block definition the rank reaches: the boosters and time-skip
// boosters, a grid of simple offers, the rotating dynamic items, a single offer and the
// starter pack. Every block is a pooled widget; an offer block hides once its offer is taken
// and no longer ready.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Shop/ShopDef.h"
#include "Game/Features/DynamicShopItems/DynamicShopItemsLogicManager.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetTimer.h"
#include "Ui/Base/WidgetGameBase.h"
#include "Ui/Offers/OfferViews.h"

namespace Ui {

class WidgetAdsButtonsView;
class WidgetBooster;
class WidgetGroupHeader;
class WidgetInnerShopOfferView;
class WidgetOfferButton;
class WidgetTimeSkipBooster;

class WidgetShopBlockBase : public WidgetGameBase {
public:
    void CustomCreate() override;
    using WidgetGameBase::Init;
    // The block's title from its id.
    void Init(const Definitions::Shop::ShopBlocks::ShopBlockBaseDef& def);
    const std::string& ShopBlockId() const { return _shopBlockId; }

    WidgetGroupHeader* _widgetGroupHeader = nullptr;

private:
    std::string _shopBlockId;
};

// The booster rows of a block by id; a repeated id was refused with the design data.
template <class Row>
class WidgetBoosterRowsShopBlock : public WidgetShopBlockBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    bool TryGetBoosterWidget(const std::string& boosterId, Row*& widget) const;
    const std::map<std::string, Row*>& Boosters() const { return _widgetBoosters; }

    platform::Transform* _containerBoosterWidgets = nullptr;

protected:
    void BuildRows(const Definitions::Shop::ShopBlocks::ShopBlockBaseDef& def, const std::vector<std::string>& boosterIds,
                   std::string_view rowKey);

    std::map<std::string, Row*> _widgetBoosters;
};

class WidgetBoostersShopBlock : public WidgetBoosterRowsShopBlock<WidgetBooster> {
public:
    void BuildView(const Definitions::Shop::ShopBlocks::BoostersShopBlockDef& def);
};

class WidgetTimeSkipBoostersShopBlock : public WidgetBoosterRowsShopBlock<WidgetTimeSkipBooster> {
public:
    void BuildView(const Definitions::Shop::ShopBlocks::TimeSkipBoostersShopBlockDef& def);
};

class WidgetGridShopBlock : public WidgetShopBlockBase {
public:
    void CustomCreate() override;
    void BuildView(const Definitions::Shop::ShopBlocks::GridShopBlockDef& def);

    platform::Transform* _containerElements = nullptr;
};

class WidgetDynamicItemsShopBlock : public WidgetShopBlockBase {
public:
    void CustomCreate() override;
    void BuildView(const Definitions::Shop::ShopBlocks::DynamicItemsShopBlockDef& def);

    platform::Transform* _containerItemsWidgets = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetShopBlockBase, _gameContext)

private:
    AppSystems::GameContext* _gameContext = nullptr;
};

// One single-offer block (the layout names the offer); its background opens the offer's dialog.
class WidgetOfferShopBlockBase : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& offerId, std::function<void()> onBackgroundClick);
    const std::string& OfferId() const { return _offerId; }

    WidgetOfferButton* _widgetClaimButton = nullptr;
    SystemUi::WidgetButton* _widgetOpenDialogButton = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _offersLogic)

protected:
    void BuildOfferBlock(const std::string& offerId, std::function<void()> onBackgroundClick);
    void HandleOfferRewardsReceived(std::string offerId);

    Game::OffersLogicManager* _offersLogic = nullptr;
    TemplateLabels _texts;
    std::string _offerId;
};

class WidgetOfferStarterPackShopBlock : public WidgetOfferShopBlockBase {
public:
    void CustomCreate() override;
    void BuildView(const Definitions::Shop::CompositeShopOfferDef& def, const std::string& offerId, std::function<void()> onBackgroundClick);

    SystemUi::WidgetTimer* _widgetTimer = nullptr;
    std::vector<WidgetInnerShopOfferView*> _widgetsInnerShopOfferView;
};

// One grid cell: the offer's colour, icon, first reward's label and claim button.
class WidgetSimpleShopOfferView : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const Definitions::Shop::SimpleShopOfferDef& def);

    WidgetOfferButton* _widgetOfferButton = nullptr;
    platform::ui::Image* _imageBgr = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    platform::ui::Text* _label = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext)

private:
    AppSystems::GameContext* _gameContext = nullptr;
};

// One dynamic slot: its reward, bought for "Hard" or for an ad, and the countdown to the
// next generation once bought.
class WidgetDynamicShopItem : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(int shopItemIndex);
    void RefreshView();
    void HandlePurchasedClicked();

    platform::GameObject* _goItemContent = nullptr;
    SystemUi::WidgetButton* _widgetButtonPurchase = nullptr;
    WidgetAdsButtonsView* _widgetAdsButtons = nullptr;
    SystemUi::WidgetTimer* _widgetTimer = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    platform::ui::Text* _labelValue = nullptr;
    int SlotIndex() const { return _slotIndex; }

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _dynamicShopItemsLogic)

private:
    void HandleItemPurchased(int) { RefreshView(); }

    AppSystems::GameContext* _gameContext = nullptr;
    Game::DynamicShopItemsLogicManager* _dynamicShopItemsLogic = nullptr;
    int _slotIndex = -1;
};

} // namespace Ui
