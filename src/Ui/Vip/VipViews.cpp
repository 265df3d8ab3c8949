/*
 * Shows a timed VIP offer as a header button and opens the dialog where the player takes or
 * refuses it. The button follows three events: activation stores the offer id and start time and
 * prepares the click, the robot's arrival brings the button in, and processing takes it away. Both
 * kinds of offer use one dialog class with different templates, and the kind depends on whether
 * the reward is a currency. The dialog hands the outcome to the offers logic, whose processed
 * event also reaches the button, so the two views share no state directly.
 */
#include "Ui/Vip/VipViews.h"

#include <algorithm>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/ShowDialogOptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Rewards/RewardInfo.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Scene/SceneFile.h"
#include "Tween/Tween.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"

namespace Ui {

using SystemUi::ButtonConfig;
using SystemUi::ButtonContentPlacement;

namespace {
// Accepts null, so a template may lack the part. It switches the whole game object, which takes
// its children with it.
void Show(platform::Component* view, bool visible) {
    if (view) view->gameObject().SetActive(visible);
}
// Null means either no reward or a reward of another kind; callers treat both alike. The result is
// a raw pointer, so BuildView holds the shared_ptr in a local while it reads the amount and
// currency id.
const Game::CurrencyRewardInfo* AsCurrency(const std::shared_ptr<Game::IRewardInfo>& reward) {
    return reward ? Helpers::As<Game::CurrencyRewardInfo>(reward->Kind()) : nullptr;
}
} // namespace

// ---- header button ----

void WidgetVipOfferButton::CustomCreate() {
    const auto& t = transform();
    _widgetButton = ScreenParts::Find<SystemUi::WidgetButton>(t, "PivotButton/Button");
    _imageBaseIcon = ScreenParts::Find<platform::ui::Image>(t, "PivotButton/Button/ButtonStandard/AnimationRoot/IconBase");
    _imageBoosterIcon = ScreenParts::Find<platform::ui::Image>(t, "PivotButton/Button/ButtonStandard/AnimationRoot/IconBooster");
    _slider = ScreenParts::Find<platform::ui::Slider>(t, "Slider");
}

void WidgetVipOfferButton::CustomUninit() {
    // The countdown is tagged too: it writes to this widget's slider.
    platform::tween::Tweens::Kill(this);
    _offerId.clear();
    WidgetGameBase::CustomUninit();
}

void WidgetVipOfferButton::BuildView() {
    _viewBuilder->AddInnerView(this, _widgetButton, ButtonConfig::CreateNoBackground());
    // The widget starts with its parts hidden; activation alone does not reveal them, ShowRoutine
    // does.
    Show(_widgetButton, false);
    Show(_imageBaseIcon, false);
    Show(_imageBoosterIcon, false);
    Show(_slider, false);
    _subscribeAggregator->ListenGameEvent(_vipOffersLogic->OnOfferActivated, this, &WidgetVipOfferButton::HandleVipOfferActivated);
    _subscribeAggregator->ListenGameEvent(_vipOffersViewController->OnVipRobotGetToOfferPoint, this,
                                          &WidgetVipOfferButton::HandleVipRobotReachedOfferPoint);
    _subscribeAggregator->ListenGameEvent(_vipOffersLogic->OnOfferProcessed, this, &WidgetVipOfferButton::HandleVipOfferProcessed);
    _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetButton->transform()), TutorialTarget, false);
}

std::int64_t WidgetVipOfferButton::NowMs() const { return _gameContext->TimeManager->ScaledTimestampMs(); }

// Anything that is not a currency counts as a booster, including an offer for which the logic
// returns no reward.
bool WidgetVipOfferButton::IsBoosterOffer(const std::string& offerId) const {
    return !AsCurrency(_vipOffersLogic->GetVipOfferRewardInfo(offerId));
}

float WidgetVipOfferButton::SecondsLeft() const {
    const float waited = static_cast<float>(NowMs() - _activatedAtMs) / 1000.0f;
    return std::max(0.0f, _vipOffersLogic->Def().OfferActiveTimeSeconds - waited);
}

void WidgetVipOfferButton::HandleVipOfferActivated(std::string offerId) {
    _offerId = offerId;
    _activatedAtMs = NowMs();
    const bool booster = IsBoosterOffer(offerId);
    // The id and kind are captured by value, so the click does not depend on _offerId, which
    // HideRoutine clears.
    _widgetButton->SetConfig(ButtonConfig::CreateNoBackground().SetActiveClick([this, booster, offerId] {
        if (booster) ShowVipBoosterOffer(*_viewBuilder, offerId);
        else ShowVipOffer(*_viewBuilder, offerId);
    }));
    // Hidden until the robot arrives, although the offer's time is already running.
    Show(_widgetButton, false);
}

