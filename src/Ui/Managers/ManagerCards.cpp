/*
 * Draws managers as cards, with their level, tier colours, bonus icons, upgrade progress and place
 * of work, and lists their bonuses as rows. Each widget finds its parts in CustomCreate, takes an
 * id in SetData or BuildView, and reads the current values from the managers' logic in
 * RefreshView. The full card is built from smaller widgets and passes data, greying and clicks
 * down to them. Parts missing from a template are skipped. Set a card's data first and its
 * selection, greying and click listener afterwards, because setting data resets them.
 */
#include "Ui/Managers/ManagerCards.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Definitions/MiningPoints/MiningPointsHolderDef.h"
#include "Helpers/ColorHelper.h"
#include "Helpers/Format.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Managers/ManagersViewBuilder.h"
#include "Ui/Helpers/ViewParts.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace Ui {

using Definitions::Enums::MiningPointStat;
using Definitions::Enums::Tier;
using ScreenParts::Find;
using ViewParts::ObjectAt;
using ViewParts::SetActive;

namespace {
// The order in which bonus rows are listed. Its size is also the count at which
// WidgetManagerBonusStatWithUpgrades changes the scale of its container.
constexpr std::array<MiningPointStat, 3> StatsInOrder{MiningPointStat::ProductionSpeed, MiningPointStat::ShipSpeed,
                                                      MiningPointStat::ShipCapacity};
} // namespace

// The result refers to text inside the definitions, so it must not be kept longer than they are.
const std::string& StatIconSprite(const AppSystems::GameContext& context, MiningPointStat stat) {
    return context.Defs->MiningPoints->MiningPointStatsSettings.Get(stat).StatIcon;
}

const Definitions::Managers::TierUISettingsDef& TierSettings(const AppSystems::GameContext& context, Tier tier) {
    return context.Defs->Managers->TierUISettings.Get(tier);
}

// Definitions store a colour as hex text, which is converted on each call.
glm::vec4 ColorOf(const Definitions::Common::ColorDef& color) { return Helpers::ColorHelper::ToColor(color.ColorHex); }

// ---- WidgetSourceName ----

void WidgetSourceName::CustomCreate() { _labelSourceName = Find<platform::ui::Text>(transform(), "Label"); }

void WidgetSourceName::SetData(const std::string& miningPointId) {
    // The definitions' id is not shown itself: it gives a label key, and the key gives the name in
    // the player's language.
    if (_labelSourceName) _labelSourceName->SetText(Localization->GetLabel(LabelsHelper::GetMiningPointNameKey(miningPointId)));
}

// ---- WidgetManagerCard ----

void WidgetManagerCard::CustomCreate() {
    const auto& root = transform();
    _button = Find<platform::ui::Button>(root, "Button");
    _imageManager = Find<platform::ui::Image>(root, "Button/Portrait");
    // The level's whole container is kept beside its label, so that hiding the level also hides
    // what surrounds the number.
    _goLevelContainer = ObjectAt(root, "Button/Level");
    _labelLevel = Find<platform::ui::Text>(root, "Button/Level/Label");
    _labelManagerName = Find<platform::ui::Text>(root, "Button/Name");
    _imageBackground = Find<ImageGrayscaleEffect>(root, "Button/Background");
    _imageForeground = Find<ImageGrayscaleEffect>(root, "Button/Foreground");
    // The same object as the name label, looked up a second time for its grey effect, which takes
    // the tier's name colour.
    _labelNameGrayscaleEffect = Find<TextGrayscaleEffect>(root, "Button/Name");
    // Gathered once, so effects added under the card later would not follow SetGrayScale.
    _grayscaleEffects = gameObject().GetComponentsInChildren<GrayscaleEffectBase>(true);
}

