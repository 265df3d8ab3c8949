/*
 * Runs four dialogs over the same manager data: the collection, the picker for one mining point,
 * the confirmation of a swap and the upgrade window. In each, CustomCreate finds the template
 * parts, and BuildView then wires listeners and fills in content. Changes go through
 * ManagersLogicManager, and the views read the result back instead of tracking it themselves. The
 * collection opens the upgrade window and rebuilds itself on OnManagerUpgraded. The picker opens
 * the confirmation, which makes the swap itself, and the picker redraws on OnManagerSetToPoint.
 */
#include "Ui/Managers/ManagersDialogs.h"

#include <algorithm>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Particles/ParticleSystem.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Components/UiParticleEffect.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Helpers/UiColors.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Managers/ManagersViewBuilder.h"
#include "Ui/Helpers/ViewParts.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace Ui {

using Definitions::Enums::Tier;
using ScreenParts::Find;
using ViewParts::ImagesUnder;
using ViewParts::ObjectAt;
using ViewParts::SetActive;

namespace {
// An empty list is a no-op, so a template without tinted images needs no special case.
void Tint(const std::vector<platform::ui::Image*>& images, const glm::vec4& color) {
    for (auto* image : images) image->SetColor(color);
}
// The content a popup's window frames.
void BindContent(DialogBase& dialog) {
    // Without a Content child the dialog's container is left as it was.
    if (auto* content = dialog.transform().Find("Content")) dialog.SetContainer(platform::ui::RectTransform::Of(*content));
}
} // namespace

// ---- DialogManagers ----

std::vector<std::string> DialogManagers::SortedManagerIds(const Game::ManagersData& data, const Definitions::Managers::ManagersDef& defs) {
    std::vector<std::string> ids;
    // The saved count is an upper bound, since the filter below can only drop ids.
    ids.reserve(data.Managers.size());
    // Saved ids that have no definition are left out, so the Get calls in the comparator below
    // only meet defined managers.
    for (const auto& [id, saved] : data.Managers)
        if (defs.Managers.contains(id)) ids.push_back(id);
    // Orders by three keys: not yet hired first, then higher tier, then higher level. Take level 0
    // tier 1, level 9 tier 1, level 3 tier 2 and level 5 tier 2: the result is level 0, then 5, 3
    // and 9. The stable sort leaves full ties in the order in which the saved data was walked.
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        const int levelA = data.Managers.at(a).Level, levelB = data.Managers.at(b).Level;
        const bool hiredA = levelA > 0, hiredB = levelB > 0;
        // When exactly one of the two is hired, the other one goes first, whatever their tiers.
        if (hiredA != hiredB) return !hiredA;
        const int tierA = static_cast<int>(defs.Managers.Get(a).Tier), tierB = static_cast<int>(defs.Managers.Get(b).Tier);
        if (tierA != tierB) return tierA > tierB;
        return levelA > levelB;
    });
    return ids;
}

void DialogManagers::CustomCreate() {
    // The base class sets itself up before this class looks up its own parts.
    DialogLobbyBase::CustomCreate();
    BindContent(*this);
    const auto& root = transform();
    // Both card groups and both headers sit under the same scroll content, so they share this
    // prefix.
    const std::string list = "Content/Scroll/Viewport/Content/";
    _goUnlocked = Find<platform::ui::RectTransform>(root, list + "Unlocked");
    _goLocked = Find<platform::ui::RectTransform>(root, list + "Locked");
    _widgetGroupHeaderFound = Find<WidgetGroupHeader>(root, list + "HeaderFound");
    _widgetGroupHeaderLocked = Find<WidgetGroupHeader>(root, list + "HeaderLocked");
}

// The headers are built before RefreshView, because RefreshView calls SetData on the found header
// to write its counts.
void DialogManagers::BuildView() {
    WrapWindow(GetCloseableConfig().SetLocalization("DialogHeader_Managers"));
    // Hiring counts as an upgrade here: it can change a card's grey state, its place in the order
    // and the number in the header, so the handler rebuilds the list.
    _subscribeAggregator->ListenGameEvent(_managersLogicManager->OnManagerUpgraded, [this](const std::string& id) { HandleManagerUpgrade(id); });
    if (_widgetGroupHeaderFound) _viewBuilder->AddInnerView(this, _widgetGroupHeaderFound, std::string());
    if (_widgetGroupHeaderLocked)
        _viewBuilder->AddInnerView(this, _widgetGroupHeaderLocked, Localization->GetLabel("DialogManagers_NotFound"));
    RefreshView();
}

