/*
 * Draws the cleaning feature from saved game data and from the cleaning, upgrade and offer logic:
 * a dialog for one cleaning point, a factory dialog with its robot places, and a counter of
 * available robots. The point dialog sets rewards and its countdown on state events, while a
 * routine keeps polling for visible sections, robot count and progress. Robot places and the
 * counter redraw on logic events. Sending a robot and claiming leave through callbacks, ad-paid
 * actions through the cleaning logic, and the resulting changes return as events or are seen by
 * the polling.
 */
#include "Ui/Cleaning/CleaningDialogs.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Placements/PlacementsHolderDef.h"
#include "Game/Features/Cleaning/Data/SavedTime.h"
#include "Gui/Graphic.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetTimer.h"
#include "Ui/Cleaning/CleaningViewBuilder.h"
#include "Ui/Helpers/CleaningRewardsHelper.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/TimeFormatter.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetOfferButton.h"
#include "Ui/Widgets/WidgetsViewBuilder.h"

namespace Ui {

using Game::CleaningBotState;
using Game::CleaningPointState;
using SystemUi::ButtonConfig;
using SystemUi::ButtonContentPlacement;
using Tools::TimeFormatMode;

namespace {
// The current state is compared first because UpdateView calls this repeatedly, and an unchanged
// object should not be switched again.
void Show(platform::GameObject* go, bool visible) {
    if (go && go->activeSelf() != visible) go->SetActive(visible);
}
void Show(const std::vector<platform::GameObject*>& objects, bool visible) {
    for (auto* go : objects) Show(go, visible);
}
// A missing path gives null, which Show accepts, so a prefab may lack a section.
platform::GameObject* Object(const platform::Transform& root, const char* path) {
    auto* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}
// Every object below the root with that name.
void CollectNamed(const platform::Transform& root, std::string_view name, std::vector<platform::GameObject*>& out) {
    // The search also goes below a match, so nested objects of the same name are found. Results
    // are appended, and the list is not cleared here.
    for (platform::Transform* child : root.children()) {
        if (child->gameObject().name() == name) out.push_back(&child->gameObject());
        CollectNamed(*child, name, out);
    }
}
// Skipping equal text spares the label a needless update when a refresh changes nothing.
void SetTextIfChanged(platform::ui::Text* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}
// A timer counting down to that saved end (now when it does not read).
SystemUi::WidgetTimerConfig CountDownTo(const std::string& savedEnd) {
    const auto saved = Game::SavedTime::ReadDateTime(savedEnd);
    // An end time that cannot be read becomes the present moment, so the timer has nothing left to
    // count instead of failing.
    const auto end = saved ? std::chrono::time_point_cast<std::chrono::system_clock::duration>(*saved) : std::chrono::system_clock::now();
    return SystemUi::WidgetTimerConfig::Create(end,
                                               TimeFormatMode::Colon_MinutesSeconds, nullptr, false, false);
}
// The size is a default: callers chain another SetSize for wider or smaller buttons.
ButtonConfig GreenButton(const std::string& text, std::function<void()> onClick) {
    return ButtonConfig::CreateGreen()
        .SetText(text, ButtonContentPlacement::Lower, platform::ui::FontStyles::UpperCase)
        .SetSize({420.0f, 150.0f})
        .SetActiveClick(std::move(onClick));
}
} // namespace

// ---- the point dialog ----

float DialogCleaningPoint::RemainingFraction(std::int64_t targetMs, std::int64_t nowMs, std::int64_t totalMs) {
    // A zero or negative duration counts as finished, which also keeps the division below from
    // dividing by zero.
    if (totalMs <= 0) return 0.0f;
    // With 30000 ms left of 120000 the result is 0.25. A target already past gives a negative
    // value, clamped to 0, and a target further away than the whole duration is clamped to 1.
    const double left = static_cast<double>(targetMs - nowMs) / static_cast<double>(totalMs);
    return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

void DialogCleaningPoint::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& root = transform();
    if (auto* content = root.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    // These paths start with Content because the window has not been wrapped yet; BuildView
    // searches from the container instead. Both sets of paths must follow the same prefab.
    _labelRobotCount = ScreenParts::Find<platform::ui::Text>(root, "Content/Robots/LabelRobotCount");
    _goNotBuilt = Object(root, "Content/NotBuilt");
    _goSendRobot = Object(root, "Content/SendRobot");
    _goProcessing = Object(root, "Content/Processing");
    _goFinished = Object(root, "Content/Finished");
    // There can be several objects named Offer, and UpdateOfferView shows or hides them together.
    CollectNamed(root, "Offer", _goOffer);
    _labelCleaningTime = ScreenParts::Find<platform::ui::Text>(root, "Content/SendRobot/LabelCleaningTime");
    _imageRewardIcon = ScreenParts::Find<platform::ui::Image>(root, "Content/SendRobot/Reward/Icon");
    _labelRewardCount = ScreenParts::Find<platform::ui::Text>(root, "Content/SendRobot/Reward/LabelCount");
    _imageRewardIconProcessing = ScreenParts::Find<platform::ui::Image>(root, "Content/Processing/Reward/Icon");
    _labelRewardCountProcessing = ScreenParts::Find<platform::ui::Text>(root, "Content/Processing/Reward/LabelCount");
    _imageRewardIconFinished = ScreenParts::Find<platform::ui::Image>(root, "Content/Finished/Reward/Icon");
    _labelRewardCountFinished = ScreenParts::Find<platform::ui::Text>(root, "Content/Finished/Reward/LabelCount");
}

Game::CleaningPointData& DialogCleaningPoint::Data() const {
    auto& points = _gameContext->GameData->Cleaning.CleaningPoints;
    auto it = points.find(_index);
    // A missing point throws instead of being inserted, as operator[] would do, so a wrong index
    // cannot add an entry to the saved data. The returned reference points into that live data.
    if (it == points.end())
        throw platform::KeyNotFoundException("The given key '" + std::to_string(_index) + "' was not present in the dictionary.");
    return it->second;
}

// The order matters: the window is wrapped before parts are looked up, and the buttons, timer and
// bar exist before the first draw, which skips those that are null.
void DialogCleaningPoint::BuildView(int cleaningPointIndex, PointAction onRobotSent, PointAction onRewardClicked,
                                    std::function<void()> onGetUpgradeButtonClicked) {
    _index = cleaningPointIndex;
    _onRobotSent = std::move(onRobotSent);
    _onRewardClicked = std::move(onRewardClicked);
    _onGetUpgradeButtonClicked = std::move(onGetUpgradeButtonClicked);
    // Each build gets a new token. Replacing the old one expires it, so an ad answer still pending
    // from an earlier build is dropped.
    _alive = std::make_shared<int>(0);
    // RemainingFraction stays between 0 and 1, so -1 differs from every result and the first
    // progress update always reaches the bar.
    _shownFraction = -1.0f;
    WrapWindow(GetCloseableConfig().SetLocalization("DialogHeader_CleaningPoint"));

    // The window has taken the content in: its parts are found from the content.
    const platform::Transform& root = Container()->transform();
    // These texts do not depend on the point's state, so they are set once here and not in the
    // refresh methods.
    for (const auto& [path, key] : {std::pair{"NotBuilt/LabelDescription", "CleaningPoint_Description_NotBuilt"},
                                    std::pair{"SendRobot/LabelDescription", "CleaningPoint_Description_SendRobot"},
                                    std::pair{"Processing/LabelDescription", "CleaningPoint_Description_CleaningInProgress"},
                                    std::pair{"Finished/LabelDescription", "CleaningPoint_Description_Finished"},
                                    std::pair{"Offer/LabelOffer", "CleaningPoint_Description_Offer"}})
        SetTextIfChanged(ScreenParts::Find<platform::ui::Text>(root, path), Localization->GetLabel(key));
    auto& builder = *_viewBuilder;
    _widgetBuyCleaningFactoryButton = SystemUi::CreateButton(
        builder, this, root.Find("NotBuilt/PivotButton"),
        GreenButton(Localization->GetLabel("CleaningPoint_Button_BuyCleaningFactory"), [this] { HandleBuyCleaningFactoryButtonClicked(); })
            .SetSize({640.0f, 150.0f}));
    // UpdateView disables this button when no robot is available, and the empty inactive click
    // makes a tap do nothing then. The robot itself is sent by the owner's callback.
    _widgetSendRobotButton = SystemUi::CreateButton(builder, this, root.Find("SendRobot/PivotButton"),
                                                    GreenButton(Localization->GetLabel("CleaningPoint_Button_SendRobot"), [this] {
                                                        if (_onRobotSent) _onRobotSent(_index);
                                                    }).SetInactiveClick([] {}));
    _widgetRewardButton = SystemUi::CreateButton(builder, this, root.Find("Finished/PivotClaim"),
                                                 GreenButton(Localization->GetLabel("AdsButton_Claim"), [this] { HandleRewardGet(); }));

    const std::string skip = Localization->GetLabel("CleaningPoint_Button_SkipFree");
    // The ad button needs an action, but the skip itself is done by SkipTimeForAd in the payment
    // below, so HandleTimeSkipped has nothing to do.
    _widgetSkipTimeButton = CreateAdsButtonsView(builder, this, root.Find("Processing/PivotButton"),
                                                 Definitions::Placements::PlacementConstants::CleaningSkipTime, skip, skip,
                                                 [this] { HandleTimeSkipped(); }, [] {}, true);
    PayBy(_widgetSkipTimeButton, [this](std::function<void(bool)> done) { return _cleaningLogicManager->SkipTimeForAd(_index, std::move(done)); });
    const std::string x2 = Localization->GetLabel("AdsButton_ClaimX2");
    _widgetX2RewardButton = CreateAdsButtonsView(builder, this, root.Find("Finished/PivotX2"),
                                                 Definitions::Placements::PlacementConstants::CleaningDoubleReward, x2, x2,
                                                 [this] { HandleX2RewardGet(); }, [] {}, true);
    // The payment multiplies the stored reward by 2, and the button's own action then goes through
    // the same claim as the plain button.
    PayBy(_widgetX2RewardButton,
          [this](std::function<void(bool)> done) { return _cleaningLogicManager->MultiplyCleaningRewardForAd(_index, 2, std::move(done)); });

    _subscribeAggregator->ListenGameEvent(_cleaningLogicManager->CleaningPointStateUpdated, this,
                                          &DialogCleaningPoint::HandleCleaningPointStateUpdated);
    _widgetTimer = SystemUi::CreateTimer(builder, this, root.Find("Processing/PivotTimer"), CountDownTo(""));
    _sliderProgress = CreateProgressBar(builder, this, root.Find("Processing/PivotProgress"));

    if (_widgetSendRobotButton)
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetSendRobotButton->transform()), TargetSendRobot);
    if (_widgetRewardButton)
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetRewardButton->transform()), TargetGetReward);

    // Events report only later changes, so the first draw is made by hand. It comes after the
    // timer is created; otherwise a point already being cleaned would open without its countdown.
    HandleCleaningPointStateUpdated(_index);
    // UpdateRoutine yields before its first update, so without this call the dialog would open
    // with its sections not yet chosen.
    UpdateView();
    _processAggregator->RegisterCoroutine(UpdateRoutine(), Core::Client::CoroutineOrder::Default);

    _widgetBuyBotsButton = CreateOfferButton(builder, this, root.Find("Offer/PivotButton"), CleaningBotsOfferId, true);
    // When the offer does not exist there is no event to follow, and UpdateOfferView keeps the
    // offer parts hidden.
    if (auto* offer = _offersLogicManager->TryGetOffer(CleaningBotsOfferId))
        _subscribeAggregator->ListenGameEvent(offer->OnRewardsReceived, this, &DialogCleaningPoint::UpdateOfferView);
    UpdateOfferView();
}

