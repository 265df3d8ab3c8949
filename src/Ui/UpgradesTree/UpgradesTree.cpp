/*
 * Shows the upgrades as a scrollable tree of nodes joined by two-coloured connectors, with a side
 * panel for the chosen upgrade. The dialog gathers connectors and nodes from the template, hangs
 * each connector on the nodes at its two ends and only then builds the nodes, which colour the
 * connector halves next to them. A click on a node goes to the dialog, which moves the selection
 * and hands the id to the panel. Unlocking goes from the panel to the upgrades logic manager,
 * whose unlock event makes the nodes and the panel refresh themselves. The start point has no
 * upgrade and is known by an empty id throughout.
 */
#include "Ui/UpgradesTree/UpgradesTree.h"

#include <set>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Gui/SceneSettingsReader.h"
#include "Helpers/ColorHelper.h"
#include "Scene/SceneFile.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "SystemUi/WidgetButton.h"
#include "Tween/Tween.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Helpers/UiColors.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Helpers/ViewParts.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

using ScreenParts::Find;
using ViewParts::ImagesUnder;
using ViewParts::ObjectAt;
using ViewParts::SetActive;

namespace {
glm::vec4 ColorOf(const Definitions::Common::ColorDef& color) { return Helpers::ColorHelper::ToColor(color.ColorHex); }
const Definitions::Upgrades::UpgradeGroupDef& GroupOf(const AppSystems::GameContext& context, const std::string& group) {
    return context.Defs->Upgrades->UpgradeGroups.Get(group);
}
// The connectors and nodes below a root, wherever the dialog has moved the connectors.
template <class T>
void CollectUnder(const platform::Transform* root, std::vector<T*>& out) {
    // A missing root adds nothing. Results are appended and `out` is not cleared, which lets the
    // dialog gather connectors from two containers into one list.
    if (!root) return;
    for (T* found : root->gameObject().GetComponentsInChildren<T>(true)) out.push_back(found);
}
} // namespace

// ---- WidgetUpgradeLine ----

const glm::vec4& WidgetUpgradeLine::HalfColor(bool selected, bool unlocked, bool canBeUnlocked, const glm::vec4& lit, const glm::vec4& inactive,
                                              const glm::vec4& selectedColor) {
    // Selection wins over the other states. The result refers to one of the arguments, so the
    // caller's colours have to outlive its use.
    if (selected) return selectedColor;
    return unlocked || canBeUnlocked ? lit : inactive;
}

void WidgetUpgradeLine::CustomCreate() {
    // Each half may consist of several images, which are coloured together.
    _imageTop = ImagesUnder(transform(), "Top");
    _imageBottom = ImagesUnder(transform(), "Bottom");
}

void WidgetUpgradeLine::SetTopLineState(bool selected, bool unlocked, bool canBeUnlocked) {
    // The halves are set apart because different nodes own them: the node above a connector sets
    // its top half, the node below its bottom half.
    for (auto* image : _imageTop) image->SetColor(HalfColor(selected, unlocked, canBeUnlocked, _topColor, _inactiveColor, _selectedColor));
}

void WidgetUpgradeLine::SetBottomLineState(bool selected, bool unlocked, bool canBeUnlocked) {
    for (auto* image : _imageBottom) image->SetColor(HalfColor(selected, unlocked, canBeUnlocked, _bottomColor, _inactiveColor, _selectedColor));
}

// The setter paints all images of a half alike, so the first one speaks for them; a half without
// images reports transparent black.
glm::vec4 WidgetUpgradeLine::TopColor() const { return _imageTop.empty() ? glm::vec4(0.0f) : _imageTop.front()->color(); }
glm::vec4 WidgetUpgradeLine::BottomColor() const { return _imageBottom.empty() ? glm::vec4(0.0f) : _imageBottom.front()->color(); }

// ---- WidgetUpgradeInTree ----

