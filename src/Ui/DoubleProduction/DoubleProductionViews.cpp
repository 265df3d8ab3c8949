/*
 * Drives a header button, a popup and the reward points along the popup's bar, all fed by one
 * logic manager that is polled instead of mirrored. CustomCreate finds the parts in the template
 * and BuildView fills them, so it has to come second. The button and the popup then start a
 * coroutine that calls Refresh every half second. A click on the button opens the popup. A click
 * on a point runs the callback it was built with, which ends in HandleRewardClicked and redraws
 * the points.
 */
#include "Ui/DoubleProduction/DoubleProductionViews.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Rewards/RewardDefs.h"
#include "Gui/Graphic.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/DoubleProduction/DoubleProductionViewBuilder.h"
#include "Ui/Helpers/RewardsHelper.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/TimeFormatter.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetsViewBuilder.h"

namespace Ui {

using Tools::TimeFormatMode;

namespace {
// A null object is ignored, so a view can pass a part its template lacks. The current state is
// compared first because the refresh loops come through here twice a second.
void Show(platform::GameObject* go, bool visible) {
    if (go && go->activeSelf() != visible) go->SetActive(visible);
}
// The path is relative to root, and a path that isn't found gives null, which Show accepts.
platform::GameObject* Object(const platform::Transform& root, const char* path) {
    auto* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}
// The label is written only when the text differs, so a refresh that finds the same time left
// leaves it alone.
void SetText(platform::ui::Text* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}
// A time left as the short text of its largest units (a negative time reads 0).
std::string TimeText(std::int64_t ms, const AppSystems::LocalizationManager& localization) {
    return Tools::TimeFormatter::TimeFormat(TimeFormatMode::Text_Auto, std::chrono::milliseconds(std::max<std::int64_t>(ms, 0)), localization);
}
} // namespace

// ---- the header button ----

void WidgetDoubleProductionButton::CustomCreate() {
    const auto& root = transform();
    _goTimer = Object(root, "Timer");
    _labelTimer = ScreenParts::Find<platform::ui::Text>(root, "Timer/LabelTimer");
    _widgetButtonIncomeX2 = ScreenParts::Find<SystemUi::WidgetButton>(root, "ButtonIncomeX2");
    _imageButtonBgr = ScreenParts::Find<platform::ui::Image>(root, "ButtonIncomeX2/ButtonStandard/AnimationRoot/Background");
    _imageRobot = ScreenParts::Find<platform::ui::Image>(root, "Robot");
}

void WidgetDoubleProductionButton::BuildView() {
    // A pooled view can be built again with the flag still set from its last use, and Enable would
    // then return without starting the refresh.
    _enabled = false;
    if (!_widgetButtonIncomeX2) return;
    _viewBuilder->AddInnerView(this, _widgetButtonIncomeX2,
                               SystemUi::ButtonConfig::CreateNoSpriteChange().SetActiveClick([this] { ShowDoubleProduction(*_viewBuilder); }));
    if (auto* rect = platform::ui::RectTransform::Of(_widgetButtonIncomeX2->transform())) {
        // Pivoted at its right edge, where it stays (once: the pooled view keeps it).
        if (rect->pivot().x != 1.0f) {
            // Moves the position to the right edge before the pivot goes there, so the button
            // doesn't jump. With a width of 200 and a pivot x of 0.5, the shift is 0.5 * 200 =
            // 100. The test above keeps a reused view from being shifted twice.
            rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2((1.0f - rect->pivot().x) * rect->sizeDelta().x, 0.0f));
            rect->SetPivot({1.0f, 0.5f});
        }
        _hardTutorialAggregator->Bind(this, rect, TutorialTarget);
    }
    // An unlocked feature starts at once. Otherwise the button stays hidden and the unlock event
    // calls the same Enable.
    if (_doubleProductionLogic->IsUnlocked()) {
        Enable();
        return;
    }
    Show(&gameObject(), false);
    _subscribeAggregator->ListenGameEvent(_doubleProductionLogic->OnDoubleProductionUnlocked, this, &WidgetDoubleProductionButton::Enable);
}