// Connects an ad button to a cleaning logic call. The pay function returns whether the ad request
// was started and reports the outcome later through the callback it is given.
void DialogCleaningPoint::PayBy(WidgetAdsButtonsView* button, std::function<bool(std::function<void(bool)>)> pay) {
    if (!button) return;
    button->SetPayment([this, pay = std::move(pay)](std::function<void(bool)> done) {
        // The answer may arrive after the dialog was torn down. The weak token does not keep
        // anything alive; it only tells whether the build that asked still exists, and if not the
        // answer is ignored.
        const std::weak_ptr<int> token = _alive;
        auto answer = [token, done](bool ok) {
            if (!token.expired()) done(ok);
        };
        // A false return means no answer will follow, so the button is told here. A pay function
        // must not both answer and return false, or done would run twice.
        if (!pay(answer)) done(false);
    });
}

void DialogCleaningPoint::HandleCleaningPointStateUpdated(int index) {
    // The event is raised for any point, and this dialog draws only its own.
    if (index != _index) return;
    const Game::CleaningPointData& point = Data();
    std::string icon, count;
    // A clean point has no reward to look up, so icon and count stay empty, and no case below
    // shows them.
    if (point.State != CleaningPointState::Clean)
        CleaningRewardsHelper::GetCleaningRewardIconAndCount(*_gameContext->Defs, _gameContext->GameData->Cleaning, _index, icon, count);
    const auto showReward = [&](platform::ui::Image* image, platform::ui::Text* label) {
        if (image) image->SetSpriteName(icon);
        SetTextIfChanged(label, count);
    };
    // Each section has its own reward icon and label, so the state decides which pair is filled.
    // UpdateView, not this method, makes the section visible.
    switch (point.State) {
    case CleaningPointState::WaitingForReward:
        showReward(_imageRewardIconFinished, _labelRewardCountFinished);
        break;
    case CleaningPointState::Cleaning:
        showReward(_imageRewardIconProcessing, _labelRewardCountProcessing);
        // The timer takes its end from the saved target time, so it is set again whenever the
        // state event arrives, for instance after the target has changed.
        if (_widgetTimer) _widgetTimer->SetTimer(CountDownTo(point.TargetTime));
        break;
    case CleaningPointState::Dirty:
        SetTextIfChanged(_labelCleaningTime,
                         Localization->GetLabelFormat("CleaningPoint_CleaningTime",
                                                      Tools::TimeFormatter::TimeFormat(TimeFormatMode::Text_Minutes,
                                                                                       _cleaningLogicManager->GetCleaningTime(_index), *Localization)));
        showReward(_imageRewardIcon, _labelRewardCount);
        break;
    // A clean point needs no text, and UpdateView shows none of the three work sections for it
    // either.
    default:
        break;
    }
}