void WidgetUpgradeInTree::CustomCreate() {
    const auto& root = transform();
    _button = gameObject().GetComponent<platform::ui::Button>();
    _buttonMarker = ObjectAt(root, "Marker");
    _imageIcon = Find<platform::ui::Image>(root, "Icon");
    // The grayscale effect sits on the same object as the icon image, so the effect and the tint
    // in RefreshView act on one icon.
    _iconGrayscaleEffect = Find<GrayscaleEffectBase>(root, "Icon");
    _imageBgr = Find<platform::ui::Image>(root, "Bgr");
    _imageFgr = Find<platform::ui::Image>(root, "Fgr");
    _imageSelected = ObjectAt(root, "Selected");
}

void WidgetUpgradeInTree::CustomUninit() {
    // The dialog adds connectors to these lists each time it is built; without clearing, a
    // reopened dialog would find the old entries still in them.
    _widgetLinesTop.clear();
    _widgetLinesBot.clear();
    _isSelected = false;
    WidgetGameBase::CustomUninit();
}

void WidgetUpgradeInTree::BuildView(std::function<void()> onClick) {
    // The connector lists have to be filled before this method runs, since it passes the group
    // colours on to them and ends in a refresh that lights them.
    if (_button && onClick) _subscribeAggregator->ListenClick(*_button, std::move(onClick));
    if (_isStartPoint) {
        // The start stands at the top: the connectors below it take the fallback group's colour.
        const auto& fallback = GroupOf(*_gameContext, _gameContext->Defs->Upgrades->FallbackUpgradeGroup);
        for (auto* line : _widgetLinesBot) line->SetTopLineColor(ColorOf(fallback.LineColor));
    } else {
        const auto& def = _gameContext->Defs->Upgrades->Upgrades.Get(_upgradeId);
        const auto& group = GroupOf(*_gameContext, def.UpgradeGroup);
        if (_imageIcon) _imageIcon->SetSpriteName(def.Icon);
        // The id of the unlocked upgrade is ignored on purpose: unlocking one upgrade can make
        // others available, so each node checks its own state again.
        _subscribeAggregator->ListenGameEvent(_upgradesLogicManager->OnUpgradeUnlocked, [this](const std::string&) { RefreshView(); });
        _bgrDefaultColor = ColorOf(group.ColorUpgradeCircleBgr);
        _fgrDefaultColor = ColorOf(group.ColorUpgradeCircleFgr);
        // Only the halves next to this node take its group's colour, so a connector between two
        // groups shows the upper group's colour on top and the lower group's below.
        for (auto* line : _widgetLinesTop) line->SetBottomLineColor(ColorOf(group.LineColor));
        for (auto* line : _widgetLinesBot) line->SetTopLineColor(ColorOf(group.LineColor));
        // The tutorial target hangs on this literal id. If the upgrade is renamed in the
        // definitions, the comparison has to follow or the target is not bound.
        if (_upgradeId == "UnlockCraftUnit_Materials" && _button)
            _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_button->transform()), TargetUpgradeCraftUnitMaterials, true);
        _isSelected = false;
    }
    RefreshView();
}

