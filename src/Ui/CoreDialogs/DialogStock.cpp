/*
 * Lists the player's production resources in three tabs and sells a chosen share of the selected
 * one. SwitchResourcesType rebuilds the rows for a tab, a row click goes to SwitchResourceId, and
 * that opens the sell panel with the last used share. HandleSliderValueChanged is the single place
 * where the amount to sell is worked out; slider moves, stock changes and sales all pass through
 * it, so the labels, the sell button and _resourceAmountToSell stay in step. The share itself
 * lives in the game data, not in the dialog.
 */
#include "Ui/CoreDialogs/DialogStock.h"

#include <cmath>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Helpers/ColorHelper.h"
#include "SystemUi/WidgetButton.h"
#include "Tween/Tween.h"
#include "Ui/CoreDialogs/CoreDialogsViewBuilder.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace Ui {

using Definitions::Resources::ProductionResourceType;
using Tools::ScientificNotation;

namespace {
// Shared by the colour and scale animations, so a row finishes both together.
constexpr float SelectDuration = 0.25f;
constexpr const char* CraftUnitMaterials = "CraftUnitMaterials";
constexpr const char* CraftUnitProducts = "CraftUnitProducts";
constexpr std::array<ProductionResourceType, 3> Tabs{ProductionResourceType::Raw, ProductionResourceType::Material,
                                                      ProductionResourceType::Product};
glm::vec4 Hex(const char* hex) { return Helpers::ColorHelper::ToColor(hex + 1); }  // past the "#"
} // namespace

// --- row ---

void WidgetResourceStockInfo::CustomCreate() {
    const auto& t = transform();
    _button = gameObject().GetComponent<platform::ui::Button>();
    // The order matters: each position here is the first index into _bgrColors. The row's own
    // image comes first, then the two nested ones.
    _imagesBgr = {gameObject().GetComponent<platform::ui::Image>(), ScreenParts::Find<platform::ui::Image>(t, "Bgr2"),
                  ScreenParts::Find<platform::ui::Image>(t, "Bgr3")};
    _pivotScalable = t.Find("Scalable");
    _imageIconResource = ScreenParts::Find<platform::ui::Image>(t, "Scalable/Icon");
    _labelResourceName = ScreenParts::Find<platform::ui::Text>(t, "Scalable/Name");
    _labelCollectedValue = ScreenParts::Find<platform::ui::Text>(t, "Scalable/Collected");
    _labelPriceValue = ScreenParts::Find<platform::ui::Text>(t, "Scalable/Price");
    // The outer index is the image and the inner one the state: 0 and 1 are the alternating row
    // colours and 2 is the selected colour. The first image is therefore #F1E6D2 in even rows,
    // #E8D9BF in odd rows and #3B5BA5 when selected.
    _bgrColors = {{{Hex("#F1E6D2"), Hex("#E8D9BF"), Hex("#3B5BA5")},
                   {Hex("#FFF8EC"), Hex("#FFF8EC"), Hex("#E3EBFA")},
                   {Hex("#D8C6A6"), Hex("#D8C6A6"), Hex("#FFC53D")}}};
}

void WidgetResourceStockInfo::BuildView(const std::string& resourceId, std::function<void()> onClick, int colorId) {
    _resourceId = resourceId;
    // Picks this row's resting colours, so colorId should be 0 or 1; it is used as an index
    // without a range check. This has to come before SetSelected, which reads _colors.
    for (size_t i = 0; i < _colors.size(); ++i) _colors[i] = _bgrColors[i][static_cast<size_t>(colorId)];
    SetSelected(false, true);
    if (auto* caption = ScreenParts::Find<platform::ui::Text>(transform(), "Scalable/CollectedCaption"))
        caption->SetText(Localization->GetLabel("ResourcesStock_CollectedFormat"));
    if (auto* caption = ScreenParts::Find<platform::ui::Text>(transform(), "Scalable/PriceCaption"))
        caption->SetText(Localization->GetLabel("ResourcesStock_UnitPrice"));
    if (_labelPriceValue) _labelPriceValue->SetText(ScientificNotation::ShowPossession(_market->GetResourceSellPrice(resourceId)));
    if (_labelResourceName) _labelResourceName->SetText(Localization->GetLabel(LabelsHelper::GetProductionResourceNameKey(resourceId)));
    if (_imageIconResource) _imageIconResource->SetSpriteName(_gameContext->Defs->GetResource(resourceId).Icon);
    _subscribeAggregator->ListenGameEvent(_resources->OnResourceChanged, this, &WidgetResourceStockInfo::HandleResourceChanged);
    if (_button) _subscribeAggregator->ListenClick(*_button, std::move(onClick));
    // Only the row of this one resource is registered as the tutorial's target.
    if (resourceId == "Resource_1")
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(transform()), StockTargets::FirstResource);
    RefreshView();
}