Core::Client::Routine DialogCleaningPoint::UpdateRoutine() {
    // The loop has no exit of its own: it runs for as long as the process aggregator keeps
    // resuming the routine.
    while (true) {
        co_yield nullptr;
        UpdateView();
    }
}

// Polling catches what the dialog has no event for, such as a robot becoming free at another point
// or the factory being built while the dialog is open.
void DialogCleaningPoint::UpdateView() {
    const int available = _cleaningLogicManager->AvailableBotsCount();
    if (_widgetSendRobotButton) _widgetSendRobotButton->SetInteractable(available > 0);
    const Game::CleaningPointData& point = Data();
    const bool built = _cleaningLogicManager->CleaningFactoryIsBuilt();
    // At most one of the four sections is visible. A missing factory outranks the point's state,
    // so a dirty point without a factory shows only the not-built section.
    Show(_goSendRobot, built && point.State == CleaningPointState::Dirty);
    Show(_goProcessing, built && point.State == CleaningPointState::Cleaning);
    Show(_goFinished, built && point.State == CleaningPointState::WaitingForReward);
    Show(_goNotBuilt, !built);
    if (_labelRobotCount) {
        char text[32];
        // Two available robots out of three give "2/3". Two ints of up to 11 characters each, the
        // slash and the terminator fit in the 32 bytes.
        std::snprintf(text, sizeof text, "%d/%d", available, _cleaningLogicManager->TotalBotsCount());
        if (_labelRobotCount->text() != text) _labelRobotCount->SetText(text);
        const glm::vec4& color = available > 0 ? _colorHasBot : _colorHasNoBot;
        if (_labelRobotCount->color() != color) _labelRobotCount->SetColor(color);
    }
    if (point.State == CleaningPointState::Cleaning && _sliderProgress) {
        const auto target = Game::SavedTime::ReadDateTime(point.TargetTime);
        const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(_cleaningLogicManager->GetCleaningTime(_index)).count();
        // An unreadable target becomes 0, which lies far behind the present timestamp, so the
        // fraction comes out as 0 and the bar shows no time left.
        const std::int64_t targetMs = target ? Helpers::DateTimeExtensions::ToUnixMilliseconds(*target) : 0;
        const float fraction = RemainingFraction(targetMs, _gameContext->TimeManager->TimestampMs(), total);
        // An exact comparison is enough, since it only avoids sending the same value twice; a tiny
        // difference merely costs one more update.
        if (fraction != _shownFraction) {
            _shownFraction = fraction;
            _sliderProgress->SetData(fraction, std::string());
        }
    }
}