// Only adds cards. Whoever calls it a second time must run RemoveCards first, or the earlier cards
// stay in the lists beside the new ones.
void DialogManagers::RefreshView() {
    // Both groups start hidden and are switched on by the first card that lands in them, so a
    // group without cards stays hidden.
    SetActive(_goUnlocked, false);
    SetActive(_goLocked, false);
    const auto& data = _gameContext->GameData->Managers;
    for (const std::string& id : SortedManagerIds(data, *_gameContext->Defs->Managers)) {
        const Game::ManagerData& saved = data.Managers.at(id);
        const bool hired = saved.Level > 0;
        WidgetManagerCardFull* card = nullptr;
        // Either cards or a level puts a manager in the found group. With 0 cards and level 2 it
        // is found; with 3 cards and level 0 it is found but grey; with 0 cards and level 0 it
        // goes to the locked group.
        if (saved.Cards > 0 || hired) {
            SetActive(_goUnlocked, true);
            card = CreateManagerCardFull(*_viewBuilder, this, _goUnlocked ? &_goUnlocked->transform() : nullptr, ManagerCardConfig::ShowAll());
            card->SetData(id);
            card->SetClickListener([this](const std::string& managerId) { ShowManagerUpgrade(*_viewBuilder, managerId); });
            // Grey marks a manager whose cards have been collected but who is not hired yet.
            card->SetGrayScale(!hired);
            // Only a manager who can still be hired is a target for this tutorial step, and the
            // binding needs the button's rectangle.
            if (!hired && card->GetWidgetManagerCard()->ButtonUiRect())
                _hardTutorialAggregator->Bind(this, card->GetWidgetManagerCard()->ButtonUiRect(),
                                              TargetManagerAvailableForHire);
        } else {
            SetActive(_goLocked, true);
            // Locked managers get the short card without name, level or progress. No click
            // listener is attached, so a tap does not open the upgrade window.
            card = CreateManagerCardFullShort(*_viewBuilder, this, _goLocked ? &_goLocked->transform() : nullptr,
                                              ManagerCardConfig(false, false, false, true, true, true));
            card->SetData(id);
            card->SetGrayScale(true);
        }
        // The map finds a card by manager id, while the vector keeps the display order and drives
        // removal. Both must be filled and cleared together.
        _managerCards[id] = card;
        _cardsInOrder.push_back(card);
    }
    if (_widgetGroupHeaderFound)
        _widgetGroupHeaderFound->SetData(Localization->GetLabelFormat("DialogManagers_Found", _managersLogicManager->GetUnlockedCount(),
                                                                      static_cast<int>(data.Managers.size())));
}

void DialogManagers::RemoveCards() {
    // The views are removed while the pointers are still at hand; clearing the lists first would
    // leave nothing to remove them by.
    for (auto* card : _cardsInOrder) RemoveInnerView(card);
    _cardsInOrder.clear();
    _managerCards.clear();
}

// The id is not used, because one upgrade can move a card and change the header count, so the
// whole list is rebuilt.
void DialogManagers::HandleManagerUpgrade(const std::string&) {
    RemoveCards();
    RefreshView();
}

void DialogManagers::CustomUninit() {
    // Only the pointers are dropped here, before the base class tears the dialog down, so nothing
    // can reach a card through them afterwards.
    _cardsInOrder.clear();
    _managerCards.clear();
    DialogLobbyBase::CustomUninit();
}

// ---- DialogManagerSet ----