void WidgetDoubleProductionButton::Enable() {
    // Without this guard a second call would register a second refresh coroutine beside the first.
    if (_enabled) return;
    _enabled = true;
    Show(&gameObject(), true);
    _processAggregator->RegisterCoroutine(RefreshRoutine(), Core::Client::CoroutineOrder::Default);
}

// The first Refresh comes before the first wait, so the button isn't stale for half a second. The
// loop has no exit of its own and lasts as long as _processAggregator keeps it.
Core::Client::Routine WidgetDoubleProductionButton::RefreshRoutine() {
    while (true) {
        Refresh();
        co_yield Core::Client::CoroutineSystemWaitForSeconds(RefreshSeconds);
    }
}

void WidgetDoubleProductionButton::Refresh() {
    const std::int64_t left = _doubleProductionLogic->DoubleTimeLeftMs();
    // Zero still shows the timer; only a negative time hides it. The text below is set either way,
    // with negative times clamped to 0 by TimeText.
    Show(_goTimer, left >= 0);
    SetText(_labelTimer, TimeText(left, *Localization));
    const bool active = _doubleProductionLogic->IsActive();
    if (_imageButtonBgr) _imageButtonBgr->SetColor(active ? _colorActive : _colorInactive);
    if (_imageRobot) _imageRobot->SetSpriteName(active ? "DoubleProduction_Active" : "DoubleProduction_Inactive");
    // Zero counts as a reward here, so the marker goes out only on a negative result.
    if (_widgetButtonIncomeX2) _widgetButtonIncomeX2->SetMarker(_doubleProductionLogic->GetNextAvailableReward() >= 0, "");
}

// ---- a reward point ----

void WidgetDoubleProductionReward::CustomCreate() {
    const auto& root = transform();
    _imageBubble = ScreenParts::Find<platform::ui::Image>(root, "Bubble");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(root, "Bubble/Icon");
    _imageDottedLine = ScreenParts::Find<platform::ui::Image>(root, "DottedLine");
    _goAmount = Object(root, "Amount");
    _labelAmount = ScreenParts::Find<platform::ui::Text>(root, "Amount/LabelAmount");
    if (auto* glow = Object(root, "Glow")) _effectObjects.push_back(glow);
    // The handler is subscribed once and reads _onClick at the time of the click, so BuildView can
    // replace the callback without subscribing again.
    if (auto* receiver = root.Find("Bubble"))
        if (auto* input = receiver->gameObject().GetComponent<InputReceiver>())
            input->OnPointerClickEvent().Subscribe([this](platform::ui::PointerEventData&) {
                if (_onClick) _onClick();
            });
}

void WidgetDoubleProductionReward::BuildView(const Definitions::Common::DoubleProductionRewardPointDef& rewardPointDef,
                                             std::function<void()> onClick) {
    // Only the address is kept and UpdateView reads the reward through it later, so the definition
    // must outlive this widget's use.
    _rewardPointDef = &rewardPointDef;
    _onClick = std::move(onClick);
    // The reward's runtime type picks the colour of both bubble and line. A null reward makes the
    // cast null too and gets the default colour.
    const bool lootBox = dynamic_cast<const Definitions::Rewards::LootBoxRewardDef*>(rewardPointDef.Reward.get()) != nullptr;
    const glm::vec4& color = lootBox ? _colorLootbox : _colorDefault;
    if (_imageIcon) _imageIcon->SetSpriteName(rewardPointDef.Icon);
    if (_imageBubble) {
        _imageBubble->SetSpriteName("Bubble_Main");
        _imageBubble->SetColor(color);
    }
    if (_imageDottedLine) _imageDottedLine->SetColor(color);
}

void WidgetDoubleProductionReward::UpdateView(bool available, bool collected) {
    // A collected point is hidden and nothing else is updated. The other path never shows the
    // object again, so the caller must do that, as UpdateRewardWidgets does.
    if (collected) return Show(&gameObject(), false);
    const std::string amount = RewardsHelper::GetDoubleProductionRewardLabel(_rewardPointDef ? _rewardPointDef->Reward.get() : nullptr);
    SetText(_labelAmount, amount);
    // A reward with an empty label hides the whole amount block, not just its text.
    Show(_goAmount, !amount.empty());
    for (auto* effect : _effectObjects) Show(effect, available);
    const float scale = available ? 1.0f : UnavailableScale;
    transform().SetLocalScale({scale, scale, 1.0f});
}

