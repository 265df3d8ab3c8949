/*
 * Builds and updates two booster views, a row with buttons and a countdown and a simpler time-skip
 * card. CustomCreate finds the child views, then BuildView stores the booster id, fills the parts
 * that stay fixed, subscribes to the logic manager's events and ends with RefreshView. From then
 * on events drive RefreshView, which reads the held count and running state from the logic manager
 * each time. A tap only asks that manager to act, and the views keep no booster state beyond the
 * id.
 */
#include "Ui/Boosters/WidgetBooster.h"

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Graphic.h"
#include "Helpers/ColorHelper.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"

namespace Ui {

using SystemUi::ButtonConfig;
using SystemUi::ButtonContentPlacement;
namespace Bonus = Definitions::Boosters::BoosterBonusDef;

namespace {
// A null view is skipped, so callers can pass optional parts without checking them first.
void Show(platform::Component* view, bool visible) {
    if (view) view->gameObject().SetActive(visible);
}
// There is no fallback for an unknown id: it has to exist in the definitions. The result refers
// into them and is not a copy.
const Definitions::Boosters::BoosterDef& BoosterDefOf(const AppSystems::GameContext& context, const std::string& id) {
    return context.Defs->Boosters->Boosters.at(id);
}
} // namespace

// Zero and negative counts both take the price branch, while a count of 3 gives "(3)". No click is
// set here, so each caller adds its own with SetActiveClick.
ButtonConfig BoosterButtonConfig(const Definitions::Boosters::BoosterDef& def, int held) {
    ButtonConfig config = ButtonConfig::CreateGreen();
    if (held <= 0) return config.SetPrice({def.Price.CurrencyId, def.Price.Amount}, true, ButtonContentPlacement::Lower).SetMarker(false);
    return config.SetText("(" + std::to_string(held) + ")", ButtonContentPlacement::Lower, platform::ui::FontStyles::UpperCase).SetMarker(true);
}

// The paths are relative to this widget and must match the prefab's hierarchy. The icon and labels
// are checked for null before use; the buttons and timer are needed by BuildView and RefreshView.
void WidgetBooster::CustomCreate() {
    const auto& t = transform();
    _widgetTimer = ScreenParts::Find<SystemUi::WidgetTimer>(t, "PivotButtons/Timer");
    _widgetButtonActivate = ScreenParts::Find<SystemUi::WidgetButton>(t, "PivotButtons/ButtonActivate");
    _widgetAdsButtons = ScreenParts::Find<WidgetAdsButtonsView>(t, "PivotButtons/AdsButtons");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(t, "Icon");
    _labelName = ScreenParts::Find<platform::ui::Text>(t, "LabelName");
    _labelDescription = ScreenParts::Find<platform::ui::Text>(t, "LabelDescription");
}

// An empty id turns RefreshView into a no-op, so a refresh after teardown draws nothing until
// BuildView sets an id again.
void WidgetBooster::CustomUninit() {
    _boosterId.clear();
    WidgetGameBase::CustomUninit();
}

void WidgetBooster::BuildView(const std::string& boosterId) {
    _boosterId = boosterId;
    const auto& def = BoosterDefOf(*_gameContext, boosterId);
    // This config carries only the click. The RefreshView at the end adds the count or price when
    // the booster is not running.
    _viewBuilder->AddInnerView(this, _widgetButtonActivate, ButtonConfig::CreateGreen().SetActiveClick([this] { HandleActivateClick(false); }));
    const std::string free = Localization->GetLabel("AdsButton_Free");
    // The click callback reaches HandleActivateClick(true), which activates nothing itself,
    // because the payment set below has already asked the logic to do so.
    _viewBuilder->AddInnerView(this, _widgetAdsButtons, Game::BoostersLogicManager::Placement, free, free, [this] { HandleActivateClick(true); },
                               std::function<void()>{}, true);
    // The logic shows the ad itself and activates from its reward: the tap pays through it.
    _widgetAdsButtons->SetPayment([this](std::function<void(bool)> done) { done(ActivateForAd()); });
    _viewBuilder->AddInnerView(this, _widgetTimer, SystemUi::WidgetTimerConfig::CreateDefault());
    if (_imageIcon) _imageIcon->SetSpriteName(def.Icon);
    if (_labelName) _labelName->SetText(Localization->GetLabel(LabelsHelper::GetBoosterNameKey(boosterId)));
    if (_labelDescription) {
        const std::string key = LabelsHelper::GetBoosterDescriptionKey(boosterId);
        // Only a soft bonus has an amount to put into its description. It is computed here once;
        // RefreshView leaves the text as built.
        const auto* soft = dynamic_cast<const Bonus::SoftBoosterBonusDef*>(def.Bonus.get());
        _labelDescription->SetText(soft ? Localization->GetLabelFormat(key, Tools::ScientificNotation::ShowPossession(
                                                                                _boostersLogicManager->GetSoftBoosterReward(*soft)))
                                        : Localization->GetLabel(key));
    }
    // The handler ignores the id that comes with the event, so a change to another booster redraws
    // this row as well.
    _subscribeAggregator->ListenGameEvent(_boostersLogicManager->OnBoosterUsed, this, &WidgetBooster::HandleBoosterEvent);
    _subscribeAggregator->ListenGameEvent(_boostersLogicManager->OnBoosterExpired, this, &WidgetBooster::HandleBoosterEvent);
    _subscribeAggregator->ListenGameEvent(_boostersLogicManager->OnBoosterAdded, this, &WidgetBooster::HandleBoosterEvent);
    // Only this booster's row offers its activate button as a tutorial target.
    if (boosterId == "MiningPointStats")
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetButtonActivate->transform()), TutorialTargetMiningPointStats, true);
    RefreshView();
}

