/*
 * Draws a mining point's dialog from three stat rows, a list of resource incomes and a manager
 * slot. CustomCreate finds the parts by path, then BuildView wraps the window, adds the inner
 * views and calls SetData, which hands the point's id to the widgets. From there an upgrade click
 * goes to the point's logic, and the rows redraw when its event comes back. A manager change at
 * the shown point runs the dialog's SetData again. Later code tests the found pointers before
 * using them, so a layout may leave parts out.
 */
#include "Ui/CoreDialogs/DialogUpgradeMiningPoint.h"

#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Base/Exceptions.h"
#include "Definitions/Constants/Constants.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Graphic.h"
#include "Helpers/ColorHelper.h"
#include "Helpers/Format.h"
#include "SystemUi/WidgetParts.h"
#include "SystemUi/WidgetWindow.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Managers/ManagersViewBuilder.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Widgets/WidgetUpgradeButton.h"

namespace Ui {

using Definitions::Enums::MiningPointStat;
using Tools::ScientificNotation;

namespace {
// Gives null when the path leads nowhere, which the Show overloads below accept, so an absent part
// is simply not shown.
platform::GameObject* ObjectAt(const platform::Transform& root, const std::string& path) {
    platform::Transform* child = root.Find(path);
    return child ? &child->gameObject() : nullptr;
}
void Show(platform::GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
}
// A component is shown or hidden through its whole game object, so everything else on that object
// and below it follows.
void Show(platform::Component* c, bool visible) {
    if (c) c->gameObject().SetActive(visible);
}
void SetText(platform::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
// Keeps at most two decimals and drops trailing zeros, so 1.5 becomes "x1.5" and 2 becomes "x2".
std::string Multiplier(double m) { return Helpers::Format("x{0:0.##}", m); }

constexpr float WindowLowering = -110.0f;
// The order must match the order in which the dialog's CustomCreate fills _stats, because SetData
// pairs the two arrays by index. Swapping two entries in one of them would show one stat's data in
// another stat's row.
constexpr std::array<MiningPointStat, 3> Stats{MiningPointStat::ProductionSpeed, MiningPointStat::ShipSpeed, MiningPointStat::ShipCapacity};
} // namespace

// --- stat row ---

void WidgetMiningPointStat::CustomCreate() {
    const auto& t = transform();
    _imageStatIcon = ScreenParts::Find<platform::ui::Image>(t, "StatIcon");
    _imageBonusBgrEmpty = ObjectAt(t, "Bonus/BgrEmpty");
    _imageBonusBgrBooster = ObjectAt(t, "Bonus/BgrBooster");
    _imageBonusBgrManager = ScreenParts::Find<platform::ui::Image>(t, "Bonus/BgrManager");
    _labelManagerBonus = ScreenParts::Find<platform::ui::Text>(t, "Bonus/Label");
    _imageProgress = ScreenParts::Find<platform::ui::Image>(t, "Progress/Fill");
    _goProgressMaxLevelIcon = ObjectAt(t, "Progress/MaxIcon");
    _goProgressIcon = ObjectAt(t, "Progress/NextIcon");
    _imageUpgradeGradeIcon = ScreenParts::Find<platform::ui::Image>(t, "Progress/GradeIcon");
    _labelLevel = ScreenParts::Find<platform::ui::Text>(t, "Level");
    _labelStatName = ScreenParts::Find<platform::ui::Text>(t, "StatName");
    _labelStatValue = ScreenParts::Find<platform::ui::Text>(t, "StatValue");
    _widgetUpgradeButton = ScreenParts::Find<WidgetUpgradeButton>(t, "UpgradeButton");
}

// Only the upgrade button needs building. The callback captures this and reads the point and stat
// at click time, so one build serves every later SetData.
void WidgetMiningPointStat::BuildView() {
    if (!_widgetUpgradeButton) return;
    _viewBuilder->AddInnerView(this, _widgetUpgradeButton, [this] { HandleUpgradeClicked(); }, UpgradeButtonPurchaseMode::Multiple,
                               std::function<bool()>{}, std::string(Definitions::Constants::Currencies::Soft));
}

void WidgetMiningPointStat::SetData(const std::string& miningPointId, MiningPointStat stat) {
    // The value is checked before any state changes, because it is used further down as an index
    // into the three-element Targets array. A rejected value leaves the row as it was.
    if (static_cast<int>(stat) < 0 || static_cast<int>(stat) > 2) throw platform::ArgumentOutOfRangeException("miningPointStat");
    // SetData runs again when the dialog reloads its point, so the earlier listeners are dropped
    // first. Without this they would pile up, and a previous point could still redraw this row. A
    // subscription made on this aggregator outside SetData would be lost here too.
    _subscribeAggregator->ClearSubscriptions();
    _miningPointId = miningPointId;
    _miningPointStat = stat;
    _miningPointLogic = _miningPoints->GetMiningPoint(miningPointId);
    const auto& defs = *_gameContext->Defs;
    if (_imageStatIcon) _imageStatIcon->SetSpriteName(defs.MiningPoints->MiningPointStatsSettings.Get(stat).StatIcon);
    SetText(_labelStatName, Localization->GetLabel(LabelsHelper::GetMiningPointStatNameKey(stat)));
    if (_miningPointLogic) _subscribeAggregator->ListenGameEvent(_miningPointLogic->OnStatUpgraded, this, &WidgetMiningPointStat::RefreshView);
    // Unlike OnStatUpgraded, the manager events come from the shared manager logic and are not
    // tied to this point.
    _subscribeAggregator->ListenGameEvent(_managers->OnManagerSetToPoint, this, &WidgetMiningPointStat::HandleManagerSet);
    _subscribeAggregator->ListenGameEvent(_managers->OnManagerReset, this, &WidgetMiningPointStat::HandleManagerChanged);
    _subscribeAggregator->ListenGameEvent(_managers->OnManagerUpgraded, this, &WidgetMiningPointStat::HandleManagerChanged);
    if (_doubleProduction)
        _subscribeAggregator->ListenGameEvent(_doubleProduction->OnDoubleProductionStateChanged, this, &WidgetMiningPointStat::RefreshView);
    if (_widgetUpgradeButton) {
        // The entries follow the numeric values of the enum: 0 for production speed, 1 for ship
        // speed and 2 for ship capacity. The bound target therefore changes with the stat the row
        // is given.
        static constexpr std::array<const char*, 3> Targets{MiningPointTargets::UpgradeProductionSpeed, MiningPointTargets::UpgradeShipSpeed,
                                                            MiningPointTargets::UpgradeShipCapacity};
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetUpgradeButton->transform()),
                                      Targets[static_cast<size_t>(stat)], true);
    }
    // Two calls are needed, since RefreshView covers the level, value, price and progress but
    // leaves the bonus badge alone.
    RefreshView();
    RefreshManagerBonus();
}