// Makes the card show another manager. This also drops the click listener, so one set for the
// previous manager cannot fire for the new one.
void WidgetManagerCard::SetData(const std::string& managerId, bool showName) {
    _managerId = managerId;
    const auto& def = _gameContext->Defs->Managers->Managers.Get(managerId);
    if (_imageManager) _imageManager->SetSpriteName(def.Icon);
    if (_labelManagerName) {
        _labelManagerName->SetText(Localization->GetLabel(LabelsHelper::GetManagerNameKey(managerId)));
        // The text is set even when the name is hidden, so the label never holds the previous
        // manager's name.
        _labelManagerName->gameObject().SetActive(showName);
    }
    RefreshView();
    // Click listeners come after SetData.
    _subscribeAggregator->ClearSubscriptions();
    // The tier's colours are in place before the grey effect is switched off, so the card ends up
    // coloured for its new manager.
    ColorizeTintedImages(def.Tier);
    SetGrayScale(false);
}

void WidgetManagerCard::RefreshView() {
    // Only the level is written again, so after an upgrade this can be called without losing the
    // click listener, as SetData would.
    if (_labelLevel) _labelLevel->SetText(std::to_string(_managersLogicManager->GetManagerLevel(_managerId)));
}

// The colours go to the grey effects as their defaults and not to the images directly, since the
// effects switch the same graphics between grey and colour.
void WidgetManagerCard::ColorizeTintedImages(Tier tier) {
    const auto& settings = TierSettings(*_gameContext, tier);
    if (_imageBackground) _imageBackground->SetDefaultColor(ColorOf(settings.Primary), false);
    if (_imageForeground) _imageForeground->SetDefaultColor(ColorOf(settings.Secondary), false);
    if (_labelNameGrayscaleEffect) _labelNameGrayscaleEffect->SetDefaultColor(ColorOf(settings.NameColor));
}

void WidgetManagerCard::SetGrayScale(bool grey) {
    for (auto* effect : _grayscaleEffects) effect->SetEffect(grey);
}

void WidgetManagerCard::SetLevelActive(bool active) { SetActive(_goLevelContainer, active); }

void WidgetManagerCard::SetClickListener(std::function<void()> action) {
    // A card has one click action at a time: a new listener replaces the old one instead of
    // running beside it.
    _subscribeAggregator->ClearSubscriptions();
    if (_button) _subscribeAggregator->ListenClick(*_button, std::move(action));
}

void WidgetManagerCard::SetClickListener(std::function<void(const std::string&)> action) {
    // The inner lambda takes no argument, so it selects the other overload and does not call this
    // one again. The id is read when the click comes, not when the listener is set.
    SetClickListener([this, action = std::move(action)] { action(_managerId); });
}

// Opens the upgrade view for whichever manager the card holds at that moment.
void WidgetManagerCard::HandleClick() { ShowManagerUpgrade(*_viewBuilder, _managerId); }

platform::ui::RectTransform* WidgetManagerCard::ButtonUiRect() const {
    // Null when the template has no button, so callers must check it.
    return _button ? platform::ui::RectTransform::Of(_button->transform()) : nullptr;
}

// ---- WidgetCardBonus ----

void WidgetCardBonus::CustomCreate() {
    // The children are looked up by number, Effect0, Effect1 and so on, up to the size of the
    // array.
    for (size_t i = 0; i < _managerEffects.size(); ++i)
        _managerEffects[i] = Find<platform::ui::Image>(transform(), "Effect" + std::to_string(i));
    _grayscaleEffects = gameObject().GetComponentsInChildren<GrayscaleEffectBase>(true);
}

void WidgetCardBonus::SetData(const std::string& managerId) {
    // All icons are hidden first. Otherwise a manager with one bonus would still show the second
    // icon of the manager before.
    for (auto* image : _managerEffects) SetActive(image, false);
    for (MiningPointStat stat : _managersLogicManager->GetManagerMiningPointStatsBonuses(managerId)) {
        // The stat's numeric value picks the slot: a stat with the value 1 uses Effect1. Changing
        // the order of the enum moves the icons, and each value must stay below the number of
        // slots.
        auto* image = _managerEffects[static_cast<size_t>(stat)];
        if (!image) continue;
        image->gameObject().SetActive(true);
        image->SetSpriteName(StatIconSprite(*_gameContext, stat));
    }
    SetGrayScale(false);
}

void WidgetCardBonus::SetGrayScale(bool grey) {
    for (auto* effect : _grayscaleEffects) effect->SetEffect(grey);
}

// ---- WidgetManagerCardFull ----