void WidgetResourceStockInfo::RefreshView() {
    if (_labelCollectedValue) _labelCollectedValue->SetText(ScientificNotation::ShowResourcePossession(_resources->GetValue(_resourceId)));
}

// With immediate set, colours and scale are written directly, which BuildView uses so that a new
// row does not animate into its resting look. Otherwise both are tweened, and the tweens carry
// this row as their id.
void WidgetResourceStockInfo::SetSelected(bool selected, bool immediate) {
    _selected = selected;
    const float scale = selected ? _selectedLocalScale : 1.0f;
    for (size_t i = 0; i < _imagesBgr.size(); ++i) {
        platform::ui::Image* image = _imagesBgr[i];
        if (!image) continue;
        const glm::vec4 colour = selected ? _bgrColors[i][2] : _colors[i];
        if (immediate)
            image->SetColor(colour);
        else
            platform::tween::DOColor(*image, colour, SelectDuration)->SetId(this);
    }
    if (!_pivotScalable) return;
    if (immediate)
        _pivotScalable->SetLocalScale(glm::vec3(scale));
    else
        platform::tween::DOScale(*_pivotScalable, scale, SelectDuration)->SetId(this);
}

void WidgetResourceStockInfo::CustomUninit() {
    // Stops the tweens tagged with this row before the teardown, since they would otherwise go on
    // writing to its images and transform.
    platform::tween::Tweens::Kill(this);
    WidgetGameBase::CustomUninit();
}

// --- dialog ---

void DialogStock::CustomCreate() {
    DialogLobbyBase::CustomCreate();
    const auto& t = transform();
    if (auto* content = t.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    _tabButtons = {{ProductionResourceType::Raw, ScreenParts::Find<WidgetTabButton>(t, "Content/Tabs/TabRaw")},
                   {ProductionResourceType::Material, ScreenParts::Find<WidgetTabButton>(t, "Content/Tabs/TabMaterials")},
                   {ProductionResourceType::Product, ScreenParts::Find<WidgetTabButton>(t, "Content/Tabs/TabProducts")}};
    _scrollRect = ScreenParts::Find<platform::ui::ScrollRect>(t, "Content/Resources");
    _containerResources = t.Find("Content/Resources/Viewport/Content");
    if (auto* panel = t.Find("Content/PanelSell")) _pivotPanelSell = &panel->gameObject();
    _sliderSellPercentage = ScreenParts::Find<platform::ui::Slider>(t, "Content/PanelSell/Slider");
    _widgetButtonSell = ScreenParts::Find<SystemUi::WidgetButton>(t, "Content/PanelSell/PivotSell/ButtonSell");
    _labelResourcesToSellAmount = ScreenParts::Find<platform::ui::Text>(t, "Content/PanelSell/Amount");
    _labelResourcesToSellIncome = ScreenParts::Find<platform::ui::Text>(t, "Content/PanelSell/Income");
}

void DialogStock::BuildView() {
    WrapWindow(GetCloseableConfig().SetLocalization("DialogHeader_Stock").SetLocalPos(glm::vec3(0.0f, -110.0f, 0.0f)));
    // The lookup throws for a type that has no entry, so a type added to Tabs also needs one in
    // the map built by CustomCreate. An entry may be null, and is then skipped.
    for (ProductionResourceType type : Tabs)
        if (auto* tab = _tabButtons.at(type)) _viewBuilder->AddInnerView(this, tab, std::function<void()>([this, type] { SwitchResourcesType(type); }));
    if (_widgetButtonSell)
        _viewBuilder->AddInnerView(this, _widgetButtonSell,
                                   SystemUi::ButtonConfig::CreateGreen().SetLocalization("ResourcesStock_Sell").SetActiveClick([this] { HandleSellClicked(); }));
    if (_sliderSellPercentage) _subscribeAggregator->ListenSlider(*_sliderSellPercentage, [this](float value) { HandleSliderValueChanged(value); });
    _subscribeAggregator->ListenGameEvent(_productionResourcesLogic->OnResourceChanged, this, &DialogStock::HandleResourceChanged);
    _subscribeAggregator->ListenGameEvent(_upgradesLogic->OnUpgradeUnlocked, this, &DialogStock::HandleUpgradeUnlocked);
    RefreshTabsLockedState();
    if (_widgetButtonSell) _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetButtonSell->transform()), StockTargets::Sell);
    // Without this reset, a dialog whose last tab was already Raw would return early from the
    // switch below and build no rows.
    _firstResourceTabOpened = false;
    SwitchResourcesType(ProductionResourceType::Raw);
}