void WidgetMiningPointStat::RefreshView() {
    // The lookup in SetData may have given no point, and an event may arrive with none set. In
    // both cases the row keeps what it last showed.
    if (!_miningPointLogic) return;
    const int level = _miningPointLogic->GetStatLevel(_miningPointStat);
    SetText(_labelLevel, std::to_string(level));
    SetText(_labelStatValue, LabelsHelper::GetMiningPointStatValue(*Localization, *_miningPointLogic, _miningPointStat));
    if (_widgetUpgradeButton) _widgetUpgradeButton->SetPrice(_miningPointLogic->GetStatUpgradePrice(_miningPointStat));
    // maxReached is filled in by the call below along with the progress, so it must not be read
    // before that call. It then picks exactly one of the two progress icons.
    bool maxReached = false;
    const float progress = _miningPointLogic->GetStatUpgradeProgress01(_miningPointStat, maxReached);
    if (_imageProgress) _imageProgress->SetFillAmount(progress);
    Show(_goProgressMaxLevelIcon, maxReached);
    Show(_goProgressIcon, !maxReached);
    if (_imageUpgradeGradeIcon) {
        // Grade icons are used for ship speed alone and vanish at the maximum, where no next grade
        // is left to announce.
        const bool shown = _miningPointStat == MiningPointStat::ShipSpeed && !maxReached;
        Show(_imageUpgradeGradeIcon, shown);
        if (shown) {
            const auto& grades = _gameContext->Defs->MiningPoints->MiningPointShipSpeedGradesLevels;
            // The icon shown is that of the grade after the current one: at grade index 1 it comes
            // from grades[2]. With three grades and a current index of 2, next is 3, the size
            // check fails and the sprite stays as it was.
            const size_t next = static_cast<size_t>(_miningPointLogic->GetGradeIndexByLevel(_miningPointStat, level) + 1);
            if (next < grades.size()) _imageUpgradeGradeIcon->SetSpriteName(grades[next].Icon);
        }
    }
}