void DialogCleaningPoint::UpdateOfferView() {
    const auto* offer = _offersLogicManager->TryGetOffer(CleaningBotsOfferId);
    // The offer appears only if it exists, has not been bought before and the factory stands. Once
    // its rewards arrive the event runs this again and the parts disappear.
    Show(_goOffer, offer && !offer->IsBoughtOnce() && _cleaningLogicManager->CleaningFactoryIsBuilt());
}

void DialogCleaningPoint::HandleRewardGet() {
    // The claim goes out before closing, because CustomUninit clears this callback and the dialog
    // may be torn down by the close.
    if (_onRewardClicked) _onRewardClicked(_index);
    HandleCloseClicked();
}

void DialogCleaningPoint::HandleX2RewardGet() {
    // The logic doubled the stored reward when the ad completed; the claim hands it out.
    HandleRewardGet();
}

void DialogCleaningPoint::HandleTimeSkipped() {
    // The robot's timer ends the clean; its state event refreshes the dialog.
}

void DialogCleaningPoint::HandleBuyCleaningFactoryButtonClicked() {
    // The callback is copied first because closing can clear the member. Navigation then starts
    // after the close request, using only the local copy.
    auto navigate = _onGetUpgradeButtonClicked;
    HandleCloseClicked();
    if (navigate) navigate();
}

