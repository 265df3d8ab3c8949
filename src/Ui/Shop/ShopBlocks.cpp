/*
 * Builds the contents of the shop's blocks and keeps the offer blocks and dynamic items current
 * while they are open. CustomCreate finds the parts of the template, then BuildView fills them
 * from a definition, an offer id or a slot index. Offer blocks and dynamic items also subscribe to
 * events of their logic managers, which hide a taken offer or redraw a slot. The slot's state is
 * read from the logic on each redraw; the widget keeps only its index.
 */
#include "Ui/Shop/ShopBlocks.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Gui/Graphic.h"
#include "Helpers/ColorHelper.h"
#include "Base/Exceptions.h"
#include "Ui/Boosters/WidgetBooster.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Helpers/RewardsHelper.h"
#include "Ui/Offers/OfferViews.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Shop/ShopViewBuilder.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetOfferButton.h"

namespace Ui {

using SystemUi::ButtonConfig;
using SystemUi::ButtonContentPlacement;
namespace Sb = Definitions::Shop::ShopBlocks;

namespace {
// Accepts null, so a part missing from the template needs no check at the call.
void Show(platform::Component* view, bool visible) {
    if (view) view->gameObject().SetActive(visible);
}
// Falls back to the root when the path is missing, so children are then placed directly under the
// block and the container is not null. The cast is there because the root comes in as const while
// the containers are kept as non-const pointers.
platform::Transform* Part(const platform::Transform& root, const char* path) {
    platform::Transform* found = root.Find(path);
    return found ? found : const_cast<platform::Transform*>(&root);
}
} // namespace

void WidgetShopBlockBase::CustomCreate() { _widgetGroupHeader = ScreenParts::Find<WidgetGroupHeader>(transform(), "Header"); }

// Called first by the block's BuildView. The id is stored even when the template has no header;
// the title is then simply left out.
void WidgetShopBlockBase::Init(const Sb::ShopBlockBaseDef& def) {
    _shopBlockId = def.ShopBlockId;
    if (_widgetGroupHeader)
        _viewBuilder->AddInnerView(this, _widgetGroupHeader, Localization->GetLabel(LabelsHelper::GetShopBlockNameKey(def.ShopBlockId)));
}

template <class Row>
void WidgetBoosterRowsShopBlock<Row>::CustomCreate() {
    WidgetShopBlockBase::CustomCreate();
    _containerBoosterWidgets = Part(this->transform(), "ContainerBoosterWidgets");
}

template <class Row>
void WidgetBoosterRowsShopBlock<Row>::CustomUninit() {
    // The map holds plain pointers to the rows, so it is emptied here and a lookup after the
    // uninit finds nothing.
    _widgetBoosters.clear();
    WidgetShopBlockBase::CustomUninit();
}

template <class Row>
bool WidgetBoosterRowsShopBlock<Row>::TryGetBoosterWidget(const std::string& boosterId, Row*& widget) const {
    // The out parameter is written in both cases: a missing id sets it to null, so a caller never
    // keeps an older value. A null row stored under the id also counts as not found.
    const auto it = _widgetBoosters.find(boosterId);
    widget = it == _widgetBoosters.end() ? nullptr : it->second;
    return widget != nullptr;
}

// Creates one row per id, in the definition's order, and records it for TryGetBoosterWidget. The
// map is sorted by id, so its order is not the order on screen. With the ids a, b, a the third
// emplace finds a taken and the method throws.
template <class Row>
void WidgetBoosterRowsShopBlock<Row>::BuildRows(const Sb::ShopBlockBaseDef& def, const std::vector<std::string>& boosterIds,
                                                std::string_view rowKey) {
    Init(def);
    _widgetBoosters.clear();
    for (const auto& id : boosterIds) {
        Row* row = _viewBuilder->template CreateWidget<Row>(this, _containerBoosterWidgets, rowKey, id);
        // Refused with the design data already; a second row would lose the first's lookup.
        if (!_widgetBoosters.emplace(id, row).second)
            throw platform::ArgumentException("Booster " + id + " is listed twice in shop block " + def.ShopBlockId);
    }
}

// The template's bodies are in this source file, so code elsewhere, such as DialogShop's lookup,
// links against these instantiations. A block with another row type needs its own line here.
template class WidgetBoosterRowsShopBlock<WidgetBooster>;
template class WidgetBoosterRowsShopBlock<WidgetTimeSkipBooster>;

// The last argument is the key of the row's layout; the row's class comes from the template
// parameter, so the two have to be changed together.
void WidgetBoostersShopBlock::BuildView(const Sb::BoostersShopBlockDef& def) { BuildRows(def, def.BoosterIds, "WidgetBooster"); }

void WidgetTimeSkipBoostersShopBlock::BuildView(const Sb::TimeSkipBoostersShopBlockDef& def) {
    BuildRows(def, def.BoosterIds, "WidgetTimeSkipBooster");
}

void WidgetGridShopBlock::CustomCreate() {
    WidgetShopBlockBase::CustomCreate();
    _containerElements = Part(transform(), "ContainerElements");
}

void WidgetGridShopBlock::BuildView(const Sb::GridShopBlockDef& def) {
    Init(def);
    for (const auto& offer : def.Offers) CreateSimpleShopOfferView(*_viewBuilder, this, _containerElements, offer);
}

void WidgetDynamicItemsShopBlock::CustomCreate() {
    WidgetShopBlockBase::CustomCreate();
    _containerItemsWidgets = Part(transform(), "ContainerItemsWidgets");
}

void WidgetDynamicItemsShopBlock::BuildView(const Sb::DynamicItemsShopBlockDef& def) {
    Init(def);
    // The count comes from the shop's slot list, not from the block's definition. Each widget gets
    // a position in that list, so three slots give the indexes 0, 1 and 2, and the logic is asked
    // with the same numbers.
    const int slots = static_cast<int>(_gameContext->Defs->Shop->DynamicShopItems.Slots.size());
    for (int i = 0; i < slots; ++i) CreateDynamicShopItem(*_viewBuilder, this, _containerItemsWidgets, i);
}

void WidgetOfferShopBlockBase::CustomCreate() {
    _widgetClaimButton = ScreenParts::Find<WidgetOfferButton>(transform(), "ClaimButton");
    _widgetOpenDialogButton = ScreenParts::Find<SystemUi::WidgetButton>(transform(), "OpenDialogButton");
    _texts.Capture(transform(), {"Title"});
}

// Adds the tracking of a shown offer to the shared build. The starter pack block calls
// BuildOfferBlock directly, so this tracking is not part of its path.
void WidgetOfferShopBlockBase::BuildView(const std::string& offerId, std::function<void()> onBackgroundClick) {
    BuildOfferBlock(offerId, std::move(onBackgroundClick));
    _offersLogic->TrackOfferShowed(offerId);
}

void WidgetOfferShopBlockBase::BuildOfferBlock(const std::string& offerId, std::function<void()> onBackgroundClick) {
    _offerId = offerId;
    _texts.Apply(*Localization);
    // The widget is pooled, and HandleOfferRewardsReceived may have hidden it in an earlier use.
    gameObject().SetActive(true);
    _viewBuilder->AddInnerView(this, _widgetClaimButton, offerId, true);
    _viewBuilder->AddInnerView(this, _widgetOpenDialogButton, ButtonConfig::CreateNoBackground().SetActiveClick(std::move(onBackgroundClick)));
    _subscribeAggregator->ListenGameEvent(_offersLogic->OnOfferRewardsReceived, this, &WidgetOfferShopBlockBase::HandleOfferRewardsReceived);
}

void WidgetOfferShopBlockBase::HandleOfferRewardsReceived(std::string offerId) {
    // The event carries the id of whichever offer was taken, so other ids are ignored. An offer
    // that is still ready after its rewards keeps its block.
    if (offerId == _offerId && !_offersLogic->IsOneTimeOfferReady(_offerId)) gameObject().SetActive(false);
}

void WidgetOfferStarterPackShopBlock::CustomCreate() {
    WidgetOfferShopBlockBase::CustomCreate();
    _widgetTimer = ScreenParts::Find<SystemUi::WidgetTimer>(transform(), "Timer");
    _widgetsInnerShopOfferView = FindInnerOfferViews(transform(), "Slots");
}

void WidgetOfferStarterPackShopBlock::BuildView(const Definitions::Shop::CompositeShopOfferDef& def, const std::string& offerId,
                                                std::function<void()> onBackgroundClick) {
    // The shared part comes first: it stores the id, shows the block and subscribes to the rewards
    // event. The inner offers and the countdown to the offer's expiration are then added from the
    // offer's logic.
    BuildOfferBlock(offerId, std::move(onBackgroundClick));
    const Game::OfferLogic& offer = _offersLogic->GetOffer(offerId);
    BuildInnerOfferViews(*_viewBuilder, this, _widgetsInnerShopOfferView, def, offer);
    if (_widgetTimer)
        _viewBuilder->AddInnerView(this, _widgetTimer,
                                   SystemUi::WidgetTimerConfig::Create(offer.GetExpirationTime(), Tools::TimeFormatMode::Text_Auto));
}

void WidgetSimpleShopOfferView::CustomCreate() {
    _widgetOfferButton = ScreenParts::Find<WidgetOfferButton>(transform(), "OfferButton");
    _imageBgr = ScreenParts::Find<platform::ui::Image>(transform(), "Background");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(transform(), "Icon");
    _label = ScreenParts::Find<platform::ui::Text>(transform(), "Label");
}

void WidgetSimpleShopOfferView::BuildView(const Definitions::Shop::SimpleShopOfferDef& def) {
    const auto& defs = *_gameContext->Defs;
    if (_imageBgr) _imageBgr->SetColor(Helpers::ColorHelper::ToColor(def.ColorBgr.ColorHex));
    // An icon set in the definition wins over the one derived from the offer's reward. The label
    // has no such override.
    if (_imageIcon)
        _imageIcon->SetSpriteName(def.OverrideIcon ? def.OverrideIconSprite : RewardsHelper::GetDefaultOfferRewardIconResource(defs, def.OfferId));
    if (_label) _label->SetText(RewardsHelper::GetDefaultOfferRewardLabel(defs, *Localization, def.OfferId));
    _viewBuilder->AddInnerView(this, _widgetOfferButton, def.OfferId, true);
}

void WidgetDynamicShopItem::CustomCreate() {
    const auto& t = transform();
    // The purchase button, ads buttons, icon and value label sit under ItemContent, while the
    // timer is outside it. RefreshView relies on this to hide the whole item with one call and
    // still show the countdown.
    if (platform::Transform* content = t.Find("ItemContent")) _goItemContent = &content->gameObject();
    _widgetButtonPurchase = ScreenParts::Find<SystemUi::WidgetButton>(t, "ItemContent/PivotPurchase/ButtonPurchase");
    _widgetAdsButtons = ScreenParts::Find<WidgetAdsButtonsView>(t, "ItemContent/AdsButtons");
    _widgetTimer = ScreenParts::Find<SystemUi::WidgetTimer>(t, "Timer");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(t, "ItemContent/Icon");
    _labelValue = ScreenParts::Find<platform::ui::Text>(t, "ItemContent/LabelValue");
}

void WidgetDynamicShopItem::BuildView(int shopItemIndex) {
    // Stored before anything else, since RefreshView and the purchase callbacks all work from this
    // index.
    _slotIndex = shopItemIndex;
    _viewBuilder->AddInnerView(this, _widgetTimer, SystemUi::WidgetTimerConfig::CreateDefault());
    _viewBuilder->AddInnerView(this, _widgetButtonPurchase, ButtonConfig::CreateGreen().SetActiveClick([this] { HandlePurchasedClicked(); }));
    const std::string free = Localization->GetLabel("AdsButton_Free");
    _viewBuilder->AddInnerView(this, _widgetAdsButtons, Game::DynamicShopItemsLogicManager::Placement, free, free,
                               [this] { HandlePurchasedClicked(); }, std::function<void()>{}, true);
    // The logic shows the slot's ad and grants from its reward: the tap pays through it.
    _widgetAdsButtons->SetPayment([this](std::function<void(bool)> done) { done(_dynamicShopItemsLogic->PurchaseItem(_slotIndex)); });
    // Both events end in RefreshView, so a new generation and a purchase are drawn by the same
    // code. A purchase in any slot redraws this one too, because HandleItemPurchased ignores its
    // argument.
    _subscribeAggregator->ListenGameEvent(_dynamicShopItemsLogic->OnSlotsRefreshed, this, &WidgetDynamicShopItem::RefreshView);
    _subscribeAggregator->ListenGameEvent(_dynamicShopItemsLogic->OnItemPurchased, this, &WidgetDynamicShopItem::HandleItemPurchased);
    RefreshView();
}

// Draws one of two states: a bought slot shows only the countdown to the next recharge, an open
// one shows its reward with either the ads buttons or the priced button. It can be called
// repeatedly, as each path sets again what the other has changed.
void WidgetDynamicShopItem::RefreshView() {
    // The index is -1 until BuildView has given the widget a slot.
    if (_slotIndex < 0) return;
    const auto& defs = *_gameContext->Defs;
    const auto& reward = _dynamicShopItemsLogic->GetRewardInSlot(_slotIndex);
    if (_imageIcon) _imageIcon->SetSpriteName(RewardsHelper::GetDefaultRewardIconResource(defs, reward.get()));
    if (_labelValue) _labelValue->SetText(RewardsHelper::GetDefaultRewardLabel(defs, *Localization, reward.get()));
    if (_dynamicShopItemsLogic->CheckIsSlotItemPurchased(_slotIndex)) {
        if (_goItemContent) _goItemContent->SetActive(false);
        Show(_widgetTimer, true);
        _widgetTimer->SetTimer(
            SystemUi::WidgetTimerConfig::Create(_dynamicShopItemsLogic->GetNextRechargeDateTime(), Tools::TimeFormatMode::Text_Auto));
        return;
    }
    if (_goItemContent) _goItemContent->SetActive(true);
    // Undoes the bought state: the countdown is stopped as well as hidden once the slot is open
    // again.
    _widgetTimer->StopTimer();
    Show(_widgetTimer, false);
    // at() throws for an index past the end of the slot list.
    const bool forAds = defs.Shop->DynamicShopItems.Slots.at(static_cast<size_t>(_slotIndex)).ForAds;
    Show(_widgetAdsButtons, forAds);
    Show(_widgetButtonPurchase, !forAds);
    // The configuration from BuildView has no price, so the button gets a new one here with the
    // slot's current price. It replaces the old one whole, which is why the click handler is given
    // again.
    if (!forAds)
        _widgetButtonPurchase->SetConfig(ButtonConfig::CreateGreen()
                                             .SetPrice({"Hard", _dynamicShopItemsLogic->GetSlotItemPriceHard(_slotIndex)}, true, ButtonContentPlacement::Lower)
                                             .SetActiveClick([this] { HandlePurchasedClicked(); }));
}

// Serves as the click handler of both kinds of button. The result of the purchase is not used
// here; redrawing is left to the OnItemPurchased subscription.
void WidgetDynamicShopItem::HandlePurchasedClicked() {
    const bool forAds = _gameContext->Defs->Shop->DynamicShopItems.Slots.at(static_cast<size_t>(_slotIndex)).ForAds;
    // An ad slot was paid by its ad's payment already; a "Hard" slot is charged here.
    if (!forAds) _dynamicShopItemsLogic->PurchaseItem(_slotIndex);
}

} // namespace Ui
