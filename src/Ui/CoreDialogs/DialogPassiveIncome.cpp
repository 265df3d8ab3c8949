/*
 * Runs the passive income window: a bar that follows the stored amount, a plain and an ad-doubled
 * collect button, and two upgrades. CustomCreate finds the template's parts and BuildView wires
 * them, then starts the UpdateProgress coroutine, which alone redraws the bar. The remaining
 * display is split in two: RefreshView writes values, prices and maximum states, while
 * UpdateButtonsState only decides whether the upgrades can be afforded. The amounts and levels
 * come from _passiveIncome, and the view keeps no copy of them.
 */
#include "Ui/CoreDialogs/DialogPassiveIncome.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Gui/Graphic.h"
#include "Particles/ParticleSystem.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Components/UiParticleEffect.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"

namespace Ui {

using Tools::ScientificNotation;

void DialogPassiveIncome::CustomCreate() {
    DialogBase::CustomCreate();
    const auto& t = transform();
    if (auto* content = t.Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    _widgetProgress = ScreenParts::Find<WidgetProgressBar>(t, "Content/Progress");
    _labelIncomeValue = ScreenParts::Find<platform::ui::Text>(t, "Content/Income/Value");
    _labelNextLevelIncome = ScreenParts::Find<platform::ui::Text>(t, "Content/Income/Next");
    _labelIncomePrice = ScreenParts::Find<platform::ui::Text>(t, "Content/Income/Price");
    _widgetButtonUpgradeIncome = ScreenParts::Find<SystemUi::WidgetButton>(t, "Content/Income/PivotUpgrade/ButtonUpgrade");
    _effectUpgradeIncome = ScreenParts::Find<UiParticleEffect>(t, "Content/Income/Effect");
    _labelCapacityValue = ScreenParts::Find<platform::ui::Text>(t, "Content/Capacity/Value");
    _labelNextLevelCapacity = ScreenParts::Find<platform::ui::Text>(t, "Content/Capacity/Next");
    _labelCapacityPrice = ScreenParts::Find<platform::ui::Text>(t, "Content/Capacity/Price");
    _widgetButtonUpgradeCapacity = ScreenParts::Find<SystemUi::WidgetButton>(t, "Content/Capacity/PivotUpgrade/ButtonUpgrade");
    _effectUpgradeCapacity = ScreenParts::Find<UiParticleEffect>(t, "Content/Capacity/Effect");
    _widgetButtonCollect = ScreenParts::Find<SystemUi::WidgetButton>(t, "Content/PivotCollect/ButtonCollect");
    _widgetAdsButton = ScreenParts::Find<WidgetAdsButtonsView>(t, "Content/PivotAds/AdsButton");
}

void DialogPassiveIncome::BuildView() {
    // Found before the window takes the content.
    for (const auto& [path, key] : {std::pair<const char*, const char*>{"Content/Stored", "PassiveIncomeTotal"},
                                    {"Content/Income/Caption", "PassiveIncomeUpgrade_Speed"},
                                    {"Content/Capacity/Caption", "PassiveIncomeUpgrade_Capacity"}})
        if (auto* caption = ScreenParts::Find<platform::ui::Text>(transform(), path)) caption->SetText(Localization->GetLabel(key));
    WrapWindow(GetCloseableConfig().SetLocalization("DialogHeader_PassiveIncome").SetLocalPos(glm::vec3(0.0f, -110.0f, 0.0f)));
    if (_widgetProgress) _viewBuilder->AddInnerView(this, _widgetProgress);
    if (_widgetButtonCollect)
        _viewBuilder->AddInnerView(this, _widgetButtonCollect,
                                   SystemUi::ButtonConfig::CreateGreen().SetLocalization("PassiveIncomeCollect").SetActiveClick([this] {
                                       HandleButtonCollectClicked();
                                   }));
    if (_widgetAdsButton) {
        const std::string text = Localization->GetLabel("PassiveIncomeCollectDoubled");
        _viewBuilder->AddInnerView(this, _widgetAdsButton, std::string(DoubledPlacement), text, text,
                                   std::function<void()>([this] { HandleButtonCollectDoubleSuccess(); }),
                                   std::function<void()>([this] { HandleButtonCollectDoubleFail(); }), false);
        // The logic's ad path pays the double; this view only learns how it went.
        _widgetAdsButton->SetPayment([this](std::function<void(bool)> done) {
            // When the logic declines to start the ad path, done is answered with false here.
            // Otherwise it is left to the logic, which was handed the same callback.
            if (!_passiveIncome->CollectAccumulatedCurrencyDoubledForAd(done)) done(false);
        });
    }
    // Both upgrade buttons share their look and caption and differ only in the click action. A
    // button the template lacks is skipped.
    const auto upgrade = [this](SystemUi::WidgetButton* button, std::function<void()> click) {
        if (button)
            _viewBuilder->AddInnerView(this, button, SystemUi::ButtonConfig::CreateGreen().SetLocalization("UpgradeButton_Upgrade").SetActiveClick(std::move(click)));
    };
    upgrade(_widgetButtonUpgradeIncome, [this] { HandleUpgradeIncomeClicked(); });
    upgrade(_widgetButtonUpgradeCapacity, [this] { HandleUpgradeCapacityClicked(); });
    // A gain in resources can make an upgrade affordable while the dialog is open, so the buttons
    // are checked again on this event.
    _subscribeAggregator->ListenGameEvent(_productionResources->OnResourceGet, this, &DialogPassiveIncome::HandleResourceGet);
    if (_widgetButtonCollect)
        _hardTutorialAggregator->Bind(this, platform::ui::RectTransform::Of(_widgetButtonCollect->transform()), PassiveIncomeTargets::Collect);
    // Has to be set before the coroutine is registered and before RefreshView, as both put this
    // icon into their texts.
    _currencyIcon = UiHelper::GetRichSpriteStringCurrency(*_gameContext->Defs, "Soft", -0.1f);
    _processAggregator->RegisterCoroutine(UpdateProgress(), 0);
    UpdateButtonsState();
    RefreshView();
}

// Loops without an end of its own and does one redraw each time it is resumed, so the bar follows
// the stored amount without an event for it.
Core::Client::Routine DialogPassiveIncome::UpdateProgress() {
    while (true) {
        if (_widgetProgress) {
            const double capacity = _passiveIncome->CapacityValue();
            const double stored = _passiveIncome->GetAccumulatedValue();
            // The text is built in a member, so its storage can be reused from one step to the
            // next instead of being allocated afresh.
            _barText.assign(_currencyIcon);
            _barText.append(" ");
            _barText.append(ScientificNotation::ShowResourcePossession(stored));
            // A stored 50 out of a capacity of 200 fills the bar to 0.25. A capacity of zero shows
            // an empty bar and avoids the division.
            _widgetProgress->SetData(capacity > 0 ? static_cast<float>(stored / capacity) : 0.0f, _barText);
        }
        co_yield nullptr;
    }
}

// Writes each price as icon, space, amount, and puts two spaces between entries. The separator is
// added only once the text has content, so a single price has none and an empty list gives an
// empty string.
std::string DialogPassiveIncome::PriceText(const std::vector<Definitions::Common::ResourcePriceDef>& price) const {
    std::string text;
    for (const auto& p : price) {
        if (!text.empty()) text += "  ";
        text += UiHelper::GetRichSprite(UiHelper::GetIconSpriteNameForResource(*_gameContext->Defs, p.ResourceId)) + " " +
                ScientificNotation::ShowPossession(p.Amount);
    }
    return text;
}

// Called at build time and after each successful upgrade. At the maximum level the gain reads
// "Max", and the price and the button are hidden.
void DialogPassiveIncome::RefreshView() {
    const std::string icon = " " + _currencyIcon;
    if (_labelCapacityValue) _labelCapacityValue->SetText(ScientificNotation::ShowPossession(_passiveIncome->CapacityValue()) + icon);
    if (_labelIncomeValue)
        _labelIncomeValue->SetText(Localization->GetLabelFormat("PerMinuteFormat", ScientificNotation::ShowPossession(_passiveIncome->IncomeValue()) + icon));
    const bool incomeMax = _passiveIncome->IsMaxLevelIncome();
    if (_labelNextLevelIncome)
        _labelNextLevelIncome->SetText(incomeMax ? Localization->GetLabel("Max")
                                                 : Localization->GetLabelFormat("PerMinuteFormat",
                                                                                "+" + ScientificNotation::ShowPossession(_passiveIncome->GetIncomeLevelupDiff()) + icon));
    if (_labelIncomePrice) {
        // The price is requested only below the maximum level, where there is a next level to pay
        // for.
        _labelIncomePrice->gameObject().SetActive(!incomeMax);
        if (!incomeMax) _labelIncomePrice->SetText(PriceText(_passiveIncome->GetIncomeUpgradePrice()));
    }
    if (_widgetButtonUpgradeIncome) _widgetButtonUpgradeIncome->gameObject().SetActive(!incomeMax);
    const bool capacityMax = _passiveIncome->IsMaxLevelCapacity();
    if (_labelNextLevelCapacity)
        _labelNextLevelCapacity->SetText(capacityMax ? Localization->GetLabel("Max")
                                                     : "+" + ScientificNotation::ShowPossession(_passiveIncome->GetCapacityLevelupDiff()) + icon);
    if (_labelCapacityPrice) {
        _labelCapacityPrice->gameObject().SetActive(!capacityMax);
        if (!capacityMax) _labelCapacityPrice->SetText(PriceText(_passiveIncome->GetCapacityUpgradePrice()));
    }
    if (_widgetButtonUpgradeCapacity) _widgetButtonUpgradeCapacity->gameObject().SetActive(!capacityMax);
}

// Kept apart from RefreshView because a resource gain changes only what can be afforded, not the
// levels or the prices.
void DialogPassiveIncome::UpdateButtonsState() {
    if (_widgetButtonUpgradeCapacity) _widgetButtonUpgradeCapacity->SetInteractable(_passiveIncome->EnoughResourcesToUpgradeCapacity());
    if (_widgetButtonUpgradeIncome) _widgetButtonUpgradeIncome->SetInteractable(_passiveIncome->EnoughResourcesToUpgradeIncome());
}

// The collection does not depend on the button; only the flight effect needs it, as its starting
// point.
void DialogPassiveIncome::HandleButtonCollectClicked() {
    _passiveIncome->CollectAccumulatedCurrency();
    if (_widgetButtonCollect) _gameScreens->ShowCurrencyFlightEffect("Soft", _widgetButtonCollect->transform().position(), false);
}

// The doubled amount is paid by the logic's ad path, so this handler adds only the flight effect.
// Collecting here as well would be a second payment.
void DialogPassiveIncome::HandleButtonCollectDoubleSuccess() {
    if (_widgetAdsButton) _gameScreens->ShowCurrencyFlightEffect("Soft", _widgetAdsButton->transform().position(), false);
}

// A refused upgrade ends here without a redraw or an effect. After a successful one the new level
// has changed the price, so both affordability and texts are brought up to date.
void DialogPassiveIncome::HandleUpgradeIncomeClicked() {
    if (!_passiveIncome->TryUpgradeIncome()) return;
    UpdateButtonsState();
    RefreshView();
    PlayUpgradeEffect(true);
}

void DialogPassiveIncome::HandleUpgradeCapacityClicked() {
    if (!_passiveIncome->TryUpgradeCapacity()) return;
    UpdateButtonsState();
    RefreshView();
    PlayUpgradeEffect(false);
}

void DialogPassiveIncome::PlayUpgradeEffect(bool isIncome) {
    UiParticleEffect* effect = isIncome ? _effectUpgradeIncome : _effectUpgradeCapacity;
    if (!effect) return;
    const platform::ParticleSystem* system = effect->System();
    if (system && system->isPlaying() && system->time() <= EffectRestartAfter) return;
    effect->Restart();
    // The conditional names one of the two members itself, so the increment lands on the chosen
    // counter.
    ++(isIncome ? _incomeRestarts : _capacityRestarts);
}

void DialogPassiveIncome::CustomUninit() {
    // Zeroed with the view, so a later use of the same object counts from the start.
    _incomeRestarts = _capacityRestarts = 0;
    DialogBase::CustomUninit();
}

} // namespace Ui