void WidgetUpgradeInTree::RefreshView() {
    SetActive(_imageSelected, _isSelected);
    // The start point counts as unlocked, so the connectors below it are lit at their top. It
    // returns here because it has no upgrade id to ask the logic manager about.
    if (_isStartPoint) {
        for (auto* line : _widgetLinesBot) line->SetTopLineState(_isSelected, true, true);
        return;
    }
    const bool u = _upgradesLogicManager->CheckIsUpgradeUnlocked(_upgradeId);
    const bool c = _upgradesLogicManager->CheckUpgradeCanBeUnlocked(_upgradeId);
    // Selection repaints only the background; the foreground keeps its last colour until the node
    // is refreshed unselected.
    if (_isSelected) {
        if (_imageBgr) _imageBgr->SetColor(_bgrSelectedColor);
    } else {
        // The foreground takes its group colour as soon as the upgrade is available, the
        // background only once it is unlocked.
        if (_imageFgr) _imageFgr->SetColor(u || c ? _fgrDefaultColor : _fgrInactiveColor);
        if (_imageBgr) _imageBgr->SetColor(u ? _bgrDefaultColor : _bgrInactiveColor);
    }
    if (_iconGrayscaleEffect) _iconGrayscaleEffect->SetEffect(!u);
    // Unlocked is tested first, so it decides the tint even if the upgrade is also reported as
    // available.
    if (_imageIcon) _imageIcon->SetColor(u ? _iconUnlockedColor : c ? _iconCanBeUnlockedColor : _iconNotAvailableColor);
    // The half next to a node lights up only once that node is unlocked; the half below an
    // available node already shows the way.
    for (auto* line : _widgetLinesBot) line->SetTopLineState(_isSelected, u, c);
    // Passing `u` twice keeps availability from lighting this half. With an unlocked node above an
    // available one, their connector is lit on top and inactive below, until the lower node is
    // unlocked too.
    for (auto* line : _widgetLinesTop) line->SetBottomLineState(_isSelected, u, u);
    // The marker needs all three: available, not yet unlocked, and enough resources in stock.
    SetActive(_buttonMarker, c && !u && _upgradesLogicManager->CheckEnoughResourcesToUnlockUpgrade(_upgradeId));
}

bool WidgetUpgradeInTree::MarkerShown() const { return _buttonMarker && _buttonMarker->activeSelf(); }

void WidgetUpgradeInTree::SetSelected(bool selected) {
    // Stored before the refresh, which reads it for the background, the selection mark and the
    // connector halves.
    _isSelected = selected;
    RefreshView();
}

// ---- WidgetResourcePrice ----

void WidgetResourcePrice::CustomCreate() {
    _imageResourceIcon = Find<platform::ui::Image>(transform(), "Icon");
    _labelAmount = Find<platform::ui::Text>(transform(), "Label");
}

void WidgetResourcePrice::BuildView(const std::string& resourceId, double price) {
    // The id and price are stored before the subscription and the first refresh, as both the
    // handler and RefreshView read them.
    _resourceId = resourceId;
    _value = price;
    _refreshes = 0;
    if (_imageResourceIcon) _imageResourceIcon->SetSpriteName(UiHelper::GetIconSpriteNameForResource(*_gameContext->Defs, resourceId));
    // The event reports changes of every resource, so the handler filters them by id.
    _subscribeAggregator->ListenGameEvent(_productionResources->OnResourceChanged,
                                          [this](const std::string& id, double amount) { HandleResourcesChanged(id, amount); });
    RefreshView();
}

void WidgetResourcePrice::HandleResourcesChanged(const std::string& resourceId, double) {
    // The reported amount is not used; RefreshView reads the current stock itself, so the first
    // display and later updates share one path.
    if (resourceId == _resourceId) RefreshView();
}

void WidgetResourcePrice::RefreshView() {
    // Counted before the label check, so refreshes are counted even in a template without a label.
    ++_refreshes;
    const double owned = _productionResources->GetValue(_resourceId);
    if (!_labelAmount) return;
    // Both numbers are rounded down for display: 12345 owned of 20000 reads "12.3 K/20 K".
    _labelAmount->SetText(Tools::ScientificNotation::ShowResourcePossession(owned) + "/" + Tools::ScientificNotation::ShowResourcePossession(_value));
    // The colour compares the exact values, not the shortened texts, and owning exactly the price
    // is enough for green.
    _labelAmount->SetColor(owned >= _value ? UiColors::TextColorGreen : UiColors::TextColorRed);
}

// ---- WidgetUpgrade ----

