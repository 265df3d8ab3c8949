/*
 * Builds and drives the lobby's fixed overlays: the footer's feature buttons, the header's slots
 * and the wallet header. Each view finds its parts by child path in CustomCreate, gets its
 * services in InjectViewFields and uses both in BuildView, so those two have to come before it. In
 * the footer a click goes from WidgetButtonLobby to HandlePanelButtonClick and on to the dialogs
 * controller, whose change event comes back to highlight the matching button. Locks come from the
 * rank and the UI unlock tags, markers from the logic managers. Footer and wallet header both
 * compare the player's rank with the same shop unlock rank.
 */
#include "Ui/Lobby/LobbyOverlays.h"

#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Ui/UiManager.h"
#include "Base/Exceptions.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/Currencies/ICurrencyLogic.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Shop/ShopViewController.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "Tween/Tween.h"
#include "Ui/Cleaning/CleaningViewBuilder.h"
#include "Ui/Dialogs/DialogsViewBuilder.h"
#include "Ui/DoubleProduction/DoubleProductionViewBuilder.h"
#include "Ui/Lobby/LobbyFeatureDialogs.h"
#include "Ui/Lobby/LobbyViewBuilder.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Offers/OfferViews.h"
#include "Ui/Offers/OffersViewBuilder.h"
#include "Ui/Shop/DialogShop.h"
#include "Ui/Vip/VipViews.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetsViewBuilder.h"

namespace Ui {

using AppSystems::LobbyMenuButtonType;
using Definitions::Enums::LockedUiTags;

namespace {
// Accepts null because a template may lack the part; switches the whole object, not just the
// graphic.
void Show(platform::ui::Graphic* graphic, bool visible) {
    if (graphic) graphic->gameObject().SetActive(visible);
}
} // namespace

// ---- lobby button ----

void WidgetButtonLobby::CustomCreate() {
    // Paths are relative to the widget's root. The other methods check each part for null before
    // use, so a template can leave out the ledge or the marker, for example, and the button still
    // works.
    const auto& root = transform();
    _button = ScreenParts::Find<platform::ui::Button>(root, "Button");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(root, "Button/Icon");
    _imageLocked = ScreenParts::Find<platform::ui::Image>(root, "Button/Locked");
    _imageLedge = ScreenParts::Find<platform::ui::Image>(root, "Button/Ledge");
    _imageMarker = ScreenParts::Find<platform::ui::Image>(root, "Button/Marker");
    _labelName = ScreenParts::Find<platform::ui::Text>(root, "Button/Name");
}

void WidgetButtonLobby::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    WidgetGameBase::InjectViewFields(scope);
    // The controller is optional here: without it a click on a locked button shows no warning.
    _gameScreensController = scope.TryResolve<Game::GameScreensController>().get();
}

// Stores the action and the warning text, then puts the button in its inactive look. The lock is
// not set here: _unlocked starts false, so clicks give the warning until the owner calls
// SetUnlocked.
void WidgetButtonLobby::BuildView(std::function<void()> onClick, const std::string& lockedMessage) {
    _onClick = std::move(onClick);
    _lockedMessage = lockedMessage;
    if (_labelName && !_nameKey.empty()) _labelName->SetText(Localization->GetLabel(_nameKey));
    if (_button) _subscribeAggregator->ListenClick(*_button, [this] { HandleClick(); });
    // Has to be immediate: _active is already false, so an animated call would return early and
    // leave the template's look in place.
    SetState(false, true);
}