void WidgetManagerCardFull::CustomCreate() {
    const auto& root = transform();
    _widgetManagerCard = Find<WidgetManagerCard>(root, "Card");
    _widgetProgressBar = Find<WidgetProgressBar>(root, "Progress");
    _widgetCardBonus = Find<WidgetCardBonus>(root, "Effects");
    _widgetSourceName = Find<WidgetSourceName>(root, "Source");
    _imageSelection = ObjectAt(root, "Selection");
    _marker = ObjectAt(root, "Marker");
}

void WidgetManagerCardFull::BuildView(const ManagerCardConfig& config) {
    // The settings are stored before any data arrives, since SetData and RefreshView both read
    // them.
    _cardConfig = config;
    // These parts come from the card's own template. They are joined to it as inner views here,
    // before SetData uses them.
    if (_widgetManagerCard) _viewBuilder->AddInnerView(this, _widgetManagerCard);
    if (_widgetCardBonus) _viewBuilder->AddInnerView(this, _widgetCardBonus);
    if (_widgetProgressBar) _viewBuilder->AddInnerView(this, _widgetProgressBar);
    if (_widgetSourceName) _viewBuilder->AddInnerView(this, _widgetSourceName);
}

void WidgetManagerCardFull::SetData(const std::string& managerId) {
    _managerId = managerId;
    if (_widgetManagerCard) _widgetManagerCard->SetData(managerId, _cardConfig.ShowName);
    if (_widgetCardBonus) _widgetCardBonus->SetData(managerId);
    // The progress, marker and place of work are filled by the refresh, so SetData only hands on
    // what depends on the id alone.
    RefreshView();
}

// Reads everything anew from the managers' logic, so it serves after an upgrade as well as after
// SetData. It also ends any selection and greying, which the caller has to set again if they
// should stay.
void WidgetManagerCardFull::RefreshView() {
    const int cards = _managersLogicManager->GetManagerCards(_managerId);
    const int cost = _managersLogicManager->GetManagerUpgradeCost(_managerId).CardsCost;
    if (_widgetManagerCard) {
        _widgetManagerCard->RefreshView();
        _widgetManagerCard->SetLevelActive(_cardConfig.ShowLevel);
    }
    SetActive(_widgetCardBonus, _cardConfig.ShowEffects);
    SetActive(_widgetProgressBar, _cardConfig.ShowProgress);
    // Only a first setting: SetSelected below goes through UpdateMiningPointWidget, which hides
    // the name again if the manager works nowhere.
    SetActive(_widgetSourceName, _cardConfig.ShowMiningPoint);
    // At the top level there is no next cost to count towards ("4/0" would read as a fault).
    if (_cardConfig.ShowProgress && _widgetProgressBar) {
        // With 4 cards and a cost of 10 the bar is given 4 and 10; at the top level it gets its
        // full state instead.
        if (_managersLogicManager->CheckIfManagerIsMaxLevel(_managerId))
            _widgetProgressBar->SetMax();
        else
            _widgetProgressBar->SetData(cards, cost);
    }
    // The marker needs both the card's setting and enough resources for an upgrade. With the
    // setting off, the resources are not even asked about.
    SetActive(_marker, _cardConfig.ShowMarker && _managersLogicManager->IsEnoughResourcesToUpgradeManager(_managerId));
    // Goes through the setter instead of just clearing the flag, so that the frame and the place
    // of work are updated with it.
    SetSelected(false);
    SetGrayScale(false);
}

// Reports what the last refresh decided, and false when the template has no marker.
bool WidgetManagerCardFull::MarkerShown() const { return _marker && _marker->activeSelf(); }

void WidgetManagerCardFull::SetSelected(bool selected) {
    _selected = selected;
    SetActive(_imageSelection, selected);
    // The place of work is hidden on a selected card, so each change of selection has to update
    // it.
    UpdateMiningPointWidget();
}