WidgetUpgrade::LockReasons WidgetUpgrade::GetLockReasons(const Game::UpgradesLogicManager& upgrades, const std::string& upgradeId,
                                                         const Definitions::Upgrades::UpgradeDef& def) {
    LockReasons reasons;
    reasons.Rank = !upgrades.CheckUpgradeRequirementRankReached(upgradeId);
    // Only the requirements still missing are listed, in the order of the definition; RefreshView
    // relies on that order when it fills its labels.
    for (const std::string& required : def.RequiredUpgrades)
        if (!upgrades.CheckIsUpgradeUnlocked(required)) reasons.Upgrades.push_back(required);
    return reasons;
}

void WidgetUpgrade::CustomCreate() {
    const auto& root = transform();
    _imageBgrColored = Find<platform::ui::Image>(root, "ColoredBgr");
    _goActive = ObjectAt(root, "Active");
    _goInactive = ObjectAt(root, "Inactive");
    _goUnlocked = ObjectAt(root, "Active/Unlocked");
    _labelUnlocked = Find<platform::ui::Text>(root, "Active/Unlocked/Label");
    _pivotButton = root.Find("Active/PivotButton");
    _containerResourcePrices = Find<platform::ui::RectTransform>(root, "Active/Prices");
    _labelName = Find<platform::ui::Text>(root, "Active/Name");
    _labelDescription = Find<platform::ui::Text>(root, "Active/Description");
    _labelLockReasonRank = Find<platform::ui::Text>(root, "Active/Reasons/Rank");
    // Emptied first, so that a second creation does not list the same labels twice.
    _labelsLockReasonUpgrade.clear();
    // The template decides how many reasons can be shown. Labels are numbered from 0 without gaps:
    // with Upgrade0, Upgrade1 and Upgrade3 present, the search stops at 2 and finds two.
    for (int i = 0;; ++i) {
        auto* label = Find<platform::ui::Text>(root, "Active/Reasons/Upgrade" + std::to_string(i));
        if (!label) break;
        _labelsLockReasonUpgrade.push_back(label);
    }
    _imageIconBgr = Find<platform::ui::Image>(root, "Active/IconBgr");
    _imageIcon = Find<platform::ui::Image>(root, "Active/IconBgr/Icon");
    _imageWires = ObjectAt(root, "Active/IconBgr/Wires");
    _imageCheckMark = ObjectAt(root, "Active/IconBgr/Check");
}

void WidgetUpgrade::BuildView() {
    _widgetButtonUpgrade = SystemUi::CreateButton(*_viewBuilder, this, _pivotButton,
                                                  SystemUi::ButtonConfig::CreateGreen()
                                                      .SetLocalization("UpgradeButton_Unlock")
                                                      .SetSize({320.0f, 120.0f})
                                                      .SetActiveClick([this] { HandleClick(); }));
    if (_labelUnlocked) _labelUnlocked->SetText(Localization->GetLabel("Upgrades_UpgradeUnlocked"));
    // Any unlock can satisfy a requirement of the upgrade shown here, so the panel refreshes
    // whichever id is reported.
    _subscribeAggregator->ListenGameEvent(_upgradesLogicManager->OnUpgradeUnlocked, [this](const std::string&) { RefreshView(); });
    // A changed stock affects only whether the button can be pressed here, so the lock reasons and
    // colours are not worked out again; the price rows listen for themselves.
    _subscribeAggregator->ListenGameEvent(_productionResources->OnResourceChanged,
                                          [this](const std::string&, double) { UpdateUpgradeButtonInteractive(); });
    if (_widgetButtonUpgrade)
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetButtonUpgrade->transform()), TargetUpgradeUnlock, true);
}

void WidgetUpgrade::RemovePrices() {
    // The views are removed from the panel before the list is cleared, because the list holds the
    // pointers needed for that.
    for (auto* price : _widgetResourcePrices) RemoveInnerView(price);
    _widgetResourcePrices.clear();
}