void WidgetBooster::RefreshView() {
    if (_boosterId.empty()) return;
    const auto& def = BoosterDefOf(*_gameContext, _boosterId);
    // While the booster runs the timer replaces both buttons, so the row offers no second
    // activation until it ends.
    if (_boostersLogicManager->CheckIsBoosterActive(_boosterId)) {
        Show(_widgetButtonActivate, false);
        Show(_widgetAdsButtons, false);
        Show(_widgetTimer, true);
        // The time left is in seconds, so 12.5 becomes 12500 milliseconds. Adding it to the time
        // manager's scaled clock gives the end point the timer needs.
        const auto end = _gameContext->TimeManager->ScaledDateTime() +
                         std::chrono::milliseconds(static_cast<std::int64_t>(_boostersLogicManager->GetBoosterTimeLeft(_boosterId) * 1000.0f));
        _widgetTimer->SetTimer(SystemUi::WidgetTimerConfig::Create(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(end), Tools::TimeFormatMode::Text_Auto, {}, true));
        return;
    }
    // The countdown is stopped before it is hidden, so it does not go on for a booster that is no
    // longer active.
    _widgetTimer->StopTimer();
    Show(_widgetTimer, false);
    Show(_widgetButtonActivate, true);
    Show(_widgetAdsButtons, def.CanActivateForAds);
    // The count is read again on every refresh, and the click must be supplied again because
    // BoosterButtonConfig leaves it out.
    _widgetButtonActivate->SetConfig(
        BoosterButtonConfig(def, _boostersLogicManager->GetBoostersCount(_boosterId)).SetActiveClick([this] { HandleActivateClick(false); }));
}

void WidgetBooster::HandleActivateClick(bool forAds) {
    const auto& def = BoosterDefOf(*_gameContext, _boosterId);
    // The type of the bonus decides this branch, not the booster's id, and it comes before the ad
    // check so that both buttons give the same message.
    if (dynamic_cast<const Bonus::MiningPointStatsBoosterBonusDef*>(def.Bonus.get())) {
        // Activated on a mining point the player picks over the world; until that picker is
        // in the game, the tap says so and charges nothing.
        if (_lobbyDialogsController) _lobbyDialogsController->CloseAllDialogs();
        SystemUi::ShowFunctionalityNotReady(*_viewBuilder);
        return;
    }
    if (forAds) return; // the ad's payment activated it already
    _boostersLogicManager->ActivateBooster(_boosterId);
}