// Raw resources need no unlocking; the other two tabs depend on their craft unit. The throw after
// the switch is reached only by a value outside the three cases.
bool DialogStock::CheckResourceTypeTabUnlocked(ProductionResourceType type) const {
    switch (type) {
    case ProductionResourceType::Raw:
        return true;
    case ProductionResourceType::Material:
        return _upgradesLogic->CheckCraftUnitIsUnlocked(CraftUnitMaterials);
    case ProductionResourceType::Product:
        return _upgradesLogic->CheckCraftUnitIsUnlocked(CraftUnitProducts);
    }
    throw platform::ArgumentOutOfRangeException("resourceType");
}

void DialogStock::RefreshTabsLockedState() {
    for (const auto& [type, tab] : _tabButtons)
        if (tab) tab->SetLocked(!CheckResourceTypeTabUnlocked(type));
}

// Raw resources come from the mining points, the others from the recipes unlocked in their craft
// unit. A missing unit gives an empty list, and so a tab without rows.
std::vector<std::string> DialogStock::ResourcesOf(ProductionResourceType type) const {
    if (type == ProductionResourceType::Raw) return _miningPointsLogic->GetCurrentMiningResources();
    const auto* unit = _craftLogic->GetCraftUnit(type == ProductionResourceType::Material ? CraftUnitMaterials : CraftUnitProducts);
    return unit ? unit->GetUnlockedRecipes() : std::vector<std::string>{};
}

void DialogStock::SwitchResourcesType(ProductionResourceType type) {
    // Being on the same tab is a reason to stop only after the first switch of a build, because
    // until then no rows exist.
    if (type == _tabState && _firstResourceTabOpened) return;
    // A locked tab shows its warning and leaves the current tab, rows and selection as they were.
    if (!CheckResourceTypeTabUnlocked(type)) {
        _gameScreensController->ShowWarning(Localization->GetLabel(type == ProductionResourceType::Material ? "WarningMessage_UnlockCraftUnitMaterials"
                                                                                                              : "WarningMessage_UnlockCraftUnitProducts"));
        return;
    }
    for (const auto& [tabType, tab] : _tabButtons) {
        if (!tab) continue;
        // The last argument is true only for the first switch after a build, so the flag must be
        // raised after this loop and not before it.
        tab->SetState(tabType == type, !_firstResourceTabOpened);
        tab->SetAlert(false);
    }
    _firstResourceTabOpened = true;
    _tabState = type;
    // The views are removed before the list is cleared, because the list holds the pointers needed
    // to remove them.
    for (auto* row : _rows) RemoveInnerView(row);
    _rows.clear();
    const std::vector<std::string> ids = ResourcesOf(type);
    for (size_t i = 0; i < ids.size(); ++i) {
        // A copy for the click callback, which outlives both this loop and the ids list. The index
        // modulo 2 gives colours 0, 1, 0, 1 down the list.
        const std::string id = ids[i];
        _rows.push_back(CreateResourceStockInfo(*_viewBuilder, this, _containerResources, id, [this, id] { SwitchResourceId(id); },
                                                static_cast<int>(i % 2)));
    }
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
    SwitchResourceId("");
}