void WidgetUpgrade::SetData(const std::string& upgradeId) {
    _upgradeId = upgradeId;
    // An empty id means that nothing, or the start point, is selected. The panel switches to its
    // inactive side and needs no definition.
    if (upgradeId.empty()) {
        // A null definition makes RefreshView, UpdateUpgradeButtonInteractive and HandleClick
        // return at once, so events that arrive while nothing is selected have no effect.
        _def = nullptr;
        SetActive(_goActive, false);
        SetActive(_goInactive, true);
        if (_imageBgrColored) _imageBgrColored->SetColor(_coloredBgrNotSelectedColor);
        return;
    }
    SetActive(_goActive, true);
    SetActive(_goInactive, false);
    // Points into the shared definitions instead of copying, so these have to stay loaded while
    // the upgrade is shown.
    _def = &_gameContext->Defs->Upgrades->Upgrades.Get(upgradeId);
    // The rows of the previous upgrade go first; otherwise the new prices would be added below
    // them.
    RemovePrices();
    for (const auto& price : _def->UnlockPriceRecourses)
        _widgetResourcePrices.push_back(CreateResourcePrice(*_viewBuilder, this, _containerResourcePrices ? &_containerResourcePrices->transform() : nullptr,
                                                            price.ResourceId, price.Amount));
    const auto& group = GroupOf(*_gameContext, _def->UpgradeGroup);
    // The group's colours have to be set before RefreshView at the end, which chooses between them
    // and the inactive ones.
    _defaultColoredBgrColor = ColorOf(group.UiColorBgr);
    _defaultIconBgrColor = ColorOf(group.UiColorIconBgr);
    if (_imageIcon) _imageIcon->SetSpriteName(_def->Icon);
    if (_labelName) _labelName->SetText(Localization->GetLabel(LabelsHelper::GetUpgradeNameKey(upgradeId)));
    if (_labelDescription) _labelDescription->SetText(Localization->GetLabel(LabelsHelper::GetUpgradeDescriptionKey(upgradeId)));
    RefreshView();
}

void WidgetUpgrade::RefreshView() {
    if (!_def) return;
    const bool u = _upgradesLogicManager->CheckIsUpgradeUnlocked(_upgradeId);
    const bool c = _upgradesLogicManager->CheckUpgradeCanBeUnlocked(_upgradeId);
    // Everything that depends on the state is hidden first, and the branches below show only what
    // belongs to one of the three states: unlocked, available or locked. Leaving out a reset here
    // would let parts of the previous upgrade stay visible.
    SetActive(_labelLockReasonRank, false);
    for (auto* label : _labelsLockReasonUpgrade) label->gameObject().SetActive(false);
    SetActive(_widgetButtonUpgrade, false);
    SetActive(_containerResourcePrices, false);
    SetActive(_goUnlocked, false);
    SetActive(_imageWires, c && !u);
    SetActive(_imageCheckMark, u);
    if (_imageIcon) _imageIcon->SetColor(u || c ? glm::vec4(1.0f) : _iconInactiveColor);
    if (_imageIconBgr) _imageIconBgr->SetColor(u || c ? _defaultIconBgrColor : _iconBgrInactiveColor);
    if (_imageBgrColored) _imageBgrColored->SetColor(u || c ? _defaultColoredBgrColor : _coloredBgrInactiveColor);
    // Unlocked is tested before available, so a bought upgrade does not show its price or button
    // again.
    if (u) {
        SetActive(_goUnlocked, true);
    } else if (c) {
        SetActive(_containerResourcePrices, true);
        SetActive(_widgetButtonUpgrade, true);
    } else {
        const LockReasons reasons = GetLockReasons(*_upgradesLogicManager, _upgradeId, *_def);
        if (_labelLockReasonRank) {
            // The text is filled in either way; the next line shows it only if the rank is what is
            // missing.
            _labelLockReasonRank->SetText(Localization->GetLabelFormat("Upgrade_LockedReason_Rank", _def->RequiredRank));
            _labelLockReasonRank->gameObject().SetActive(reasons.Rank);
        }
        // Bounded by both lists: with three missing upgrades and two labels, the first two in
        // definition order are named.
        for (size_t i = 0; i < reasons.Upgrades.size() && i < _labelsLockReasonUpgrade.size(); ++i) {
            _labelsLockReasonUpgrade[i]->SetText(Localization->GetLabelFormat(
                "Upgrade_LockedReason_Upgrade", Localization->GetLabel(LabelsHelper::GetUpgradeNameKey(reasons.Upgrades[i]))));
            _labelsLockReasonUpgrade[i]->gameObject().SetActive(true);
        }
    }
    // An available upgrade shows its button even when the player cannot pay; the price check here
    // only decides whether it can be pressed.
    UpdateUpgradeButtonInteractive();
    if (_widgetButtonUpgrade) _widgetButtonUpgrade->SetMarker(_upgradesLogicManager->CheckEnoughResourcesToUnlockUpgrade(_upgradeId), "");
}