void WidgetVipOfferButton::HandleVipRobotReachedOfferPoint() {
    // The id is set on activation and cleared once the button has been hidden, so an arrival with
    // no current offer shows nothing.
    if (_offerId.empty()) return;
    _processAggregator->RegisterCoroutine(ShowRoutine(), 0);
}

void WidgetVipOfferButton::HandleVipOfferProcessed(std::string) { _processAggregator->RegisterCoroutine(HideRoutine(), 0); }

Core::Client::Routine WidgetVipOfferButton::ShowRoutine() {
    // Stops a hide animation or an earlier countdown that is still running; otherwise two tweens
    // would write the same scale or slider value.
    platform::tween::Tweens::Kill(this);
    transform().SetLocalScale(glm::vec3(0.0f));
    const bool booster = IsBoosterOffer(_offerId);
    Show(_imageBaseIcon, !booster);
    Show(_imageBoosterIcon, booster);
    if (_slider) {
        Show(_slider, true);
        // The bar starts empty on arrival instead of at the share already elapsed. With a 60
        // second limit and an arrival after 15 seconds, it fills from 0 to 1 in 45.
        _slider->SetValueWithoutNotify(0.0f);
        // Over the wait that is left: the robot arrives after the offer's time started.
        platform::ui::Slider* slider = _slider;
        platform::tween::To<float>([slider] { return slider->value(); }, [slider](const float& v) { slider->SetValueWithoutNotify(v); }, 1.0f,
                                   SecondsLeft())
            ->SetId(this);
    }
    Show(_widgetButton, true);
    platform::tween::DOScale(transform(), 1.0f, AnimationTime)->SetId(this);
    // Keeps the routine alive for as long as the scale tween runs.
    co_yield Core::Client::CoroutineSystemWaitForSeconds(AnimationTime);
}

// Plays the exit in order: the button goes off first so it takes no taps while shrinking, and the
// icons beneath it vanish with it. The slider stays visible until the shrink ends.
Core::Client::Routine WidgetVipOfferButton::HideRoutine() {
    Show(_widgetButton, false);
    transform().SetLocalScale(glm::vec3(1.0f));
    // Must come before the new tween, which carries the same id and would be killed too. It also
    // ends the slider countdown.
    platform::tween::Tweens::Kill(this);
    platform::tween::DOScale(transform(), 0.0f, AnimationTime)->SetId(this);
    co_yield Core::Client::CoroutineSystemWaitForSeconds(AnimationTime);
    Show(_imageBaseIcon, false);
    Show(_imageBoosterIcon, false);
    Show(_slider, false);
    // Cleared last; from here a robot arrival is ignored until the next activation.
    _offerId.clear();
}

// ---- dialog ----

void DialogVipOffer::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& t = transform();
    _widgetAdsButtons = ScreenParts::Find<WidgetAdsButtonsView>(t, "Content/AdsButtons");
    _widgetButtonFree = ScreenParts::Find<SystemUi::WidgetButton>(t, "Content/PivotFree/ButtonFree");
    _widgetButtonClose = ScreenParts::Find<SystemUi::WidgetButton>(t, "Content/PivotClose/ButtonClose");
    _labelReward = ScreenParts::Find<platform::ui::Text>(t, "Content/LabelReward");
    _imageRewardIcon = ScreenParts::Find<platform::ui::Image>(t, "Content/IconReward");
    _texts.Capture(t, {"Content/Title", "Content/Description"});
}

void DialogVipOffer::CustomUninit() {
    _vipOfferId.clear();
    DialogBase::CustomUninit();
}