void WidgetMiningPointStat::RefreshManagerBonus() {
    if (!_miningPointLogic) return;
    const double m = _miningPointLogic->GetStatBonusMultiplier(_miningPointStat);
    // A multiplier of 1 or less counts as no bonus: the label is hidden and only the empty
    // background remains. In the other case one of the manager and booster backgrounds is shown,
    // so the three exclude each other.
    if (m <= 1.0) {
        Show(_labelManagerBonus, false);
        Show(_imageBonusBgrBooster, false);
        Show(_imageBonusBgrManager, false);
        Show(_imageBonusBgrEmpty, true);
        return;
    }
    Show(_imageBonusBgrEmpty, false);
    Show(_labelManagerBonus, true);
    SetText(_labelManagerBonus, Multiplier(m));
    const std::string manager = _managers->GetManagerEmployedAt(_miningPointId);
    // The label shows the stat's bonus multiplier, while this test only decides the background. A
    // manager whose own multiplier for the stat is 2 gives the manager background even if the
    // label reads x4. With a manager at 1 and a label of x2, the booster background is used.
    const bool byManager = !manager.empty() && _managers->GetManagerMultiplier(manager, _miningPointStat) > 1.0;
    Show(_imageBonusBgrManager, byManager);
    Show(_imageBonusBgrBooster, !byManager);
    // The sprite depends on the manager's tier, so it is set again on each refresh in case another
    // manager has taken the place.
    if (byManager && _imageBonusBgrManager) {
        const auto& defs = *_gameContext->Defs;
        _imageBonusBgrManager->SetSpriteName(defs.Managers->TierUISettings.Get(defs.GetManager(manager).Tier).MiningPointBonusSpriteBgr);
    }
}

void WidgetMiningPointStat::HandleUpgradeClicked() {
    // The result of the attempt is not used. The row is redrawn by the OnStatUpgraded listener set
    // up in SetData, not from here.
    if (_miningPointLogic) _miningPointLogic->TryUpgrade(_miningPointStat);
}

// --- income rows ---

void WidgetMiningPointResourceIncome::CustomCreate() {
    // The icon and labels lie under "Active", so switching that one object hides them all when the
    // row is empty.
    const auto& t = transform();
    _goActive = ObjectAt(t, "Active");
    _goEmpty = ObjectAt(t, "Empty");
    _imageResourceIcon = ScreenParts::Find<platform::ui::Image>(t, "Active/Icon");
    _labelResourceName = ScreenParts::Find<platform::ui::Text>(t, "Active/Name");
    _labelAccumulatedValue = ScreenParts::Find<platform::ui::Text>(t, "Active/Accumulated");
    _labelResourceProductionPerSecond = ScreenParts::Find<platform::ui::Text>(t, "Active/PerSecond");
    _labelPercentage = ScreenParts::Find<platform::ui::Text>(t, "Active/Percentage");
}

// Adds listeners without removing earlier ones, so the container calls Clear on its rows before it
// hands out new data.
void WidgetMiningPointResourceIncome::SetData(const std::string& miningPointId, const std::string& resourceId) {
    Show(_goActive, true);
    Show(_goEmpty, false);
    _resourceId = resourceId;
    _pointLogic = _miningPoints->GetMiningPoint(miningPointId);
    if (_imageResourceIcon) _imageResourceIcon->SetSpriteName(UiHelper::GetIconSpriteNameForResource(*_gameContext->Defs, resourceId));
    SetText(_labelResourceName, Localization->GetLabel(LabelsHelper::GetProductionResourceNameKey(resourceId)));
    // The weight is shown as a percentage and falls back to 0 when the point was not found.
    SetText(_labelPercentage, Helpers::Format("{0}%", _pointLogic ? _pointLogic->GetProductionResourceWeight(resourceId) : 0));
    if (_pointLogic) {
        _subscribeAggregator->ListenGameEvent(_pointLogic->OnStatUpgraded, this, &WidgetMiningPointResourceIncome::RefreshView);
        _subscribeAggregator->ListenGameEvent(_pointLogic->OnAccumulatedResourcesChanged, this, &WidgetMiningPointResourceIncome::RefreshView);
    }
    RefreshView();
}

void WidgetMiningPointResourceIncome::SetEmpty() {
    // Dropping the pointer makes RefreshView return at once, so an event that still arrives cannot
    // write the old point's figures into an empty row.
    _pointLogic = nullptr;
    Show(_goActive, false);
    Show(_goEmpty, true);
}