ManagerSetChoice DialogManagerSet::Decide(const std::string& current, const std::string& clicked, bool clickedWorksElsewhere) {
    // Tapping the manager who already works at this point takes them off it. The test for an empty
    // current id keeps a vacant point from ever matching.
    if (!current.empty() && current == clicked) return ManagerSetChoice::Unassign;
    // A choice that displaces someone needs a confirmation. With A at this point, tapping B gives
    // Confirm; with the point vacant and B working at another one, tapping B also gives Confirm.
    if (!current.empty() || clickedWorksElsewhere) return ManagerSetChoice::Confirm;
    // Reached only when the point is vacant and the tapped manager is not working elsewhere, so
    // nothing is lost by acting at once.
    return ManagerSetChoice::Assign;
}

void DialogManagerSet::CustomCreate() {
    DialogBase::CustomCreate();
    BindContent(*this);
    const auto& root = transform();
    _containerManagers = Find<platform::ui::RectTransform>(root, "Content/Scroll/Viewport/Content");
    _goCardActive = ObjectAt(root, "Content/Slot/CardActive");
    _goCardInactive = ObjectAt(root, "Content/Slot/CardInactive");
    _goLevel = ObjectAt(root, "Content/Slot/CardActive/Level");
    _imageManager = Find<platform::ui::Image>(root, "Content/Slot/CardActive/Portrait");
    _labelManagerLevel = Find<platform::ui::Text>(root, "Content/Slot/CardActive/Level/Label");
    _pivotManagerStatBonuses = Find<platform::ui::RectTransform>(root, "Content/Bonuses");
    _imagesPrimary = ImagesUnder(root, "Content/Slot/Primary");
    _imagesSecondary = ImagesUnder(root, "Content/Slot/Secondary");
    // The template's colours are read now, before a refresh tints the images, because they are
    // needed again when the point has no manager. The first image stands for its group: on a
    // reset, the whole group takes that one colour.
    if (!_imagesPrimary.empty()) _defaultPrimaryColor = _imagesPrimary.front()->color();
    if (!_imagesSecondary.empty()) _defaultSecondaryColor = _imagesSecondary.front()->color();
}

void DialogManagerSet::BuildView(const std::string& miningPointId) {
    // Stored before anything else, since RefreshView and the card clicks ask the logic manager
    // about this point.
    _miningPointId = miningPointId;
    WrapWindow(GetCloseableConfig().SetLocalization(LabelsHelper::GetMiningPointNameKey(miningPointId)));
    // Name, level, effects and mining point are shown. Progress and the marker are left off, as
    // this dialog assigns managers and does not upgrade them.
    const ManagerCardConfig config(true, true, false, true, true, false);
    // Walks the definitions, so the cards follow the definitions' order and not the sorting used
    // in the collection.
    for (const auto& [id, def] : _gameContext->Defs->Managers->Managers) {
        // Locked managers get no card and so cannot be picked here.
        if (!_managersLogicManager->CheckIfManagerIsUnlocked(id)) continue;
        auto* card = CreateManagerCardFullShort(*_viewBuilder, this, _containerManagers ? &_containerManagers->transform() : nullptr, config);
        card->SetData(id);
        card->SetClickListener([this](const std::string& managerId) { HandleCardClick(managerId); });
        _managerCards[id] = card;
        if (auto* rect = card->GetWidgetManagerCard()->ButtonUiRect())
            _hardTutorialAggregator->Bind(this, rect, TargetPlaceManagerInSetDialog);
    }
    // Runs after the cards exist, because it looks up the employed manager's card in _managerCards
    // to mark it as selected.
    RefreshView();
    // Brings in assignments made outside this dialog's own click handler, above all the swap
    // carried out by the confirmation.
    _subscribeAggregator->ListenGameEvent(_managersLogicManager->OnManagerSetToPoint,
                                          [this](const std::string& managerId, const std::string& pointId) { HandleManagerSet(managerId, pointId); });
    // Clears the pointer whichever way the confirmation closes. Taps on the cards are ignored
    // while _confirm is set, so without this the picker would stop responding after the first
    // confirmation. The comparison skips other dialogs that close in the meantime.
    _subscribeAggregator->ListenGameEvent(_viewBuilder->OnDialogClosed, [this](DialogBase* closed) {
        if (closed == _confirm) _confirm = nullptr;
    });
}