// The result goes straight to the ad button's payment. A mining point bonus shows its message and
// answers false, so no ad is requested for it.
bool WidgetBooster::ActivateForAd() {
    const auto& def = BoosterDefOf(*_gameContext, _boosterId);
    if (dynamic_cast<const Bonus::MiningPointStatsBoosterBonusDef*>(def.Bonus.get())) {
        HandleActivateClick(true);
        return false;
    }
    return _boostersLogicManager->ActivateBoosterForAd(_boosterId);
}

void WidgetTimeSkipBooster::CustomCreate() {
    const auto& t = transform();
    _widgetButtonActivate = ScreenParts::Find<SystemUi::WidgetButton>(t, "PivotButton/ButtonActivate");
    _imageBgr = ScreenParts::Find<platform::ui::Image>(t, "Background");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(t, "Icon");
    _labelTime = ScreenParts::Find<platform::ui::Text>(t, "LabelTime");
    _labelText = ScreenParts::Find<platform::ui::Text>(t, "LabelText");
}

const Definitions::Boosters::BoosterDef& WidgetTimeSkipBooster::Def() const { return BoosterDefOf(*_gameContext, _boosterId); }

// Minutes are cut to whole numbers and hours are rounded down: 90 gives the singular key with 1,
// 150 the plural key with 2, and 30 the plural key with 0.
std::pair<const char*, int> WidgetTimeSkipBooster::HoursLabel(float timeMinutes) {
    const int minutes = static_cast<int>(timeMinutes);
    return {minutes >= 60 && minutes <= 119 ? "TimeSkip_Hour_Format" : "TimeSkip_Hours_Format", minutes / 60};
}

void WidgetTimeSkipBooster::BuildView(const std::string& boosterId) {
    _boosterId = boosterId;
    const auto& def = Def();
    _viewBuilder->AddInnerView(this, _widgetButtonActivate, ButtonConfig::CreateGreen().SetActiveClick([this] { HandleActivateClick(false); }));
    if (_imageIcon) _imageIcon->SetSpriteName(def.Icon);
    if (_imageBgr) _imageBgr->SetColor(Helpers::ColorHelper::ToColor(def.ColorRewardBgr.ColorHex));
    // The time label is filled only for a time-skip bonus; with another bonus type it keeps its
    // present text.
    if (const auto* skip = dynamic_cast<const Bonus::TimeSkipBoosterBonusDef*>(def.Bonus.get()); skip && _labelTime) {
        const auto [key, hours] = HoursLabel(skip->TimeMinutes);
        _labelTime->SetText(Localization->GetLabelFormat(key, hours));
    }
    if (_labelText) _labelText->SetText(Localization->GetLabel(LabelsHelper::GetBoosterNameKey(boosterId)));
    _subscribeAggregator->ListenGameEvent(_boostersLogicManager->OnBoosterUsed, this, &WidgetTimeSkipBooster::HandleBoosterEvent);
    _subscribeAggregator->ListenGameEvent(_boostersLogicManager->OnBoosterExpired, this, &WidgetTimeSkipBooster::HandleBoosterEvent);
    _subscribeAggregator->ListenGameEvent(_boostersLogicManager->OnBoosterAdded, this, &WidgetTimeSkipBooster::HandleBoosterEvent);
    RefreshView();
}

// Unlike the row, the card has no running state to show, so the button stays visible and only its
// count or price changes.
void WidgetTimeSkipBooster::RefreshView() {
    Show(_widgetButtonActivate, true);
    _widgetButtonActivate->SetConfig(
        BoosterButtonConfig(Def(), _boostersLogicManager->GetBoostersCount(_boosterId)).SetActiveClick([this] { HandleActivateClick(false); }));
}

void WidgetTimeSkipBooster::HandleActivateClick(bool forAds) {
    if (forAds) _boostersLogicManager->ActivateBoosterForAd(_boosterId);
    else _boostersLogicManager->ActivateBooster(_boosterId);
}

} // namespace Ui