void WidgetUpgrade::UpdateUpgradeButtonInteractive() {
    if (!_def || !_widgetButtonUpgrade) return;
    _widgetButtonUpgrade->SetInteractable(_upgradesLogicManager->CheckEnoughResourcesToUnlockUpgrade(_upgradeId));
}

void WidgetUpgrade::HandleClick() {
    // Nothing on screen is changed here. The panel and the nodes follow through their
    // OnUpgradeUnlocked listeners.
    if (_def) _upgradesLogicManager->UnlockUpgrade(_upgradeId);
}

void WidgetUpgrade::CustomUninit() {
    _widgetResourcePrices.clear();
    // The button and price pointers are dropped with the view, so a reused panel starts without
    // references to widgets of its last use.
    _widgetButtonUpgrade = nullptr;
    _def = nullptr;
    _upgradeId.clear();
    WidgetGameBase::CustomUninit();
}

// ---- DialogUpgradesTree ----

void DialogUpgradesTree::CheckTree(const platform::Transform& root, const std::string& place) {
    // The start point enters the set as an empty id, so a second start point is rejected just like
    // a repeated upgrade.
    std::set<std::string> ids;
    for (auto* node : root.gameObject().GetComponentsInChildren<WidgetUpgradeInTree>(true))
        if (!ids.insert(node->_isStartPoint ? std::string() : node->_upgradeId).second)
            throw platform::FormatException(place + ": two tree nodes of the upgrade '" + node->_upgradeId + "'");
    // Runs after all ids are known, so the order of nodes and connectors in the template does not
    // matter. Both ends must name a node, and an empty end passes only if there is a start point.
    // BuildView relies on this when it looks up the ends.
    for (auto* line : root.gameObject().GetComponentsInChildren<WidgetUpgradeLine>(true))
        for (const std::string* end : {&line->_topNodeId, &line->_bottomNodeId})
            if (!ids.count(*end)) throw platform::FormatException(place + ": the connector " + line->gameObject().name() + " names no node '" + *end + "'");
}