void DialogManagerSet::ResetSelection() {
    for (auto& [id, card] : _managerCards) card->SetSelected(false);
}

// Can be run any number of times: the selection and the bonus rows are cleared before they are set
// again, so repeated events leave no duplicates.
void DialogManagerSet::RefreshView() {
    const std::string manager = _managersLogicManager->GetManagerEmployedAt(_miningPointId);
    const bool has = !manager.empty();
    SetActive(_goCardInactive, !has);
    SetActive(_goCardActive, has);
    SetActive(_goLevel, has);
    ResetSelection();
    RemoveBonusRows();
    if (has) {
        // Uses find instead of the index operator, which would insert a null card for a manager
        // that has none in this list.
        if (auto it = _managerCards.find(manager); it != _managerCards.end()) it->second->SetSelected(true);
        if (_labelManagerLevel) _labelManagerLevel->SetText(std::to_string(_managersLogicManager->GetManagerLevel(manager)));
        if (_imageManager) _imageManager->SetSpriteName(_gameContext->Defs->Managers->Managers.Get(manager).Icon);
        // One row is created for each stat that this manager boosts, so the number of rows can
        // differ from one manager to the next.
        for (auto stat : _managersLogicManager->GetManagerMiningPointStatsBonuses(manager))
            _widgetsManagerBonuses.push_back(CreateManagerBonusStat(
                *_viewBuilder, this, _pivotManagerStatBonuses ? &_pivotManagerStatBonuses->transform() : nullptr, manager, stat));
    }
    // Runs for a vacant point too, where the empty id brings back the template's colours.
    ColorizeTintedImages(manager);
}

void DialogManagerSet::RemoveBonusRows() {
    // Each row is removed from the dialog before its pointer is dropped.
    for (auto* row : _widgetsManagerBonuses) RemoveInnerView(row);
    _widgetsManagerBonuses.clear();
}

void DialogManagerSet::ColorizeTintedImages(const std::string& managerId) {
    // The empty id means no manager. The return keeps it away from the definition lookup below.
    if (managerId.empty()) {
        Tint(_imagesPrimary, _defaultPrimaryColor);
        Tint(_imagesSecondary, _defaultSecondaryColor);
        return;
    }
    const auto& settings = TierSettings(*_gameContext, _gameContext->Defs->Managers->Managers.Get(managerId).Tier);
    Tint(_imagesPrimary, ColorOf(settings.Primary));
    Tint(_imagesSecondary, ColorOf(settings.Secondary));
}

// Gathers the facts about the tap, lets Decide choose, and then carries out the choice. Decide
// takes only its arguments into account, so the rules can be followed without a dialog.
void DialogManagerSet::HandleCardClick(const std::string& managerId) {
    // One choice per tap: while the confirmation is up, the cards behind it wait.
    if (_confirm) return;
    std::string elsewhere;
    // The point id is compared only after the call reports that the manager is employed. Someone
    // working at this very point is not busy in this sense, and Decide handles that case by
    // comparing ids.
    const bool busy = _managersLogicManager->TryGetManagerEmployed(managerId, elsewhere) && elsewhere != _miningPointId;
    switch (Decide(_managersLogicManager->GetManagerEmployedAt(_miningPointId), managerId, busy)) {
    case ManagerSetChoice::Unassign:
        // Takes the manager by id, and the refresh after it shows the vacant slot.
        _managersLogicManager->ResetPointManager(managerId);
        RefreshView();
        break;
    case ManagerSetChoice::Confirm:
        // Nothing is assigned yet. The kept pointer blocks further taps until the dialog closes,
        // and the confirmation performs the change if it is accepted.
        _confirm = ShowManagerConfirm(*_viewBuilder, _miningPointId, managerId);
        break;
    case ManagerSetChoice::Assign:
        _managersLogicManager->SetManagerToPoint(managerId, _miningPointId);
        if (auto it = _managerCards.find(managerId); it != _managerCards.end()) it->second->SetSelected(true);
        RefreshView();
        break;
    }
}

// Both ids are ignored: RefreshView asks who works at this dialog's own point, which also covers a
// manager who has just been moved away from it.
void DialogManagerSet::HandleManagerSet(const std::string&, const std::string&) { RefreshView(); }