void WidgetManagerCardFull::UpdateMiningPointWidget() {
    // Cards set up without a place of work stop here, and the widget stays hidden as RefreshView
    // left it.
    if (!_cardConfig.ShowMiningPoint || !_widgetSourceName) return;
    std::string pointId;
    const bool employed = _managersLogicManager->TryGetManagerEmployed(_managerId, pointId);
    // Three cases: an employed manager shows the point's name, the same manager when selected
    // hides it, and one without work hides it too. The id is used only when the manager is
    // employed, as it is not filled in otherwise.
    _widgetSourceName->gameObject().SetActive(employed && !_selected);
    if (employed) _widgetSourceName->SetData(pointId);
}

void WidgetManagerCardFull::SetGrayScale(bool grey) {
    // The state is remembered and passed to the inner card and the bonus icons; the progress bar,
    // marker and place of work are not greyed.
    _grey = grey;
    if (_widgetManagerCard) _widgetManagerCard->SetGrayScale(grey);
    if (_widgetCardBonus) _widgetCardBonus->SetGrayScale(grey);
}

void WidgetManagerCardFull::SetClickListener(std::function<void()> action) {
    // The click belongs to the inner card, whose SetData drops it, so set the listener after the
    // full card's SetData.
    if (_widgetManagerCard) _widgetManagerCard->SetClickListener(std::move(action));
}

void WidgetManagerCardFull::SetClickListener(std::function<void(const std::string&)> action) {
    if (_widgetManagerCard) _widgetManagerCard->SetClickListener(std::move(action));
}

// ---- WidgetBonusItem ----

void WidgetBonusItem::CustomCreate() {
    const auto& root = transform();
    _imageBonus = Find<platform::ui::Image>(root, "Icon");
    _labelBonus = Find<platform::ui::Text>(root, "Name");
    _labelBonusBefore = Find<platform::ui::Text>(root, "Before");
    _labelBonusAfter = Find<platform::ui::Text>(root, "After");
    _goArrow = ObjectAt(root, "Arrow");
}

// Name and icon depend only on the stat, so they are set once here, and RefreshView is left with
// the numbers.
void WidgetBonusItem::BuildView(const std::string& managerId, MiningPointStat stat) {
    _managerId = managerId;
    _pointStat = stat;
    if (_labelBonus) _labelBonus->SetText(Localization->GetLabel(LabelsHelper::GetMiningPointStatNameKey(stat)));
    if (_imageBonus) _imageBonus->SetSpriteName(StatIconSprite(*_gameContext, stat));
    RefreshView();
}

void WidgetBonusItem::RefreshView() {
    const int level = _managersLogicManager->GetManagerLevel(_managerId);
    const bool max = _managersLogicManager->CheckIfManagerIsMaxLevel(_managerId);
    // Makes the text for a given level, so that the values before and after an upgrade are
    // formatted alike.
    const auto text = [&](int at) {
        return "x" + Tools::ScientificNotation::ShowPossession(_managersLogicManager->GetManagerMultiplier(_managerId, at, _pointStat));
    };
    // Nothing follows the top level, so the arrow and the second value are hidden there.
    SetActive(_goArrow, !max);
    SetActive(_labelBonusAfter, !max);
    if (_labelBonusBefore) _labelBonusBefore->SetText(text(level));
    // A manager at level 3 shows the multiplier of level 3 and, after the arrow, that of level 4.
    // At the top level the next one is never asked for.
    if (!max && _labelBonusAfter) _labelBonusAfter->SetText(text(level + 1));
}

// ---- WidgetManagerBonusStat ----

void WidgetManagerBonusStat::CustomCreate() {
    const auto& root = transform();
    _imageStatIcon = Find<platform::ui::Image>(root, "Icon");
    _labelStatName = Find<platform::ui::Text>(root, "Name");
    _labelBonusValue = Find<platform::ui::Text>(root, "Value");
}

void WidgetManagerBonusStat::BuildView(const std::string& managerId, MiningPointStat stat) {
    _managerId = managerId;
    _miningPointStat = stat;
    if (_imageStatIcon) _imageStatIcon->SetSpriteName(StatIconSprite(*_gameContext, stat));
    if (_labelStatName) _labelStatName->SetText(Localization->GetLabel(LabelsHelper::GetMiningPointStatNameKey(stat)));
    // An upgrade of any manager refreshes the row. The id that comes with the event is not
    // compared, since the row reads its own manager's value anyway. BuildView should run once per
    // row, as each call adds a listener.
    _subscribeAggregator->ListenGameEvent(_managersLogicManager->OnManagerUpgraded, [this](const std::string&) { RefreshView(); });
    RefreshView();
}