void WidgetMiningPointResourceIncome::RefreshView() {
    if (!_pointLogic) return;
    SetText(_labelAccumulatedValue, ScientificNotation::ShowResourcePossession(_pointLogic->GetAccumulatedResourceAmount(_resourceId)));
    SetText(_labelResourceProductionPerSecond,
            Localization->GetLabelFormat("PerSecondFormat", ScientificNotation::ShowPossession(_pointLogic->GetResourceIncomePerSecond(_resourceId))));
}

void WidgetResourcesIncome::CustomCreate() {
    // The list is emptied first so that a second call does not add the same rows twice. Only
    // direct children are examined, and their order in the layout becomes the order of the rows.
    _widgetMiningPoints.clear();
    for (platform::Transform* child : transform().children())
        if (auto* row = child->gameObject().GetComponent<WidgetMiningPointResourceIncome>()) _widgetMiningPoints.push_back(row);
}

void WidgetResourcesIncome::BuildView() {
    for (auto* row : _widgetMiningPoints) _viewBuilder->AddInnerView(this, row);
}

// Resources fill the rows from the top and the rest become empty. With four rows and two
// resources, rows 0 and 1 get data and rows 2 and 3 call SetEmpty. The layout fixes the number of
// rows, so resources beyond it get none.
void WidgetResourcesIncome::SetData(const std::string& miningPointId, const std::vector<std::string>& resources) {
    Clear();
    for (size_t i = 0; i < _widgetMiningPoints.size(); ++i) {
        if (i < resources.size())
            _widgetMiningPoints[i]->SetData(miningPointId, resources[i]);
        else
            _widgetMiningPoints[i]->SetEmpty();
    }
}

void WidgetResourcesIncome::Clear() {
    for (auto* row : _widgetMiningPoints) row->Clear();
}

// --- manager slot ---

void WidgetManagerInMiningPoint::CustomCreate() {
    const auto& t = transform();
    _inputReceiverMain = gameObject().GetComponent<InputReceiver>();
    _inputReceiverManagerPortrait = ScreenParts::Find<InputReceiver>(t, "Active/Portrait");
    _goEmpty = ObjectAt(t, "Empty");
    _goActive = ObjectAt(t, "Active");
    _labelMultiplier = ScreenParts::Find<platform::ui::Text>(t, "Active/Multiplier");
    _imageManagerPortrait = ScreenParts::Find<platform::ui::Image>(t, "Active/Portrait");
    _imageBgrPrimary = ScreenParts::Find<platform::ui::Image>(t, "BgrPrimary");
    _imageBgrSecondary = ScreenParts::Find<platform::ui::Image>(t, "BgrPrimary/BgrSecondary");
    // This order has to match the boosts array in SetData, which switches the icons by index.
    _imageIconStats = {ScreenParts::Find<platform::ui::Image>(t, "Active/Stats/ProductionSpeed"),
                       ScreenParts::Find<platform::ui::Image>(t, "Active/Stats/ShipSpeed"),
                       ScreenParts::Find<platform::ui::Image>(t, "Active/Stats/ShipCapacity")};
    // The colours are saved before SetData can tint the backgrounds with a tier's colours.
    // SetEmpty needs them to restore the look of a slot without a manager.
    if (_imageBgrPrimary) _defaultBgrColorPrimary = _imageBgrPrimary->color();
    if (_imageBgrSecondary) _defaultBgrColorSecondary = _imageBgrSecondary->color();
}

void WidgetManagerInMiningPoint::BuildView() {
    // The slot and the portrait may each have their own receiver, and a click on either one does
    // the same thing.
    for (InputReceiver* receiver : {_inputReceiverMain, _inputReceiverManagerPortrait})
        if (receiver) _subscribeAggregator->ListenGameEvent(receiver->OnPointerClickEvent(), [this](platform::ui::PointerEventData&) { HandleClick(); });
    if (_inputReceiverMain)
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(transform()), MiningPointTargets::Manager, true);
}