void DialogManagerSet::CustomUninit() {
    _widgetsManagerBonuses.clear();
    _managerCards.clear();
    // Forgets the confirmation without closing it; that dialog has its own lifetime.
    _confirm = nullptr;
    DialogBase::CustomUninit();
}

// ---- DialogManagerConfirm ----

void DialogManagerConfirm::CustomCreate() {
    DialogBase::CustomCreate();
    BindContent(*this);
    const auto& root = transform();
    _widgetManagerCurrent = Find<WidgetManagerCardFull>(root, "Content/Current");
    _widgetManagerTarget = Find<WidgetManagerCardFull>(root, "Content/Target");
    _sceneObjectManagerBlob = ObjectAt(root, "Content/Blob");
    _labelManagerBusy = Find<platform::ui::Text>(root, "Content/LabelBusy");
    _pivotConfirm = root.Find("Content/PivotButtons/PivotConfirm");
    _pivotClose = root.Find("Content/PivotButtons/PivotNo");
}

// The point is the one the picker was opened for, and the manager is the one tapped there. Both
// are kept for the click that comes later.
void DialogManagerConfirm::BuildView(const std::string& miningPointId, const std::string& managerId) {
    _miningPointId = miningPointId;
    _managerId = managerId;
    // Rearmed at each build, so that a new confirmation can act even if an earlier one was
    // accepted.
    _confirmed = false;
    // With a window that is not closeable and has no header, the choice is left to the two buttons
    // below.
    WrapWindow(GetNotCloseableConfig().SetFlags(SystemUi::WindowFlags::HideHeader));
    const auto upper = platform::ui::FontStyles::UpperCase;
    const glm::vec2 size{340.0f, 130.0f};
    // This button needs its own action, because accepting has to make the swap before the dialog
    // closes.
    _buttonConfirm = SystemUi::CreateButton(*_viewBuilder, this, _pivotConfirm,
                                            SystemUi::ButtonConfig::CreateGreen()
                                                .SetLocalization("Button_Swap", SystemUi::ButtonContentPlacement::Lower, upper)
                                                .SetSize(size)
                                                .SetActiveClick([this] { HandleConfirmClick(); }));
    // Has no click action in its config; the SetDialogCloseButton call below gives it its role, so
    // declining changes nothing.
    _widgetButtonClose = SystemUi::CreateButton(*_viewBuilder, this, _pivotClose,
                                                SystemUi::ButtonConfig::CreateYellow()
                                                    .SetLocalization("Button_No", SystemUi::ButtonContentPlacement::Lower, upper)
                                                    .SetSize(size));
    SetDialogCloseButton(_widgetButtonClose);

    // Both cards use one config, so they show the same parts and can be compared side by side.
    const ManagerCardConfig config(true, true, false, true, false, false);
    if (_widgetManagerTarget) {
        // The config goes in when the view is added, and the manager id follows, the same order as
        // for cards created from code.
        _viewBuilder->AddInnerView(this, _widgetManagerTarget, config);
        _widgetManagerTarget->SetData(managerId);
    }
    if (_labelManagerBusy)
        _labelManagerBusy->SetText(Localization->GetLabelFormat("Label_ManagerBusy",
                                                                Localization->GetLabel(LabelsHelper::GetMiningPointNameKey(miningPointId))));
    const std::string current = _managersLogicManager->GetManagerEmployedAt(miningPointId);
    // The blob stands in for the current manager when the point is vacant. That happens when the
    // tapped manager is busy at another point: there is nobody to replace, yet the move still
    // needs a yes.
    SetActive(_sceneObjectManagerBlob, current.empty());
    SetActive(_widgetManagerCurrent, !current.empty());
    // The current card is built only when there is a manager to show; otherwise it stays hidden
    // and receives no data.
    if (!current.empty() && _widgetManagerCurrent) {
        _viewBuilder->AddInnerView(this, _widgetManagerCurrent, config);
        _widgetManagerCurrent->SetData(current);
    }
}