// Switches between two looks. Active shows the ledge, moves the icon to y = _yOffsetIcon (24 by
// default), gives it the active colour and brings the label to alpha 1; inactive hides the ledge,
// returns the icon to 0 and fades the label to 0. The ledge switches at once even when the rest is
// animated.
void WidgetButtonLobby::SetState(bool active, bool immediate) {
    // Every camera drag announces that no lobby dialog is open: a button already in (or moving
    // to) that state keeps its tweens rather than restarting them each frame.
    if (!immediate && active == _active) return;
    _active = active;
    Show(_imageLedge, active);
    const glm::vec2 iconPosition = active ? glm::vec2(0.0f, _yOffsetIcon) : glm::vec2(0.0f);
    const glm::vec4 iconColor = active ? _activeColor : _inactiveColor;
    const float labelAlpha = active ? 1.0f : 0.0f;
    // Tweens of the previous state still head for the old targets. Left running, they would
    // overwrite the values set below or compete with the new tweens.
    platform::tween::Tweens::Kill(this);
    auto* iconRect = _imageIcon ? platform::ui::RectTransform::Of(_imageIcon->transform()) : nullptr;
    if (immediate) {
        if (iconRect) iconRect->SetAnchoredPosition(iconPosition);
        if (_imageIcon) _imageIcon->SetColor(iconColor);
        if (_labelName) {
            // Only alpha changes; the label keeps the red, green and blue it has.
            glm::vec4 c = _labelName->color();
            c.a = labelAlpha;
            _labelName->SetColor(c);
        }
        return;
    }
    // Each of the three tweens carries this button as its id, which is how the Kill calls here and
    // in CustomUninit find them. A tween added without the id would outlive both.
    if (iconRect) platform::tween::DOAnchorPos(*iconRect, iconPosition, _animationDuration)->SetId(this);
    if (_imageIcon) platform::tween::DOColor(*_imageIcon, iconColor, _animationDuration)->SetId(this);
    if (_labelName) platform::tween::DOFade(*_labelName, labelAlpha, _animationDuration)->SetId(this);
}

// Icon and lock picture exclude each other. The flag also decides what HandleClick does, while the
// button itself stays clickable, since a locked one has to answer with its warning.
void WidgetButtonLobby::SetUnlocked(bool unlocked) {
    _unlocked = unlocked;
    Show(_imageIcon, unlocked);
    Show(_imageLocked, !unlocked);
}

void WidgetButtonLobby::SetMarker(bool state) { Show(_imageMarker, state); }

// Read back from the image's object, as no field keeps the marker: without a marker image this is
// false even after SetMarker(true).
bool WidgetButtonLobby::Marker() const { return _imageMarker && _imageMarker->gameObject().activeSelf(); }

void WidgetButtonLobby::HandleClick() {
    if (_unlocked) {
        if (_onClick) _onClick();
        return;
    }
    if (_gameScreensController) _gameScreensController->ShowWarning(_lockedMessage);
}

platform::ui::RectTransform* WidgetButtonLobby::ButtonUiRect() const {
    return _button ? platform::ui::RectTransform::Of(_button->transform()) : nullptr;
}

// Stops the tweens, which act on this button's icon and label, and drops the action with whatever
// it captured before the base class tears down.
void WidgetButtonLobby::CustomUninit() {
    platform::tween::Tweens::Kill(this);
    _onClick = nullptr;
    WidgetGameBase::CustomUninit();
}

// ---- footer ----

void DialogLobbyOverlayFooter::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& root = transform();
    _widgetButtonStock = ScreenParts::Find<WidgetButtonLobby>(root, "Buttons/ButtonStock");
    _widgetButtonCraft = ScreenParts::Find<WidgetButtonLobby>(root, "Buttons/ButtonCraft");
    _widgetButtonUpgrades = ScreenParts::Find<WidgetButtonLobby>(root, "Buttons/ButtonUpgrades");
    _widgetButtonManagers = ScreenParts::Find<WidgetButtonLobby>(root, "Buttons/ButtonManagers");
    _widgetButtonShop = ScreenParts::Find<WidgetButtonLobby>(root, "Buttons/ButtonShop");
}

void DialogLobbyOverlayFooter::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    DialogBase::InjectViewFields(scope);
    // BuildView and the update methods use these services without null checks, so injection has to
    // be finished before either runs.
    scope.ResolveAll(_lobbyDialogsController, _unlockUiManager, _ranksLogicManager, _upgradesLogicManager,
                     _productionResourcesLogicManager, _managersLogicManager, _currencyLogicManager, _craftLogicManager,
                     _shopViewController, _gameContext);
}