void WidgetManagerBonusStat::RefreshView() {
    if (_labelBonusValue)
        _labelBonusValue->SetText(Helpers::Format("x{0}", _managersLogicManager->GetManagerMultiplier(_managerId, _miningPointStat)));
}

// ---- WidgetManagerBonusStatWithUpgrades ----

void WidgetManagerBonusStatWithUpgrades::CustomCreate() {
    const auto& root = transform();
    _labelManagerAssigned = Find<platform::ui::Text>(root, "Assigned");
    _widgetSourceName = Find<WidgetSourceName>(root, "Source");
    _containerBonuses = Find<platform::ui::RectTransform>(root, "Container");
}

void WidgetManagerBonusStatWithUpgrades::BuildView() {
    // Only the place of work is joined here; the bonus rows depend on the manager and are made in
    // SetData.
    if (_widgetSourceName) _viewBuilder->AddInnerView(this, _widgetSourceName);
}

void WidgetManagerBonusStatWithUpgrades::SetData(const std::string& managerId, bool showSource) {
    _managerId = managerId;
    _showSource = showSource;
    UpdateMiningPointWidget();
    // The rows of the previous manager go first, or the new ones would be added below them.
    CleanView();
    const auto stats = _managersLogicManager->GetManagerMiningPointStatsBonuses(managerId);
    // Walking the fixed order and not the manager's own list gives the same row order for each
    // manager, and at most one row per stat.
    for (MiningPointStat stat : StatsInOrder)
        if (std::find(stats.begin(), stats.end(), stat) != stats.end())
            _managerBonuses.push_back(CreateUpgradeBonusItem(*_viewBuilder, this, _containerBonuses ? &_containerBonuses->transform() : nullptr,
                                                             managerId, stat));
    // With all three bonuses the container takes the special scale, and with one or two it returns
    // to 1. The scale is set on each call because the container is used again for the next
    // manager.
    const float scale = stats.size() == StatsInOrder.size() ? _uiCrutchScale : 1.0f;
    if (_containerBonuses) _containerBonuses->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

// Without a source to show, both parts are hidden. Otherwise the label stays visible for each
// manager, and the point's name appears only for one who is employed.
void WidgetManagerBonusStatWithUpgrades::UpdateMiningPointWidget() {
    if (!_showSource) {
        SetActive(_labelManagerAssigned, false);
        SetActive(_widgetSourceName, false);
        return;
    }
    std::string pointId;
    const bool employed = _managersLogicManager->TryGetManagerEmployed(_managerId, pointId);
    SetActive(_widgetSourceName, employed);
    if (!_labelManagerAssigned) return;
    _labelManagerAssigned->gameObject().SetActive(true);
    const std::string assigned = Localization->GetLabel("Label_ManagerAssigned");
    // A manager without work gets the label with a dash after it at half opacity; an employed one
    // gets the plain label at full opacity.
    _labelManagerAssigned->SetText(employed ? assigned : assigned + " -");
    UiHelper::SetGraphicAlpha(*_labelManagerAssigned, employed ? 1.0f : 0.5f);
    if (employed && _widgetSourceName) _widgetSourceName->SetData(pointId);
}

// Updates the existing rows and the place of work. Which stats have a row is decided in SetData
// alone.
void WidgetManagerBonusStatWithUpgrades::RefreshView() {
    for (auto* row : _managerBonuses) row->RefreshView();
    UpdateMiningPointWidget();
}

void WidgetManagerBonusStatWithUpgrades::CleanView() {
    // Each row is removed as an inner view before the list is cleared, because the list is what
    // tells which views to remove.
    for (auto* row : _managerBonuses) RemoveInnerView(row);
    _managerBonuses.clear();
}

void WidgetManagerBonusStatWithUpgrades::CustomUninit() {
    // The rows are removed before the base class shuts the widget down, while it can still remove
    // inner views.
    CleanView();
    WidgetGameBase::CustomUninit();
}

} // namespace Ui