void DialogManagerConfirm::HandleConfirmClick() {
    // The swap is made once, even when a second tap lands during the hide.
    if (_confirmed) return;
    // Set before the assignment, so that anything the assignment triggers already finds the dialog
    // marked as done.
    _confirmed = true;
    // The swap comes before the close, while the dialog and its two stored ids are certainly still
    // valid.
    _managersLogicManager->SetManagerToPoint(_managerId, _miningPointId);
    _viewBuilder->CloseDialog(this);
}

void DialogManagerConfirm::CustomUninit() {
    _buttonConfirm = _widgetButtonClose = nullptr;
    DialogBase::CustomUninit();
}

// ---- DialogManagerUpgrade ----

size_t DialogManagerUpgrade::TierColorIndex(Tier tier) {
    // Maps by name and not by casting, so the order of the burst colours does not depend on the
    // numeric values of the enum.
    switch (tier) {
    case Tier::Rare: return 0;
    case Tier::Epic: return 1;
    case Tier::Legendary: return 2;
    }
    // Reached only by a value outside the three cases. Throwing makes a newly added tier show up
    // at once instead of borrowing another tier's colour.
    throw platform::ArgumentOutOfRangeException("tier " + std::to_string(static_cast<int>(tier)) + " is not Rare, Epic or Legendary");
}

void DialogManagerUpgrade::CustomCreate() {
    DialogBase::CustomCreate();
    BindContent(*this);
    const auto& root = transform();
    _imageManager = Find<platform::ui::Image>(root, "Content/Portrait");
    _imageRarityBgr = Find<platform::ui::Image>(root, "Content/RarityBgr");
    _labelManagerName = Find<platform::ui::Text>(root, "Content/Name");
    _labelManagerTier = Find<platform::ui::Text>(root, "Content/Tier");
    _labelManagerLevel = Find<platform::ui::Text>(root, "Content/Portrait/Level/Label");
    _goProgress = ObjectAt(root, "Content/Progress");
    _imageCardsProgress = Find<platform::ui::Image>(root, "Content/Progress/Icon");
    _imageProgressBar = Find<platform::ui::Image>(root, "Content/Progress/Bar/Fill");
    _labelProgressValue = Find<platform::ui::Text>(root, "Content/Progress/Bar/Value");
    _widgetManagerBonusStatWithUpgrades = Find<WidgetManagerBonusStatWithUpgrades>(root, "Content/Bonuses");
    _imagesPrimary = ImagesUnder(root, "Content/Primary");
    _imagesSecondary = ImagesUnder(root, "Content/Secondary");
    // The button and the image on the next line are two components of the same object: one
    // controls clicks, the other the sprite.
    _widgetButtonUpgrade = Find<platform::ui::Button>(root, "Content/ButtonUpgrade");
    _imageButtonUpgrade = Find<platform::ui::Image>(root, "Content/ButtonUpgrade");
    _goMarker = ObjectAt(root, "Content/ButtonUpgrade/Marker");
    _labelUpgradeButtonTitle = Find<platform::ui::Text>(root, "Content/ButtonUpgrade/Title");
    _imageIconCards = Find<platform::ui::Image>(root, "Content/ButtonUpgrade/Price/Cards/Icon");
    _labelCards = Find<platform::ui::Text>(root, "Content/ButtonUpgrade/Price/Cards/Label");
    _imageIconManagersCurrency = Find<platform::ui::Image>(root, "Content/ButtonUpgrade/Price/Currency/Icon");
    _labelManagersCurrencyPrice = Find<platform::ui::Text>(root, "Content/ButtonUpgrade/Price/Currency/Label");
    _particlesUpgrade = Find<UiParticleEffect>(root, "Content/Particles/Burst");
}