void DialogUpgradesTree::CustomCreate() {
    DialogLobbyBase::CustomCreate();
    const auto& root = transform();
    if (auto* content = root.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    _scrollRect = Find<platform::ui::ScrollRect>(root, "Content/Scroll");
    _containerLines = root.Find("Content/Scroll/Viewport/Content/Lines");
    _containerUpgradesWidgets = root.Find("Content/Scroll/Viewport/Content/Nodes");
    _widgetUpgrade = Find<WidgetUpgrade>(root, "Content/Panel");
}

void DialogUpgradesTree::BuildView() {
    WrapWindow(GetCloseableConfig().SetLocalization("DialogHeader_Upgrades"));
    // The panel opens on its inactive side, matching the selection, which is also empty until a
    // node is clicked.
    if (_widgetUpgrade) {
        _viewBuilder->AddInnerView(this, _widgetUpgrade);
        _widgetUpgrade->SetData("");
    }
    // CollectUnder only appends, so without this a second opening would keep the old entries. Both
    // containers are searched because connectors may be authored among the nodes, and those found
    // there are moved to the lines container below.
    _lines.clear();
    CollectUnder(_containerUpgradesWidgets, _lines);
    CollectUnder(_containerLines, _lines);
    for (auto* line : _lines) {
        _viewBuilder->AddInnerView(this, line);
        // Behind the nodes.
        if (_containerLines && line->transform().parent() != _containerLines) line->transform().SetParent(_containerLines, false);
    }
    std::vector<WidgetUpgradeInTree*> nodes;
    CollectUnder(_containerUpgradesWidgets, nodes);
    _upgradeWidgets.clear();
    // Same key rule as in CheckTree: the start point is filed under an empty id, which is also
    // what a connector's end holds to name it.
    for (auto* node : nodes) _upgradeWidgets[node->_isStartPoint ? std::string() : node->_upgradeId] = node;
    // A connector lies below the node at its top end and above the node at its bottom end, hence
    // the crossed names. With a connector from A down to B, it joins A's bottom list and B's top
    // list.
    for (auto* line : _lines) {
        _upgradeWidgets.at(line->_topNodeId)->_widgetLinesBot.push_back(line);
        _upgradeWidgets.at(line->_bottomNodeId)->_widgetLinesTop.push_back(line);
    }
    // Nodes are added after the connectors are attached, because building a node colours the
    // connectors in its lists; added earlier, it would find them empty.
    for (auto* node : nodes) _viewBuilder->AddInnerView(this, node, [this, node] { HandleWidgetClicked(node); });
    _selectedUpgradeId.clear();
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void DialogUpgradesTree::HandleWidgetClicked(WidgetUpgradeInTree* node) {
    _selectedUpgradeId = node->_isStartPoint ? std::string() : node->_upgradeId;
    // All others are deselected, so at most one node stays selected. Each of them also refreshes,
    // which returns its connector halves to their normal colours.
    for (auto& [id, other] : _upgradeWidgets)
        if (other != node) other->SetSelected(false);
    node->SetSelected(true);
    // For the start point the id is empty, so the panel shows its inactive side.
    if (_widgetUpgrade) _widgetUpgrade->SetData(_selectedUpgradeId);
}

WidgetUpgradeInTree* DialogUpgradesTree::GetUpgradeWidgetAndScrollToIt(const std::string& upgradeId) {
    auto it = _upgradeWidgets.find(upgradeId);
    // An unknown id gives null and leaves the scroll position alone.
    if (it == _upgradeWidgets.end()) return nullptr;
    auto* rect = platform::ui::RectTransform::Of(it->second->transform());
    // The node is returned while the scroll is still moving. The tween carries the dialog as its
    // id, so CustomUninit can stop it.
    if (_scrollRect && rect)
        platform::tween::DOVerticalNormalizedPos(*_scrollRect, UiHelper::GetVerticalNormalizedPositionInParent(*rect), ScrollSeconds)->SetId(this);
    return it->second;
}

void DialogUpgradesTree::CustomUninit() {
    _upgradeWidgets.clear();
    _lines.clear();
    // A scroll still running must not go on moving the view after the dialog has been closed.
    platform::tween::Tweens::Kill(this);
    DialogLobbyBase::CustomUninit();
}

// ---- builder rows and template components ----

WidgetResourcePrice* CreateResourcePrice(AppSystems::ViewBuilderManager& builder, Core::Client::Ui::WidgetBase* parent, platform::Transform* pivot,
                                         const std::string& resourceId, double value) {
    return builder.CreateWidget<WidgetResourcePrice>(parent, pivot, "WidgetResourcePrice", resourceId, value);
}

WidgetResourcePrice* CreateResourcePriceInline(AppSystems::ViewBuilderManager& builder, Core::Client::Ui::WidgetBase* parent,
                                               platform::Transform* pivot, const std::string& resourceId, double value) {
    // Same widget class as CreateResourcePrice, built from another template, so both follow the
    // stock and colour the amount alike.
    return builder.CreateWidget<WidgetResourcePrice>(parent, pivot, "WidgetResourcePriceInline", resourceId, value);
}

void RegisterUpgradesTreeComponents() {
    using platform::SceneComponents;
    using platform::ui::SceneSettingsReader;
    // The price widget has no settings to read, so plain registration is enough; the components
    // below with settings need a function that copies them.
    SceneComponents::Register<WidgetResourcePrice>("WidgetResourcePrice");
    SceneComponents::Add("WidgetUpgradeLine", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        // The list holds the names of the settings read below, so a new setting has to be added in
        // both places.
        SceneSettingsReader r(s, place, {"Top", "Bottom", "InactiveColor", "SelectedColor"});
        auto* w = go.AddComponent<WidgetUpgradeLine>();
        w->_topNodeId = r.String("Top");
        w->_bottomNodeId = r.String("Bottom");
        // The member's present value serves as the fallback, so a template that leaves the colour
        // out keeps the class default.
        w->_inactiveColor = r.Color("InactiveColor", w->_inactiveColor);
        w->_selectedColor = r.Color("SelectedColor", w->_selectedColor);
    });
    SceneComponents::Add("WidgetUpgradeInTree", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"UpgradeId", "IsStartPoint", "BgrSelectedColor", "BgrInactiveColor", "FgrInactiveColor", "IconUnlockedColor",
                                         "IconCanBeUnlockedColor", "IconNotAvailableColor"});
        auto* w = go.AddComponent<WidgetUpgradeInTree>();
        w->_upgradeId = r.String("UpgradeId");
        // Left out, the setting makes an ordinary node, which then needs an upgrade id from the
        // definitions.
        w->_isStartPoint = r.Bool("IsStartPoint", false);
        w->_bgrSelectedColor = r.Color("BgrSelectedColor", w->_bgrSelectedColor);
        w->_bgrInactiveColor = r.Color("BgrInactiveColor", w->_bgrInactiveColor);
        w->_fgrInactiveColor = r.Color("FgrInactiveColor", w->_fgrInactiveColor);
        w->_iconUnlockedColor = r.Color("IconUnlockedColor", w->_iconUnlockedColor);
        w->_iconCanBeUnlockedColor = r.Color("IconCanBeUnlockedColor", w->_iconCanBeUnlockedColor);
        w->_iconNotAvailableColor = r.Color("IconNotAvailableColor", w->_iconNotAvailableColor);
    });
    SceneComponents::Add("WidgetUpgrade", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"IconInactiveColor", "IconBgrInactiveColor", "ColoredBgrInactiveColor", "ColoredBgrNotSelectedColor"});
        auto* w = go.AddComponent<WidgetUpgrade>();
        w->_iconInactiveColor = r.Color("IconInactiveColor", w->_iconInactiveColor);
        w->_iconBgrInactiveColor = r.Color("IconBgrInactiveColor", w->_iconBgrInactiveColor);
        w->_coloredBgrInactiveColor = r.Color("ColoredBgrInactiveColor", w->_coloredBgrInactiveColor);
        w->_coloredBgrNotSelectedColor = r.Color("ColoredBgrNotSelectedColor", w->_coloredBgrNotSelectedColor);
    });
    SceneComponents::Add("DialogUpgradesTree", [](platform::GameObject& go, const SceneComponents::Settings&, const std::string& place) {
        go.AddComponent<DialogUpgradesTree>();
        platform::GameObject* root = &go;
        // The check waits until the children exist, since it walks the nodes and connectors below
        // the dialog. The place is captured by value so that a later error can still name it.
        SceneComponents::WhenChildrenBuilt([root, place] { DialogUpgradesTree::CheckTree(root->transform(), place); });
    });
}

} // namespace Ui