// Needs the id of an existing manager, as the definition is looked up without a check. The dialog
// calls SetEmpty when the id is empty.
void WidgetManagerInMiningPoint::SetData(const std::string& managerId) {
    Show(_goActive, true);
    Show(_inputReceiverManagerPortrait, true);
    Show(_goEmpty, false);
    const auto& defs = *_gameContext->Defs;
    const auto& manager = defs.GetManager(managerId);
    if (_imageManagerPortrait) _imageManagerPortrait->SetSpriteName(manager.Icon);
    const auto& tier = defs.Managers->TierUISettings.Get(manager.Tier);
    if (_imageBgrPrimary) _imageBgrPrimary->SetColor(Helpers::ColorHelper::ToColor(tier.Secondary.ColorHex));
    if (_imageBgrSecondary) _imageBgrSecondary->SetColor(Helpers::ColorHelper::ToColor(tier.Primary.ColorHex));
    const std::array<bool, 3> boosts{manager.ManagerUpgrades.ProductionSpeed, manager.ManagerUpgrades.ShipSpeed,
                                     manager.ManagerUpgrades.ShipCapacity};
    const glm::vec4 statColor = Helpers::ColorHelper::ToColor(tier.ColorMiningPointStat.ColorHex);
    for (size_t i = 0; i < _imageIconStats.size(); ++i) {
        if (!_imageIconStats[i]) continue;
        // Icons are both shown and hidden here, so those left on by the previous manager go off
        // when the new one does not boost that stat.
        Show(_imageIconStats[i], boosts[i]);
        _imageIconStats[i]->SetColor(statColor);
    }
    SetText(_labelMultiplier, Multiplier(_managers->GetManagerMultiplierAnyStat(managerId)));
}

// Undoes what SetData switched on, including the portrait's receiver, which SetData turns on again
// by itself.
void WidgetManagerInMiningPoint::SetEmpty() {
    Show(_goActive, false);
    Show(_inputReceiverManagerPortrait, false);
    Show(_goEmpty, true);
    if (_imageBgrPrimary) _imageBgrPrimary->SetColor(_defaultBgrColorPrimary);
    if (_imageBgrSecondary) _imageBgrSecondary->SetColor(_defaultBgrColorSecondary);
}

void WidgetManagerInMiningPoint::HandleClick() {
    // The chooser of this point's manager, over the point's dialog.
    if (_viewBuilder) ShowManagerSet(*_viewBuilder, _miningPointId);
}

// --- the dialog ---

void DialogUpgradeMiningPoint::CustomCreate() {
    DialogLobbyBase::CustomCreate();
    const auto& t = transform();
    if (auto* content = t.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    _stats = {ScreenParts::Find<WidgetMiningPointStat>(t, "Content/Stats/ProductionSpeed"),
              ScreenParts::Find<WidgetMiningPointStat>(t, "Content/Stats/ShipSpeed"),
              ScreenParts::Find<WidgetMiningPointStat>(t, "Content/Stats/ShipCapacity")};
    _widgetResourcesIncome = ScreenParts::Find<WidgetResourcesIncome>(t, "Content/ResourcesIncome");
    _widgetManager = ScreenParts::Find<WidgetManagerInMiningPoint>(t, "Content/Manager");
    _goManagerLevel = ObjectAt(t, "Content/Manager/LevelBadge");
    _labelManagerLevel = ScreenParts::Find<platform::ui::Text>(t, "Content/Manager/LevelBadge/Label");
    _buttonShowPrev = ScreenParts::Find<platform::ui::RectTransform>(t, "Content/ButtonPrev");
    _buttonShowNext = ScreenParts::Find<platform::ui::RectTransform>(t, "Content/ButtonNext");
}

void DialogUpgradeMiningPoint::BuildView(const std::string& miningPointId, ArrowClicked onArrowClicked) {
    _miningPointId = miningPointId;
    _onArrowClicked = std::move(onArrowClicked);
    // Low on the screen, above the footer, so the point the camera scrolls to stays in view.
    WrapWindow(GetCloseableConfig()
                   .SetText(Localization->GetLabel(LabelsHelper::GetMiningPointNameKey(miningPointId)))
                   .SetLocalPos(glm::vec3(0.0f, WindowLowering, 0.0f)));
    if (_widgetResourcesIncome) _viewBuilder->AddInnerView(this, _widgetResourcesIncome);
    for (auto* row : _stats)
        if (row) _viewBuilder->AddInnerView(this, row);
    if (_widgetManager) _viewBuilder->AddInnerView(this, _widgetManager);
    // The widgets are added as inner views before this call, because SetData writes straight into
    // them.
    SetData(miningPointId);
    const auto arrow = [this](platform::ui::RectTransform* button, bool next) {
        auto* receiver = button ? button->gameObject().GetComponent<InputReceiver>() : nullptr;
        if (!receiver) return;
        _subscribeAggregator->ListenGameEvent(receiver->OnPointerClickEvent(), [this, next](platform::ui::PointerEventData&) {
            // The step starts from the point shown at the moment of the click, not the one
            // BuildView was given, so the arrows stay right after SetData has changed the point.
            // The dialog does not switch by itself: it only passes the target id to the callback.
            const std::string target = next ? _miningPoints->GetNextMiningPointId(_miningPointId) : _miningPoints->GetPreviousMiningPointId(_miningPointId);
            if (_onArrowClicked) _onArrowClicked(target);
        });
    };
    arrow(_buttonShowPrev, false);
    arrow(_buttonShowNext, true);
    // These listeners are added here and not in SetData, which runs on each of these events and
    // would otherwise add another pair every time.
    _subscribeAggregator->ListenGameEvent(_managers->OnManagerSetToPoint, this, &DialogUpgradeMiningPoint::HandleManagerSet);
    _subscribeAggregator->ListenGameEvent(_managers->OnManagerReset, this, &DialogUpgradeMiningPoint::HandleManagerReset);
    if (_widgetResourcesIncome)
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetResourcesIncome->transform()),
                                      MiningPointTargets::ResourcesIncome, true);
}