// Sets what an upgrade leaves alone, such as portrait, name, tier, icons and tints. What does
// change with level or resources is left to RefreshView, which runs last and again after each
// successful upgrade.
void DialogManagerUpgrade::BuildView(const std::string& managerId) {
    _managerId = managerId;
    // A fresh build starts unlocked, so the first tap is accepted.
    _upgradeLocked = false;
    WrapWindow(GetCloseableConfig().SetFlags(SystemUi::WindowFlags::HideHeader));
    if (_widgetButtonUpgrade) _subscribeAggregator->ListenClick(*_widgetButtonUpgrade, [this] { HandleUpgradeManagerClick(); });
    const auto& def = _gameContext->Defs->Managers->Managers.Get(managerId);
    const auto& tier = TierSettings(*_gameContext, def.Tier);
    if (_imageManager) _imageManager->SetSpriteName(def.Icon);
    if (_labelManagerName) _labelManagerName->SetText(Localization->GetLabel(LabelsHelper::GetManagerNameKey(managerId)));
    if (_labelManagerTier) _labelManagerTier->SetText(Localization->GetLabel(LabelsHelper::GetTierNameKey(def.Tier)));
    if (_widgetManagerBonusStatWithUpgrades) {
        // The bonus list is added to the dialog before it receives its manager. The true asks it
        // to show where the manager works.
        _viewBuilder->AddInnerView(this, _widgetManagerBonusStatWithUpgrades);
        _widgetManagerBonusStatWithUpgrades->SetData(managerId, true);
    }
    // The price and the progress bar both count cards of the manager's tier, so they use the same
    // card picture.
    if (_imageIconCards) _imageIconCards->SetSpriteName(tier.CardImage);
    if (_imageCardsProgress) _imageCardsProgress->SetSpriteName(tier.CardImage);
    if (_imageIconManagersCurrency)
        _imageIconManagersCurrency->SetSpriteName(UiHelper::GetButtonSpriteNameForCurrency(*_gameContext->Defs, Game::Currencies::ManagerUpgrade));
    if (_widgetButtonUpgrade)
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetButtonUpgrade->transform()),
                                      TargetUpgradeManager);
    ColorizeTintedImages(def.Tier);
    RefreshView();
}

void DialogManagerUpgrade::ColorizeTintedImages(Tier tier) {
    const auto& settings = TierSettings(*_gameContext, tier);
    Tint(_imagesPrimary, ColorOf(settings.Primary));
    Tint(_imagesSecondary, ColorOf(settings.Secondary));
    if (_imageRarityBgr) _imageRarityBgr->SetColor(ColorOf(settings.UpgradeDialogRarityBgr));
}

bool DialogManagerUpgrade::UpgradeButtonInteractable() const {
    // True only if the button exists, is not hidden as it is at the maximum level, and is enabled
    // by sufficient resources. The active test covers the button's own object, not its parents.
    return _widgetButtonUpgrade && _widgetButtonUpgrade->gameObject().activeSelf() && _widgetButtonUpgrade->interactable();
}