// Fills the dialog for one offer and picks one of two ways to take it, a free button or an ad
// button, hiding the other.
void DialogVipOffer::BuildView(const std::string& vipOfferId) {
    _vipOfferId = vipOfferId;
    _texts.Apply(*Localization);
    _viewBuilder->AddInnerView(this, _widgetButtonClose, ButtonConfig::CreateNoSpriteChange().SetActiveClick([this] { CloseDialog(); }));
    const auto reward = _vipOffersLogic->GetVipOfferRewardInfo(vipOfferId);
    const auto* currency = AsCurrency(reward);
    // For a booster the reward label and icon keep what the template gives them.
    if (currency) {
        if (_labelReward) _labelReward->SetText(Tools::ScientificNotation::ShowPossession(currency->Amount()));
        if (_imageRewardIcon) _imageRewardIcon->SetSpriteName(_gameContext->Defs->Currencies->Currencies.at(currency->CurrencyId()).IconReward);
    }
    // The placement separates currency and booster offers, both in the ads buttons and in the
    // reported ad click.
    const std::string placement = currency ? Game::VipOffersLogicManager::Placement : Game::VipOffersLogicManager::BoosterPlacement;
    if (_vipOffersLogic->CheckCurrentVipOfferIsFree()) {
        Show(_widgetAdsButtons, false);
        Show(_widgetButtonFree, true);
        _viewBuilder->AddInnerView(this, _widgetButtonFree,
                                   ButtonConfig::CreateGreen()
                                       .SetLocalization("AdsButton_Free", ButtonContentPlacement::Lower, platform::ui::FontStyles::UpperCase)
                                       .SetActiveClick([this, vipOfferId] { GetOffer(vipOfferId); }));
    } else {
        Show(_widgetButtonFree, false);
        Show(_widgetAdsButtons, true);
        _viewBuilder->AddInnerView(this, _widgetAdsButtons, placement, Localization->GetLabel("AdsButton_Free"),
                                   Localization->GetLabel("AdsButton_Claim"), [] {}, std::function<void()>{}, true);
        // The click is reported when the player taps for the ad, not when the dialog opens;
        // the logic shows the ad and grants from its reward, and the dialog closes once the
        // offer is processed (a failed ad leaves it open).
        _widgetAdsButtons->SetPayment([this, placement, vipOfferId](std::function<void(bool)> done) {
            _analytics->TrackRewardedAdClick(placement);
            // The result of the logic's call is passed on to the ads buttons through done.
            done(_vipOffersLogic->ApplyOfferRewardForAd(vipOfferId));
        });
    }
    _subscribeAggregator->ListenGameEvent(_vipOffersLogic->OnOfferProcessed, this, &DialogVipOffer::HandleOfferProcessed);
    if (_widgetButtonFree)
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetButtonFree->transform()), TutorialTargetGetReward, false);
}

// The free path: grants at once and closes without rejecting, unlike CloseDialog.
void DialogVipOffer::GetOffer(const std::string& offerId) {
    _vipOffersLogic->ApplyOfferReward(offerId);
    HandleCloseClicked();
}

// Closing by the player counts as refusing the offer. The rejection goes first, while _vipOfferId
// is still set; CustomUninit clears it.
void DialogVipOffer::CloseDialog() {
    _vipOffersLogic->RejectOffer(_vipOfferId);
    HandleCloseClicked();
}

// The back button takes the same path as the close button, so it rejects the offer too.
void DialogVipOffer::HandleBackPressed() { CloseDialog(); }

// The event can concern another offer, so the id is compared before closing.
void DialogVipOffer::HandleOfferProcessed(std::string offerId) {
    if (offerId == _vipOfferId) HandleCloseClicked();
}

DialogVipOffer* ShowVipOffer(AppSystems::ViewBuilderManager& builder, const std::string& vipOfferId) {
    return builder.ShowDialog<DialogVipOffer>("DialogVipOffer", Core::Client::Ui::Options::Popup, AppSystems::DialogFadeBackgroundType::FadeDefault,
                                              AppSystems::DialogAnimationType::ScaleFromZero, vipOfferId);
}

// Same class and arguments as ShowVipOffer; only the template name differs.
DialogVipOffer* ShowVipBoosterOffer(AppSystems::ViewBuilderManager& builder, const std::string& vipOfferId) {
    return builder.ShowDialog<DialogVipOffer>("DialogVipBoosterOffer", Core::Client::Ui::Options::Popup,
                                              AppSystems::DialogFadeBackgroundType::FadeDefault, AppSystems::DialogAnimationType::ScaleFromZero,
                                              vipOfferId);
}

WidgetVipOfferButton* CreateVipOfferButton(AppSystems::ViewBuilderManager& builder, Core::Client::Ui::WidgetBase* parent, platform::Transform* pivot) {
    return builder.CreateWidget<WidgetVipOfferButton>(parent, pivot, "WidgetVipOfferButton");
}

// Two registrations cover three templates, since the booster dialog is also a DialogVipOffer.
void RegisterVipComponents() {
    platform::SceneComponents::Register<WidgetVipOfferButton>("WidgetVipOfferButton");
    platform::SceneComponents::Register<DialogVipOffer>("DialogVipOffer");
}

} // namespace Ui
