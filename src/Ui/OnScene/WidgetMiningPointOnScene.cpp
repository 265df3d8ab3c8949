/*
 * Drives the build button over a mining point: whether it is shown, whether it looks affordable
 * and whether a tap counts. BuildView fills in the price, subscribes to the events and ends with a
 * first refresh. Unlocks and upgrades lead to RefreshView, which decides visibility and then the
 * grey look; a currency change needs only the latter. The tutorial lock is kept apart in _locked
 * and affects the tap alone.
 */
#include "Ui/OnScene/WidgetMiningPointOnScene.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Constants/Constants.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/OnScene/OnSceneViewBuilder.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

using Definitions::Constants::Currencies;
using Definitions::Constants::HardTutorialElements;
using Definitions::Constants::HardTutorialGameConstants;
using Definitions::Enums::LockedUiTags;

void WidgetMiningPointOnScene::CustomCreate() {
    _widgetButtonUnlock = ScreenParts::Find<SystemUi::WidgetButton>(transform(), "ButtonUnlock");
    _labelPrice = ScreenParts::Find<platform::ui::Text>(transform(), "ButtonUnlock/ButtonStandard/AnimationRoot/Price");
}

void WidgetMiningPointOnScene::CustomUninit() {
    // These are raw pointers to effects gathered for the finished build; they and the lock are
    // dropped so that the next build starts afresh.
    _grayscaleEffects.clear();
    _locked = false;
    WidgetOnSceneLockedOnTransformBase::CustomUninit();
}

void WidgetMiningPointOnScene::BuildView(const platform::Transform* miningPointTransform, const std::string& miningPointId) {
    InitOnSceneBase(miningPointTransform);
    _miningPointId = miningPointId;
    if (_widgetButtonUnlock) {
        _viewBuilder->AddInnerView(this, _widgetButtonUnlock,
                                   SystemUi::ButtonConfig::CreateNoSpriteChange().SetActiveClick([this] { HandleUnlockClick(); }));
    }
    const double price = _miningPointsLogicManager->GetMiningPointUnlockPrice(miningPointId);
    if (_labelPrice) _labelPrice->SetText(Tools::ScientificNotation::ShowPossession(price));
    // Has to come before the final RefreshView, which greys the button through this list.
    CollectInChildren(transform(), _grayscaleEffects);

    _subscribeAggregator->ListenGameEvent(_miningPointsLogicManager->OnMiningPointUnlocked, this,
                                          &WidgetMiningPointOnScene::HandleMiningPointUnlocked);
    _subscribeAggregator->ListenGameEvent(
        _upgradesLogicManager->GetUpgradeUnlockEventWithBonusType<Definitions::Upgrades::Bonuses::UnlockMiningPointsUpgradeBonusDef>(), this,
        &WidgetMiningPointOnScene::HandleMiningPointsUpgradeUnlocked);
    _subscribeAggregator->ListenGameEvent(_currencyLogicManager->OnCurrencyChanged, this, &WidgetMiningPointOnScene::HandleCurrencyChanged);

    auto* buttonRect = _widgetButtonUnlock ? platform::ui::RectTransform::Of(_widgetButtonUnlock->transform()) : nullptr;
    if (miningPointId == HardTutorialGameConstants::MiningPoint1) {
        // The tutorial's first purchase: never locked.
        if (buttonRect) _hardTutorialAggregator->Bind(this, buttonRect, HardTutorialElements::WidgetButtonBuildMine1);
        _locked = false;
    } else {
        _locked = !_unlockUiManager->CheckIsUiUnlocked(LockedUiTags::BuildMiningPoint);
        // An unlocked interface needs no further news, so only a locked view subscribes.
        if (_locked) _subscribeAggregator->ListenGameEvent(_unlockUiManager->OnUIUnlocked, this, &WidgetMiningPointOnScene::HandleUiUnlocked);
        if (miningPointId == HardTutorialGameConstants::MiningPoint2 && buttonRect)
            _hardTutorialAggregator->Bind(this, buttonRect, HardTutorialElements::WidgetButtonBuildMine2);
    }
    RefreshView();
}

void WidgetMiningPointOnScene::RefreshView() {
    // Both conditions are needed: the point must be open for purchase and not already bought.
    const bool available = _miningPointsLogicManager->CheckMiningPointCanBeUnlocked(_miningPointId) &&
                           !_miningPointsLogicManager->CheckIsMiningPointUnlocked(_miningPointId);
    // Activation comes first because RefreshButtonActiveState returns at once for an inactive
    // object; in the other order a tag that has just appeared would keep its old grey state.
    gameObject().SetActive(available);
    RefreshButtonActiveState();
}

void WidgetMiningPointOnScene::RefreshButtonActiveState() {
    if (!gameObject().activeSelf()) return;
    const bool affordable =
        _currencyLogicManager->HaveEnough(Currencies::Soft, _miningPointsLogicManager->GetMiningPointUnlockPrice(_miningPointId));
    // This changes the look only. A grey button still takes taps, and HandleUnlockClick leaves the
    // purchase attempt to TryUnlockMiningPoint.
    for (auto* effect : _grayscaleEffects) effect->SetEffect(!affordable);
}

void WidgetMiningPointOnScene::HandleUnlockClick() {
    if (_locked) return;
    _miningPointsLogicManager->TryUnlockMiningPoint(_miningPointId);
}

// The id is ignored: the view asks the manager about its own point again, whichever point was
// unlocked.
void WidgetMiningPointOnScene::HandleMiningPointUnlocked(std::string) { RefreshView(); }

void WidgetMiningPointOnScene::HandleMiningPointsUpgradeUnlocked(const Definitions::Upgrades::Bonuses::UnlockMiningPointsUpgradeBonusDef&) {
    RefreshView();
}

void WidgetMiningPointOnScene::HandleCurrencyChanged(std::string, double) { RefreshButtonActiveState(); }

void WidgetMiningPointOnScene::HandleUiUnlocked(LockedUiTags) {
    // The tag isn't compared; asking the manager again keeps the lock in place when some other
    // part of the interface was unlocked.
    _locked = !_unlockUiManager->CheckIsUiUnlocked(LockedUiTags::BuildMiningPoint);
}

} // namespace Ui