void DialogCleaningPoint::CustomUninit() {
    // Expiring the token first makes late ad answers stop before they reach buttons that are about
    // to be cleared.
    _alive.reset();
    _onRewardClicked = _onRobotSent = nullptr;
    _onGetUpgradeButtonClicked = nullptr;
    _goOffer.clear();
    // The next BuildView creates these widgets again. Until then the null checks in the refresh
    // methods skip them.
    _widgetBuyCleaningFactoryButton = _widgetSendRobotButton = _widgetRewardButton = nullptr;
    _widgetSkipTimeButton = _widgetX2RewardButton = nullptr;
    _widgetBuyBotsButton = nullptr;
    _widgetTimer = nullptr;
    _sliderProgress = nullptr;
    DialogBase::CustomUninit();
}

// ---- a robot place ----

WidgetCleaningBot::Place WidgetCleaningBot::PlaceFor(int placeIndex, bool addBotUpgradeUnlocked, bool offerBought) {
    // Maps a place in the row to an index in the saved robot list, or to -1 with the reason it is
    // locked. Places 0 and 1 are open from the start, place 2 needs the upgrade and later ones
    // need the offer.
    switch (placeIndex) {
    case 0:
    case 1:
        return {CleaningBotViewState::Free, placeIndex};
    case 2:
        if (!addBotUpgradeUnlocked) return {CleaningBotViewState::FactoryUpgradeRequired, -1};
        return {CleaningBotViewState::Free, 2};
    default:
        if (!offerBought) return {CleaningBotViewState::PurchaseRequired, -1};
        // Robots are stored without gaps, whichever way they were gained. With the offer but no
        // upgrade, place 3 shows robot 2; with both it shows robot 3.
        return {CleaningBotViewState::Free, addBotUpgradeUnlocked ? placeIndex : placeIndex - 1};
    }
}

void WidgetCleaningBot::CustomCreate() {
    const auto& root = transform();
    _imageBgr = ScreenParts::Find<platform::ui::Image>(root, "Background");
    _labelStatus = ScreenParts::Find<platform::ui::Text>(root, "Unlocked/LabelStatus");
    _goNoTimer = Object(root, "Unlocked/NoTimer");
    CollectNamed(root, "Unlocked", _goUnlocked);
    CollectNamed(root, "UpgradeRequired", _goUpgradeRequired);
    CollectNamed(root, "PurchaseRequired", _goPurchaseRequired);
}