// ---- the popup ----

float DialogDoubleProduction::BarShare(std::int64_t timeLeftMs, int maxMinutes) {
    // Guards the division below; a maximum of zero or less reads as an empty bar.
    if (maxMinutes <= 0) return 0.0f;
    // With 5,400,000 ms left and a maximum of 240 minutes, this gives 90 minutes and a share of
    // 0.375. The clamp turns a negative time into 0 and a time above the maximum into 1.
    const double minutes = static_cast<double>(timeLeftMs) / 1000.0 / 60.0;
    return static_cast<float>(std::clamp(minutes / maxMinutes, 0.0, 1.0));
}

// Takes barX as the bar's centre, hence the half width subtracted. For barX 0, width 400, target
// 60 and maximum 240, the result is 0.25 * 400 - 200 = -100. The share isn't clamped, so a target
// above the maximum lands past the right end.
float DialogDoubleProduction::RewardPointX(float barX, float barWidth, int targetMinutes, int maxMinutes) {
    const float share = maxMinutes > 0 ? static_cast<float>(targetMinutes) / static_cast<float>(maxMinutes) : 0.0f;
    return barX + share * barWidth - 0.5f * barWidth;
}

void DialogDoubleProduction::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& root = transform();
    if (auto* content = root.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    // These paths start at the root and go through Content, so they are looked up before BuildView
    // wraps the content in the window.
    _goOnReload = Object(root, "Content/OnReload");
    _goNotOnReload = Object(root, "Content/NotOnReload");
    _labelTime = ScreenParts::Find<platform::ui::Text>(root, "Content/LabelTime");
    _labelReload = ScreenParts::Find<platform::ui::Text>(root, "Content/OnReload/LabelReload");
}

void DialogDoubleProduction::BuildView() {
    WrapWindow(GetCloseableConfig().SetLocalization("DialogHeader_DoubleProduction"));
    // The window has taken the content in: its parts are found from the content.
    const platform::Transform& content = Container()->transform();
    SetText(ScreenParts::Find<platform::ui::Text>(content, "LabelDescription"), Localization->GetLabel("DoubleProduction_Decription"));
    SetText(ScreenParts::Find<platform::ui::Text>(content, "LabelRewards"), Localization->GetLabel("DoubleProduction_RewardDecription"));
    SetText(ScreenParts::Find<platform::ui::Text>(content, "LabelMax"), Localization->GetLabel("DoubleProduction_MaxHours"));
    platform::Transform* barPivot = content.Find("PivotBar");
    _slider = CreateProgressBar(*_viewBuilder, this, barPivot);
    // BarShare never returns -1, so the first Refresh after a build is sure to set the new slider.
    _shownShare = -1.0f;

    const std::string text = Localization->GetLabel("Button_Incomex2");
    _widgetWatchAdButton = CreateAdsButtonsView(*_viewBuilder, this, content.Find("PivotWatchAd"), Game::DoubleProductionLogicManager::Placement,
                                                text, text, [this] { Refresh(); }, [] {}, true);
    // The logic shows the ad and extends the time from its reward: one tap, one ad.
    _widgetWatchAdButton->SetPayment([this](std::function<void(bool)> done) {
        // When the logic declines, done is answered with false here, so the ads button still gets
        // a result for that tap.
        if (!_doubleProductionLogic->TryExtendForAd(done)) done(false);
    });

    const auto& def = _gameContext->Defs->Common->DoubleProduction;
    const auto* bar = barPivot ? platform::ui::RectTransform::Of(*barPivot) : nullptr;
    // Without a bar pivot both position and width are zero, which puts every point at x 0.
    const glm::vec2 barAt = bar ? bar->anchoredPosition() : glm::vec2(0.0f);
    const float barWidth = bar ? bar->sizeDelta().x : 0.0f;
    platform::Transform* parent = _goNotOnReload ? &_goNotOnReload->transform() : nullptr;
    for (size_t i = 0; i < def.RewardPoints.size(); ++i) {
        // The click captures the index by value. Widget i, reward point i and the logic's reward i
        // must stay the same one, so the widgets are appended in definition order and none is
        // skipped.
        auto* widget = CreateDoubleProductionReward(*_viewBuilder, this, parent, def.RewardPoints[i],
                                                    [this, i] { HandleRewardClicked(static_cast<int>(i)); });
        if (auto* rect = platform::ui::RectTransform::Of(widget->transform()))
            rect->SetAnchoredPosition(
                {RewardPointX(barAt.x, barWidth, def.RewardPoints[i].TargetTimeMinutes, def.ExtensionTimeMaxInMinutes), barAt.y});
        _rewardWidgets.push_back(widget);
    }
    // Sets the points' state right away instead of leaving it to the coroutine's first pass.
    UpdateRewardWidgets();
    _processAggregator->RegisterCoroutine(RefreshRoutine(), Core::Client::CoroutineOrder::Default);
}