// Reloads everything for a point without rebuilding the window. The employed manager is read
// afresh, so the badge, the slot and the stat rows all start from the same current state.
void DialogUpgradeMiningPoint::SetData(const std::string& miningPointId) {
    _miningPointId = miningPointId;
    _managerId = _managers->GetManagerEmployedAt(miningPointId);
    Show(_goManagerLevel, !_managerId.empty());
    if (_widgetManager) {
        // The id is set even when there is no manager, since clicking an empty slot must also open
        // the chooser for this point.
        _widgetManager->SetMiningPointId(miningPointId);
        if (_managerId.empty()) {
            _widgetManager->SetEmpty();
        } else {
            SetText(_labelManagerLevel, std::to_string(_managers->GetManagerLevel(_managerId)));
            _widgetManager->SetData(_managerId);
        }
    }
    for (size_t i = 0; i < _stats.size(); ++i)
        if (_stats[i]) _stats[i]->SetData(miningPointId, Stats[i]);
    SetTitle(Localization->GetLabel(LabelsHelper::GetMiningPointNameKey(miningPointId)));
    if (_widgetResourcesIncome) {
        std::vector<std::string> resources;
        // The ids are copied in the order of the point's definition, which decides the order of
        // the income rows.
        for (const auto& r : _gameContext->Defs->GetMiningPoint(miningPointId).ProductionResources) resources.push_back(r.ResourceId);
        _widgetResourcesIncome->SetData(miningPointId, resources);
    }
}

void DialogUpgradeMiningPoint::SetTitle(const std::string& title) {
    // The window's title is the one part text under its header.
    platform::ui::RectTransform* header = Window() ? Window()->ContainerHeader() : nullptr;
    if (!header) return;
    for (platform::Transform* child : header->transform().children())
        if (auto* part = child->gameObject().GetComponent<SystemUi::WidgetPartText>(); part && part->RichText()) part->RichText()->SetText(title);
}

void DialogUpgradeMiningPoint::HandleManagerSet(std::string managerId, std::string miningPointId) {
    // The event is sent for any point, so assignments made elsewhere are ignored.
    if (miningPointId != _miningPointId) return;
    _managerId = managerId;
    SetData(_miningPointId);
}

void DialogUpgradeMiningPoint::HandleManagerReset(std::string managerId) {
    // A reset names only the manager and not the point. The id remembered from the last SetData is
    // what tells whether it concerns this dialog, so it must be compared before SetData replaces
    // it.
    if (managerId == _managerId) SetData(_miningPointId);
}

WidgetUpgradeButton* DialogUpgradeMiningPoint::WidgetButtonUpgradeProductionSpeed() const {
    // Gives null when the layout has no such row, so callers have to check the result.
    auto* row = StatRow(MiningPointStat::ProductionSpeed);
    return row ? row->UpgradeButton() : nullptr;
}

void DialogUpgradeMiningPoint::CustomUninit() {
    // The dialog's own parts are released before the base class is torn down. Clearing the
    // callback also frees whatever it captured, so a closed dialog does not keep it alive.
    if (_widgetResourcesIncome) _widgetResourcesIncome->Clear();
    _onArrowClicked = nullptr;
    DialogLobbyBase::CustomUninit();
}

} // namespace Ui