// Wires the buttons, then the map, then the events, and last pulls the first state. The later
// steps rely on the earlier ones having run.
void DialogLobbyOverlayFooter::BuildView() {
    const auto& unlock = _gameContext->Defs->Common->LobbyFeaturesUnlock;
    const auto reachRank = [this](int rank) { return Localization->GetLabelFormat("WarningMessage_ReachRank", rank); };
    // The stored click captures the type by value, because it runs long after this lambda's
    // parameters are gone. A missing button throws here, so the code below can dereference all
    // five without checks.
    const auto add = [this](LobbyMenuButtonType type, WidgetButtonLobby* button, const std::string& lockedMessage) {
        if (!button) throw platform::NullReferenceException("DialogLobbyOverlayFooter: a lobby button is missing in the template");
        Ui::AddInnerView(*_viewBuilder, this, button, [this, type] { HandlePanelButtonClick(type); }, lockedMessage);
    };
    // Stock needs no warning text, as CheckUnlocked is true for it at any rank. The rank texts of
    // the others are formatted once, now, from the unlock ranks in the definitions.
    add(LobbyMenuButtonType::Stock, _widgetButtonStock, "");
    add(LobbyMenuButtonType::Craft, _widgetButtonCraft, reachRank(unlock.CraftUnlockRank));
    add(LobbyMenuButtonType::Upgrades, _widgetButtonUpgrades, reachRank(unlock.UpgradesUnlockRank));
    add(LobbyMenuButtonType::Managers, _widgetButtonManagers, Localization->GetLabel("WarningMessage_GetManagerCards"));
    add(LobbyMenuButtonType::Shop, _widgetButtonShop, reachRank(unlock.ShopUnlockRank));

    // Must be filled before RefreshButtonsInteractableState runs below: with an empty map the loop
    // would do nothing and each button, Stock included, would stay locked.
    _widgetsButtonLobby = {{LobbyMenuButtonType::Stock, _widgetButtonStock},
                           {LobbyMenuButtonType::Craft, _widgetButtonCraft},
                           {LobbyMenuButtonType::Upgrades, _widgetButtonUpgrades},
                           {LobbyMenuButtonType::Managers, _widgetButtonManagers},
                           {LobbyMenuButtonType::Shop, _widgetButtonShop}};

    // The tutorial aggregator is optional. Only the upgrades, managers and shop buttons are bound,
    // each under its own string id.
    if (_hardTutorialAggregator) {
        _hardTutorialAggregator->Bind(this, _widgetButtonUpgrades->ButtonUiRect(), "WidgetButton_Lobby_Upgrades", false);
        _hardTutorialAggregator->Bind(this, _widgetButtonManagers->ButtonUiRect(), "WidgetButton_Lobby_Managers", false);
        _hardTutorialAggregator->Bind(this, _widgetButtonShop->ButtonUiRect(), "WidgetButton_Lobby_Shop", false);
    }

    // A rank change or a UI unlock recomputes the locks of the whole row, whichever tag was
    // unlocked. The resource, currency, card and craft events touch only the markers named in
    // their handlers; a currency change affects two of them, managers and craft.
    _subscribeAggregator->ListenGameEvent(_lobbyDialogsController->OnLobbyDialogChanged, this,
                                          &DialogLobbyOverlayFooter::HandlePanelButtonsStateChanged);
    _subscribeAggregator->ListenGameEvent(_unlockUiManager->OnUIUnlocked, [this](LockedUiTags) { RefreshButtonsInteractableState(); });
    _subscribeAggregator->ListenGameEvent(_ranksLogicManager->OnRankChanged, this, &DialogLobbyOverlayFooter::RefreshButtonsInteractableState);
    _subscribeAggregator->ListenGameEvent(_productionResourcesLogicManager->OnResourceChanged,
                                          [this](std::string, double) { UpdateUpgradesMarker(); });
    _subscribeAggregator->ListenGameEvent(_currencyLogicManager->OnCurrencyChanged, [this](std::string, double) {
        UpdateManagersMarker();
        UpdateCraftMarker();
    });
    _subscribeAggregator->ListenGameEvent(_managersLogicManager->OnManagerCardsChanged, [this](std::string) { UpdateManagersMarker(); });
    _subscribeAggregator->ListenGameEvent(_craftLogicManager->OnMarkerStatusTriggered, this, &DialogLobbyOverlayFooter::UpdateCraftMarker);

    // The events report only later changes, so locks and markers are read once here. Locks go
    // first, though the markers do not depend on that: they ask CheckUnlocked, not the buttons.
    RefreshButtonsInteractableState();
    UpdateAllMarkers();
    // None of the subscriptions above updates the shop marker, so it is polled.
    _processAggregator->RegisterCoroutine(UpdateShopMarkerEveryFrame(), 0);
}