Core::Client::Routine DialogDoubleProduction::RefreshRoutine() {
    while (true) {
        Refresh();
        co_yield Core::Client::CoroutineSystemWaitForSeconds(RefreshSeconds);
    }
}

void DialogDoubleProduction::Refresh() {
    const std::int64_t left = _doubleProductionLogic->DoubleTimeLeftMs();
    // At zero or below, a fixed label for 0 minutes is used in place of the formatter's text.
    SetText(_labelTime, left <= 0 ? Localization->GetLabelFormat("Shop_Minute", 0) : TimeText(left, *Localization));
    const float share = BarShare(left, _gameContext->Defs->Common->DoubleProduction.ExtensionTimeMaxInMinutes);
    // The slider is touched only when the share changes. Exact float comparison works because
    // equal inputs to BarShare give equal results.
    if (_slider && share != _shownShare) {
        _shownShare = share;
        _slider->SetData(share, std::string());
    }
    const bool reloading = _doubleProductionLogic->IsOnReload();
    Show(_goOnReload, reloading);
    if (reloading)
        SetText(_labelReload, Localization->GetLabelFormat("DoubleProduction_NextRewardIn", TimeText(_doubleProductionLogic->TimeUntilReloadMs(), *Localization)));
    UpdateRewardWidgets();
}

// Runs after the build, on each refresh and after a click. During a reload the points are all
// hidden and their state isn't asked for.
void DialogDoubleProduction::UpdateRewardWidgets() {
    const bool reloading = _doubleProductionLogic->IsOnReload();
    for (size_t i = 0; i < _rewardWidgets.size(); ++i) {
        WidgetDoubleProductionReward* widget = _rewardWidgets[i];
        if (reloading) {
            Show(&widget->gameObject(), false);
            continue;
        }
        const bool collected = _doubleProductionLogic->CheckRewardIsCollected(static_cast<int>(i));
        // Has to show the object itself, since UpdateView only ever hides it. A point hidden
        // during a reload comes back through this line.
        Show(&widget->gameObject(), !collected);
        widget->UpdateView(_doubleProductionLogic->CheckRewardIsAvailable(static_cast<int>(i)), collected);
    }
}

void DialogDoubleProduction::HandleRewardClicked(int index) {
    // The click handler fires for unavailable points too, so availability is asked at the moment
    // of the click.
    if (_doubleProductionLogic->CheckRewardIsAvailable(index)) {
        const auto* reward = _doubleProductionLogic->CollectReward(index);
        // Only this reward type starts a flight from here; the others are collected without one.
        // The position is read before the update below hides the collected point.
        if (reward && dynamic_cast<const Definitions::Rewards::SoftNetWorthPercentageRewardDef*>(reward) && _gameScreensController)
            _gameScreensController->ShowCurrencyFlightEffect("Soft", _rewardWidgets[static_cast<size_t>(index)]->transform().position(), false);
    }
    UpdateRewardWidgets();
}

void DialogDoubleProduction::CustomUninit() {
    // BuildView appends to this list, so old widgets left in it would shift the indices the next
    // time the popup is built.
    _rewardWidgets.clear();
    _slider = nullptr;
    _widgetWatchAdButton = nullptr;
    DialogBase::CustomUninit();
}

} // namespace Ui