void DialogManagerUpgrade::RefreshView() {
    // Comes before the branch for the maximum level, so the multipliers are also redrawn after the
    // final upgrade.
    if (_widgetManagerBonusStatWithUpgrades) _widgetManagerBonusStatWithUpgrades->RefreshView();
    const int level = _managersLogicManager->GetManagerLevel(_managerId);
    if (_labelManagerLevel) _labelManagerLevel->SetText(std::to_string(level));
    // At the maximum level there is no next step to price, so the method returns before it asks
    // for a cost, and the button is hidden.
    if (_managersLogicManager->CheckIfManagerIsMaxLevel(_managerId)) {
        SetActive(_widgetButtonUpgrade, false);
        if (_labelProgressValue) _labelProgressValue->SetText(Localization->GetLabel("Max"));
        if (_imageProgressBar) _imageProgressBar->SetFillAmount(0.0f);
        return;
    }
    const Game::ManagerUpgradeCost cost = _managersLogicManager->GetManagerUpgradeCost(_managerId);
    const int cards = _managersLogicManager->GetManagerCards(_managerId);
    const double currency = _currencyLogicManager->GetValue(Game::Currencies::ManagerUpgrade);
    // One answer from the logic manager drives the button, its sprite and the marker together, so
    // these three cannot disagree.
    const bool enough = _managersLogicManager->IsEnoughResourcesToUpgradeManager(_managerId);
    // Undoes the hiding done in the branch above, in case the view last showed a manager at the
    // maximum level.
    SetActive(_widgetButtonUpgrade, true);
    SetActive(_goProgress, true);
    if (_widgetButtonUpgrade) _widgetButtonUpgrade->SetInteractable(enough);
    if (_imageButtonUpgrade) _imageButtonUpgrade->SetSpriteName(enough ? "Button_Green" : "Button_Disabled");
    SetActive(_goMarker, enough);
    if (_imageProgressBar)
        _imageProgressBar->SetFillAmount(cost.CardsCost > 0 ? std::min(1.0f, static_cast<float>(cards) / static_cast<float>(cost.CardsCost)) : 0.0f);
    // The text is not capped: with 15 cards and a cost of 10 it reads 15/10, which shows the
    // surplus that the bar cannot.
    if (_labelProgressValue) _labelProgressValue->SetText(std::to_string(cards) + "/" + std::to_string(cost.CardsCost));
    // The icon's parent also holds the price label, so switching the parent hides both when the
    // step costs no currency.
    if (_imageIconManagersCurrency && _imageIconManagersCurrency->transform().parent())
        _imageIconManagersCurrency->transform().parent()->gameObject().SetActive(cost.CurrencyCost != 0.0);
    if (_labelUpgradeButtonTitle)
        _labelUpgradeButtonTitle->SetText(Localization->GetLabel(level > 0 ? "UpgradeButton_Upgrade" : "UpgradeButton_Unlock"));
    if (_labelCards) {
        _labelCards->SetText(std::to_string(cost.CardsCost));
        // Red marks the resource that falls short. Having exactly the cost is enough: 10 cards
        // against a cost of 10 stay white.
        _labelCards->SetColor(cards < cost.CardsCost ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f));
    }
    if (_labelManagersCurrencyPrice) {
        _labelManagersCurrencyPrice->SetText(Tools::ScientificNotation::ShowPossession(cost.CurrencyCost));
        // Checked apart from the cards, so a player who lacks only currency sees just this price
        // in red.
        _labelManagersCurrencyPrice->SetColor(cost.CurrencyCost > currency ? UiColors::TextColorRed : glm::vec4(1.0f));
    }
}

void DialogManagerUpgrade::HandleUpgradeManagerClick() {
    // One charge per burst: a tap while the last upgrade's burst plays does nothing.
    if (_upgradeLocked) return;
    // A refused upgrade returns before the lock, so the next tap can try again at once, and no
    // burst plays.
    if (!_managersLogicManager->TryUpgradeManager(_managerId, "managers_dialog")) return;
    _upgradeLocked = true;
    // The lock is lifted by time and not by the end of the particles, so it also works when the
    // template has no particle effect.
    _processAggregator->FireAfterDelay([this] { _upgradeLocked = false; }, UpgradeLockSeconds);
    // The new level and the next cost are drawn before the burst starts over them.
    RefreshView();
    PlayUpgradeEffects();
}

void DialogManagerUpgrade::PlayUpgradeEffects() {
    const size_t index = TierColorIndex(_gameContext->Defs->Managers->Managers.Get(_managerId).Tier);
    // The size check keeps LastBurstColor at its previous value if the table has no entry for this
    // tier. The colour is recorded even when there is no effect to play.
    if (index < _particlesUpgradeTierColors.size()) LastBurstColor = _particlesUpgradeTierColors[index];
    if (!_particlesUpgrade) return;
    // The burst may consist of several particle systems, and each one found under the effect gets
    // the tier's colour.
    for (auto* system : _particlesUpgrade->gameObject().GetComponentsInChildren<platform::ParticleSystem>(true)) {
        platform::ParticleSystemDef def = system->def();
        // Works on a copy of the system's settings, so the rest of its setup is kept. Giving both
        // start colours the same value leaves no range between them.
        def.startColorA = def.startColorB = LastBurstColor;
        system->Setup(def);
    }
    // Restarted after the new settings are in place, so that the burst begins with this tier's
    // colour.
    _particlesUpgrade->Restart();
}

void DialogManagerUpgrade::CustomUninit() {
    // Leaves no lock behind for the next time the dialog is opened.
    _upgradeLocked = false;
    DialogBase::CustomUninit();
}

} // namespace Ui