Core::Client::Routine DialogLobbyOverlayFooter::UpdateShopMarkerEveryFrame() {
    // Never finishes by itself; each co_yield hands control back until the routine is resumed.
    while (true) {
        UpdateShopMarker();
        co_yield nullptr;
    }
}

// Craft, upgrades and managers need both their UI tag and their rank; the shop needs the rank
// alone. The limit is inclusive: with a CraftUnlockRank of 5, rank 4 is locked even if the tag is
// unlocked, and rank 5 opens it once the tag is too. None gives false.
bool DialogLobbyOverlayFooter::CheckUnlocked(LobbyMenuButtonType buttonType) const {
    const auto& unlock = _gameContext->Defs->Common->LobbyFeaturesUnlock;
    const int rank = _ranksLogicManager->GetRank();
    switch (buttonType) {
    case LobbyMenuButtonType::Stock: return true;
    case LobbyMenuButtonType::Craft:
        return _unlockUiManager->CheckIsUiUnlocked(LockedUiTags::ButtonLobbyCraft) && rank >= unlock.CraftUnlockRank;
    case LobbyMenuButtonType::Upgrades:
        return _unlockUiManager->CheckIsUiUnlocked(LockedUiTags::ButtonLobbyUpgrades) && rank >= unlock.UpgradesUnlockRank;
    case LobbyMenuButtonType::Managers:
        return _unlockUiManager->CheckIsUiUnlocked(LockedUiTags::ButtonLobbyManagers) && rank >= unlock.ManagersUnlockRank;
    case LobbyMenuButtonType::Shop: return rank >= unlock.ShopUnlockRank;
    case LobbyMenuButtonType::None: break;
    }
    return false;
}

// Recomputes from scratch rather than from what changed, so it can be called at any time and as
// often as needed.
void DialogLobbyOverlayFooter::RefreshButtonsInteractableState() {
    for (auto& [type, button] : _widgetsButtonLobby) button->SetUnlocked(CheckUnlocked(type));
}

void DialogLobbyOverlayFooter::UpdateAllMarkers() {
    UpdateUpgradesMarker();
    UpdateManagersMarker();
    UpdateShopMarker();
    UpdateCraftMarker();
}

void DialogLobbyOverlayFooter::UpdateUpgradesMarker() {
    // A locked button keeps whatever marker it had.
    if (_widgetButtonUpgrades && CheckUnlocked(LobbyMenuButtonType::Upgrades))
        _widgetButtonUpgrades->SetMarker(_upgradesLogicManager->CheckAnyUpgradeCanBeUnlocked());
}

// Has no lock check, unlike the upgrades and shop markers: it follows the managers' state even
// while the button is locked.
void DialogLobbyOverlayFooter::UpdateManagersMarker() {
    if (_widgetButtonManagers) _widgetButtonManagers->SetMarker(_managersLogicManager->CheckAnyManagerCanBeUpgraded());
}

// Runs once per step of the polling routine. The lock test comes first, so the offers are not
// queried while the shop is closed, and the marker then stays as it was.
void DialogLobbyOverlayFooter::UpdateShopMarker() {
    if (_widgetButtonShop && CheckUnlocked(LobbyMenuButtonType::Shop)) _widgetButtonShop->SetMarker(_shopViewController->IsAnyOfferReady());
}

// The condition is an unlocked craft unit, not the button's own lock. Until there is one the
// marker is left untouched rather than cleared.
void DialogLobbyOverlayFooter::UpdateCraftMarker() {
    if (_widgetButtonCraft && _craftLogicManager->CheckAnyCraftUnitUnlocked())
        _widgetButtonCraft->SetMarker(_craftLogicManager->HaveAnyEmptySlotOrEnoughToUnlock());
}