void WidgetCleaningBot::BuildView(int cleaningBotIndex) {
    _placeIndex = cleaningBotIndex;
    // The index in the event is ignored: a new robot can shift which robot a place shows, so every
    // place works out its own again.
    _subscribeAggregator->ListenGameEvent(_cleaningLogicManager->CleaningBotDataUpdated, [this](int) { UpdateView(); });
    const auto& root = transform();
    SetTextIfChanged(ScreenParts::Find<platform::ui::Text>(root, "UpgradeRequired/LabelUpgradeRequired"),
                     Localization->GetLabel("CleaningFactory_FactoryUpgradeRequired"));
    _widgetTimer = SystemUi::CreateTimer(*_viewBuilder, this, root.Find("Unlocked/PivotTimer"), CountDownTo(""));
    _widgetUnlockButton = SystemUi::CreateButton(*_viewBuilder, this, root.Find("PurchaseRequired/PivotButton"),
                                                 GreenButton(Localization->GetLabel("CleaningFactory_Button_Unlock"), [this] { HandleUnlockClicked(); })
                                                     .SetSize({360.0f, 110.0f}));
    UpdateView();
}

void WidgetCleaningBot::HandleUnlockClicked() {
    // The robots offer's dialog is the offers' own; until it is bound the tap is only told.
    _logger.Warning("No offer dialog for {offerId} in this session", std::string(CleaningBotsOfferId));
}

void WidgetCleaningBot::UpdateView() {
    const auto* offer = _offersLogicManager->TryGetOffer(CleaningBotsOfferId);
    // A missing offer counts as not bought, so the last place then stays locked behind the
    // purchase.
    const Place place = PlaceFor(_placeIndex, _upgradesLogic->CheckIsUpgradeUnlocked(CleaningAddBotUpgradeId), offer && offer->IsBoughtOnce());
    // A locked place has no robot to read, so it must leave before the index is used on the list.
    if (place.Robot < 0) return SetState(place.State, -1);
    const auto& bots = _gameContext->GameData->Cleaning.CleaningBots;
    if (static_cast<size_t>(place.Robot) >= bots.size()) {
        // Fewer robots than the places count on (a smaller first crew): the place asks for
        // what brings the next robot.
        const bool upgraded = _upgradesLogic->CheckIsUpgradeUnlocked(CleaningAddBotUpgradeId);
        // With two saved robots and the upgrade unlocked, place 2 asks for robot 2, which is
        // outside the list, so it shows the purchase. Without the upgrade, a place outside the
        // list points to the upgrade.
        return SetState(upgraded ? CleaningBotViewState::PurchaseRequired : CleaningBotViewState::FactoryUpgradeRequired, -1);
    }
    // The value comes from saved data, so it is checked as a plain number before being cast to an
    // enum.
    const int state = static_cast<int>(bots[static_cast<size_t>(place.Robot)].State);
    if (state < 0 || state > static_cast<int>(CleaningBotState::WaitingForReward)) {
        // A damaged saved state shows the robot as free rather than taking the dialog down.
        _logger.Error("Unknown cleaning bot state {state}", state);
        return SetState(CleaningBotViewState::Free, place.Robot);
    }
    // The cast needs the view states to begin with the same values in the same order as
    // CleaningBotState. Adding or moving a value in one enum means changing the other too.
    SetState(static_cast<CleaningBotViewState>(state), place.Robot);
}