// Every row is updated, so the previously selected one goes back to its resting look. An empty id
// means no selection and hides the sell panel.
void DialogStock::SwitchResourceId(const std::string& resourceId) {
    _selectedResourceId = resourceId;
    for (auto* row : _rows) row->SetSelected(row->ResourceId() == resourceId, false);
    if (resourceId.empty()) {
        if (_pivotPanelSell) _pivotPanelSell->SetActive(false);
        return;
    }
    if (_pivotPanelSell) _pivotPanelSell->SetActive(true);
    const float saved = _gameContext->GameData->ProductionResources.LastUsedSellResourcesPercentage;
    // The slider is set silently and the handler called directly, so the amount is computed once
    // here, and also when the template has no slider.
    if (_sliderSellPercentage) _sliderSellPercentage->SetValueWithoutNotify(saved);
    HandleSliderValueChanged(saved);
}

void DialogStock::HandleSliderValueChanged(float value) {
    // Kept in memory; the profile's next save writes it.
    _gameContext->GameData->ProductionResources.LastUsedSellResourcesPercentage = value;
    // The share has already been stored by this point; only the amount and its labels need a
    // selected resource.
    if (_selectedResourceId.empty()) return;
    // Only whole units are sold: 7 in stock at a share of 0.5 gives 3.5, which becomes 3. A single
    // unit at 0.5 becomes 0, and that disables the button.
    _resourceAmountToSell = std::floor(_productionResourcesLogic->GetValue(_selectedResourceId) * static_cast<double>(value));
    if (_widgetButtonSell) _widgetButtonSell->SetInteractable(_resourceAmountToSell > 0);
    if (_labelResourcesToSellAmount) _labelResourcesToSellAmount->SetText(ScientificNotation::ShowResourcePossession(_resourceAmountToSell));
    if (_labelResourcesToSellIncome)
        _labelResourcesToSellIncome->SetText(ScientificNotation::ShowPossession(
            _resourceAmountToSell * _productionResourcesMarketLogic->GetResourceSellPrice(_selectedResourceId)));
}

// The share stays and the amount follows the stock: at 0.5, a stock growing from 10 to 20 moves
// the amount from 5 to 10. Changes to other resources are ignored.
void DialogStock::HandleResourceChanged(std::string resourceId, double) {
    if (!_selectedResourceId.empty() && resourceId == _selectedResourceId && _sliderSellPercentage)
        HandleSliderValueChanged(_sliderSellPercentage->value());
}

void DialogStock::HandleSellClicked() {
    if (_selectedResourceId.empty()) return;
    // A refused sale (the stock fell below the amount) pays nothing, so nothing flies.
    if (_productionResourcesMarketLogic->Sell(_selectedResourceId, _resourceAmountToSell) && _widgetButtonSell)
        _gameScreensController->ShowCurrencyFlightEffect("Soft", _widgetButtonSell->transform().position(), false);
    // Done after a refused sale too, so the amount is taken again from the current stock before
    // the next click.
    if (_sliderSellPercentage) HandleSliderValueChanged(_sliderSellPercentage->value());
}

// Null when the open tab has no rows.
WidgetResourceStockInfo* DialogStock::FirstResourceWidget() const { return _rows.empty() ? nullptr : _rows.front(); }

void DialogStock::CustomUninit() {
    _rows.clear();
    // With no selection left, HandleResourceChanged ignores any event that still arrives.
    _selectedResourceId.clear();
    DialogLobbyBase::CustomUninit();
}

} // namespace Ui