// Reached only through unlocked buttons when it comes from a click, as HandleClick filters the
// locked ones. It does not highlight anything itself; that follows from the controller's change
// event.
void DialogLobbyOverlayFooter::HandlePanelButtonClick(LobbyMenuButtonType buttonType) {
    switch (buttonType) {
    case LobbyMenuButtonType::Stock: return _lobbyDialogsController->ProcessStockClickLobby();
    // The lobby button names a fixed unit to open with.
    case LobbyMenuButtonType::Craft: return _lobbyDialogsController->ProcessCraftClickLobby("CraftUnitMaterials");
    case LobbyMenuButtonType::Upgrades: return _lobbyDialogsController->ProcessUpgradesClickLobby();
    case LobbyMenuButtonType::Managers: return _lobbyDialogsController->ProcessManagersClickLobby();
    case LobbyMenuButtonType::Shop: return _lobbyDialogsController->ProcessShopClickLobby();
    case LobbyMenuButtonType::None: break;
    }
    // Reached by None and by values outside the enum, since each feature case returns. A new
    // button type needs a case here as well as in CheckUnlocked.
    throw platform::ArgumentOutOfRangeException("buttonType");
}

// At most one button ends up active. For Craft, the craft button gets true and the other four
// false; for None all five get false. Changes are animated.
void DialogLobbyOverlayFooter::HandlePanelButtonsStateChanged(LobbyMenuButtonType activeButton) {
    for (auto& [type, button] : _widgetsButtonLobby)
        button->SetState(activeButton != LobbyMenuButtonType::None && type == activeButton, false);
}

// Falls back to the footer's own position when there is no stock button.
glm::vec3 DialogLobbyOverlayFooter::GetResourcesWidgetPosition() const {
    return _widgetButtonStock ? _widgetButtonStock->transform().position() : transform().position();
}

// With the map empty, the lock and highlight loops have nothing left to visit. The buttons are not
// deleted here; the map only points to them.
void DialogLobbyOverlayFooter::CustomUninit() {
    _widgetsButtonLobby.clear();
    DialogBase::CustomUninit();
}

// ---- header ----

void DialogLobbyOverlayHeader::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& root = transform();
    _pivotQuests = root.Find("PivotQuests");
    _pivotVipOffer = root.Find("PivotVipOffer");
    _pivotOffers = root.Find("PivotOffers");
    _pivotIncomeX2 = root.Find("PivotIncomeX2");
    _widgetButtonSettings = ScreenParts::Find<SystemUi::WidgetButton>(root, "PivotSettings/ButtonSettings");
}

// Each slot is filled on its own, so a pivot missing from the template costs only that widget.
void DialogLobbyOverlayHeader::BuildView() {
    // The quests, VIP offer and offers widgets fill their pivots when they are built; the
    // settings button is the header's own.
    if (_pivotIncomeX2) CreateDoubleProductionButton(*_viewBuilder, this, _pivotIncomeX2);
    if (_widgetButtonSettings)
        _viewBuilder->AddInnerView(this, _widgetButtonSettings,
                                   SystemUi::ButtonConfig::CreateNoSpriteChange().SetActiveClick([this] { Ui::ShowSettings(*_viewBuilder); }));
    // Kept for the accessors, which return null when the pivot is missing.
    if (_pivotVipOffer) _widgetVipOfferButton = CreateVipOfferButton(*_viewBuilder, this, _pivotVipOffer);
    if (_pivotOffers) _widgetLobbyOffers = CreateOffersContainer(*_viewBuilder, this, _pivotOffers);
}

// ---- currencies header ----

void DialogCurrenciesHeader::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& root = transform();
    if (auto* container = root.Find("Currencies")) _goCurrenciesContainer = &container->gameObject();
    _widgetCurrencySoft = ScreenParts::Find<WidgetCurrency>(root, "Currencies/CurrencySoft");
    _widgetCurrencyHard = ScreenParts::Find<WidgetCurrency>(root, "Currencies/CurrencyHard");
    _widgetCurrencyManagerUpgrade = ScreenParts::Find<WidgetCurrency>(root, "Currencies/CurrencyManagerUpgrade");
    _pivotRank = root.Find("PivotRank");
    _pivotCleaningRobotsInUse = root.Find("PivotCleaningRobotsInUse");
    _widgetButtonStandardAddCurrency = ScreenParts::Find<SystemUi::WidgetButtonStandard>(root, "Currencies/ButtonAddCurrency");
}