// The robot index is used only by the Busy case, so locked states can pass -1. The three groups
// are set together, which leaves exactly one of them visible for a known state.
void WidgetCleaningBot::SetState(CleaningBotViewState state, int robotIndex) {
    _state = state;
    const bool unlocked = state == CleaningBotViewState::Free || state == CleaningBotViewState::Busy ||
                          state == CleaningBotViewState::WaitingForReward;
    Show(_goUnlocked, unlocked);
    Show(_goPurchaseRequired, state == CleaningBotViewState::PurchaseRequired);
    Show(_goUpgradeRequired, state == CleaningBotViewState::FactoryUpgradeRequired);
    const auto status = [this](const char* key, const glm::vec4& color) {
        if (!_labelStatus) return;
        SetTextIfChanged(_labelStatus, Localization->GetLabel(key));
        _labelStatus->SetColor(color);
    };
    const auto showTimer = [this](bool visible) {
        if (_widgetTimer) Show(&_widgetTimer->gameObject(), visible);
    };
    switch (state) {
    case CleaningBotViewState::Free:
        if (_imageBgr) _imageBgr->SetColor(_colorBgrFree);
        status("CleaningFactory_Bot_Free", _colorLabelFree);
        showTimer(false);
        break;
    case CleaningBotViewState::Busy: {
        if (_imageBgr) _imageBgr->SetColor(_colorBgrBusy);
        status("CleaningFactory_Bot_Busy", _colorLabelBusy);
        // The index needs no check here, because UpdateView has already compared it with the
        // list's size before passing on a busy state.
        const auto& bot = _gameContext->GameData->Cleaning.CleaningBots[static_cast<size_t>(robotIndex)];
        const auto& points = _gameContext->GameData->Cleaning.CleaningPoints;
        // The end time belongs to the point, not the robot. Using find lets a robot whose point is
        // not in the saved data be drawn without an exception.
        const auto it = points.find(bot.CleaningPointIndex);
        showTimer(true);
        if (_widgetTimer) _widgetTimer->SetTimer(CountDownTo(it == points.end() ? std::string() : it->second.TargetTime));
        Show(_goNoTimer, false);
        break;
    }
    // A robot whose reward is unclaimed still counts as busy for the player, so it shares the
    // label and colours and only loses the countdown.
    case CleaningBotViewState::WaitingForReward:
        if (_imageBgr) _imageBgr->SetColor(_colorBgrBusy);
        status("CleaningFactory_Bot_Busy", _colorLabelBusy);
        showTimer(false);
        break;
    // The status label sits in the hidden unlocked group, so only the background needs a colour
    // here.
    case CleaningBotViewState::PurchaseRequired:
        if (_imageBgr) _imageBgr->SetColor(_colorBgrLocked);
        break;
    case CleaningBotViewState::FactoryUpgradeRequired:
        break;
    }
}

// ---- the factory ----

void DialogCleaningFactory::CustomCreate() {
    DialogLobbyBase::CustomCreate();
    const auto& root = transform();
    if (auto* content = root.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    // The container is remembered now, because the path through Content no longer starts at this
    // root once WrapWindow has taken the content in.
    _containerWidgetBots = root.Find("Content/Bots");
}

void DialogCleaningFactory::BuildView() {
    WrapWindow(GetCloseableConfig().SetLocalization("DialogHeader_CleaningFactory"));
    if (auto* label = ScreenParts::Find<platform::ui::Text>(Container()->transform(), "LabelDescription"))
        label->SetText(Localization->GetLabel("CleaningFactory_FactoryDescription"));
    // Each place receives only its number and finds its own robot and state, so the dialog has
    // nothing to pass on when the data changes.
    for (int place = 0; place < PlacesCount; ++place)
        _places[static_cast<size_t>(place)] = CreateCleaningBot(*_viewBuilder, this, _containerWidgetBots, place);
}

void DialogCleaningFactory::CustomUninit() {
    _places.fill(nullptr);
    DialogLobbyBase::CustomUninit();
}

// ---- the header's counter ----

void WidgetCleaningRobotsInUse::CustomCreate() { _labelUsedCount = ScreenParts::Find<platform::ui::Text>(transform(), "LabelUsedCount"); }

void WidgetCleaningRobotsInUse::BuildView() {
    // The figures depend on points, robots and the factory, so all three events lead to the same
    // refresh and their indices are not needed.
    _subscribeAggregator->ListenGameEvent(_cleaningLogic->CleaningPointStateUpdated, [this](int) { RefreshView(); });
    _subscribeAggregator->ListenGameEvent(_cleaningLogic->CleaningBotDataUpdated, [this](int) { RefreshView(); });
    _subscribeAggregator->ListenGameEvent(_cleaningLogic->CleaningFactoryUnlocked, [this] { RefreshView(); });
    RefreshView();
}

void WidgetCleaningRobotsInUse::RefreshView() {
    const bool built = _cleaningLogic->CleaningFactoryIsBuilt();
    // The counter hides its own object until the factory is built. The unlock event runs this
    // method again and brings it back.
    Show(&gameObject(), built);
    if (!built || !_labelUsedCount) return;
    // Only the slash and the total are wrapped in the secondary colour: with two of three robots
    // available, "2" keeps the label's colour and "/3" gets the other.
    SetTextIfChanged(_labelUsedCount, std::to_string(_cleaningLogic->AvailableBotsCount()) +
                                          UiHelper::WrapStringRichColor("/" + std::to_string(_cleaningLogic->TotalBotsCount()), _labelSecondaryColor));
}

} // namespace Ui