void DialogCurrenciesHeader::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    DialogBase::InjectViewFields(scope);
    scope.ResolveAll(_lobbyDialogsController, _gameContext, _ranksLogicManager);
}

// The id given to each counter has to match the one CurrencyWidget maps to the same widget;
// otherwise position lookups would point at a counter showing another currency.
void DialogCurrenciesHeader::BuildView() {
    if (_widgetCurrencyHard) _viewBuilder->AddInnerView(this, _widgetCurrencyHard, std::string("Hard"));
    if (_widgetCurrencySoft) _viewBuilder->AddInnerView(this, _widgetCurrencySoft, std::string("Soft"));
    if (_widgetCurrencyManagerUpgrade) _viewBuilder->AddInnerView(this, _widgetCurrencyManagerUpgrade, std::string("ManagerUpgrade"));
    // The rank widget fills its pivot when it is built.
    if (_pivotCleaningRobotsInUse) CreateCleaningRobotsInUse(*_viewBuilder, this, _pivotCleaningRobotsInUse);
    if (_widgetButtonStandardAddCurrency)
        _viewBuilder->AddInnerView(this, _widgetButtonStandardAddCurrency, std::function<void()>([this] { HandleAddCurrencyClicked(); }));
    // Sets the first visibility; after that only rank changes can alter it, because the unlock
    // rank comes from the definitions.
    RefreshAddCurrencyButton();
    _subscribeAggregator->ListenGameEvent(_ranksLogicManager->OnRankChanged, this, &DialogCurrenciesHeader::RefreshAddCurrencyButton);
}

// Uses the same inclusive limit as the footer's shop button: with a ShopUnlockRank of 3 the button
// is hidden at rank 2 and shown at rank 3.
void DialogCurrenciesHeader::RefreshAddCurrencyButton() {
    if (!_widgetButtonStandardAddCurrency) return;
    const int shopRank = _gameContext->Defs->Common->LobbyFeaturesUnlock.ShopUnlockRank;
    _widgetButtonStandardAddCurrency->gameObject().SetActive(_ranksLogicManager->GetRank() >= shopRank);
}

// Acts on the shared parent, so the add button beneath it disappears too, whatever
// RefreshAddCurrencyButton last set. The rank and cleaning robot pivots lie outside this container
// and are unaffected.
void DialogCurrenciesHeader::SetCurrenciesActive(bool active) {
    if (_goCurrenciesContainer) _goCurrenciesContainer->SetActive(active);
}

// Ids are compared exactly, including case. Null means either an unknown id or a counter the
// template lacks, so callers have to check it.
WidgetCurrency* DialogCurrenciesHeader::CurrencyWidget(const std::string& currencyId) const {
    if (currencyId == "Soft") return _widgetCurrencySoft;
    if (currencyId == "Hard") return _widgetCurrencyHard;
    if (currencyId == "ManagerUpgrade") return _widgetCurrencyManagerUpgrade;
    return nullptr;
}

glm::vec3 DialogCurrenciesHeader::GetCurrencyWidgetPosition(const std::string& currencyId) const {
    const WidgetCurrency* widget = CurrencyWidget(currencyId);
    return widget ? widget->GetPositionForEffect() : glm::vec3(0.0f);
}

void DialogCurrenciesHeader::HandleAddCurrencyClicked() {
    DialogShop* shop = nullptr;
    // Only the success of the lookup matters; the shop pointer itself is not used. If a shop
    // dialog is already on this layer, the click does nothing instead of asking the controller for
    // the shop again.
    if (_viewBuilder->TryGetViewOfType<DialogShop>(std::string(Core::Client::Ui::UiLayers::DialogOverScreen2), shop)) return;
    _lobbyDialogsController->ProcessShopClickLobby();
}

} // namespace Ui
