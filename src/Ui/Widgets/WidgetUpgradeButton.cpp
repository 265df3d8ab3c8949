/*
 * Drives an upgrade button from one stored ButtonConfig: most setters change the config and push
 * it whole to the inner button, while interactability and grayscale go straight to the button.
 * BuildView comes first, since it stores the callbacks and the currency and attaches the inner
 * button. Purchases run through the owner's callback, from the click in Single mode and from the
 * pointer handlers and the repeat routine in Multiple mode. The routine's handle doubles as the
 * "press in progress" flag: the release, disabling the button and the owner's stop check all act
 * by clearing it.
 */
#include "Ui/Widgets/WidgetUpgradeButton.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "App/Time.h"
#include "Ui/Helpers/UiColors.h"

namespace Ui {

using SystemUi::ButtonContentPlacement;

// A part missing from the template leaves its pointer null. The rest of the class tests for that,
// so a template may leave out marks it does not use.
void WidgetUpgradeButton::CustomCreate() {
    if (auto* t = transform().Find("Button")) _button = t->gameObject().GetComponent<SystemUi::WidgetButton>();
    if (auto* t = transform().Find("CheckMark")) _goCheckMark = &t->gameObject();
    if (auto* t = transform().Find("CheckMarkAndMax")) _goCheckMarkAndMax = &t->gameObject();
    if (auto* t = transform().Find("IconLock")) _goIconLock = &t->gameObject();
}

// Both the click and the pointer handlers are installed whatever the mode; each looks at the
// stored mode when it runs. The marks and the lock start hidden, so the owner sets a max or locked
// state after this call.
void WidgetUpgradeButton::BuildView(std::function<void()> doUpgrade, UpgradeButtonPurchaseMode purchaseMode,
                                    std::function<bool()> checkNeedStopAutoPurchase, const std::string& currencyId,
                                    const std::optional<std::string>& upperLabelKey) {
    _doUpgrade = std::move(doUpgrade);
    _checkNeedStopAutoPurchase = std::move(checkNeedStopAutoPurchase);
    _currencyId = currencyId;
    _purchaseMode = purchaseMode;
    _config = SystemUi::ButtonConfig::CreateGreen()
                  .SetActiveClick([this] {
                      // In Multiple mode the click does nothing, because the release has already
                      // bought; without this test a tap would buy twice.
                      if (_purchaseMode == UpgradeButtonPurchaseMode::Single && _doUpgrade) _doUpgrade();
                  })
                  .SetInactiveClick([] {})
                  .SetOnPointerDown([this] { HandlePointerDown(); })
                  .SetOnPointerUp([this] { HandlePointerUp(); });
    if (upperLabelKey)
        _config.SetLocalization(*upperLabelKey, ButtonContentPlacement::Upper, platform::ui::FontStyles::UpperCase)
            .SetLabelColor(UiColors::PurchaseButtonUpperColor, ButtonContentPlacement::Upper);
    // The button gets the config as it stands now. Later changes to the config reach it only
    // through Apply.
    if (_button) _viewBuilder->AddInnerView(this, _button, _config);
    Show(_goCheckMark, false);
    Show(_goCheckMarkAndMax, false);
    Show(_goIconLock, false);
}

void WidgetUpgradeButton::Apply() {
    if (_button) _button->SetConfig(_config);
}

void WidgetUpgradeButton::SetPrice(double price) {
    _config.SetPrice({_currencyId, price}, true, ButtonContentPlacement::Lower);
    Apply();
}

// The button is disabled after the config is pushed, so nothing the push does can override it.
// Disabling also ends a hold in progress, so reaching the maximum during a repeat stops the
// buying.
void WidgetUpgradeButton::SetMax() {
    _config.ClearContent(ButtonContentPlacement::Lower).ClearContent(ButtonContentPlacement::Upper).ResetPrice();
    _config.PriceAutoInteractable = false;
    _config.SetLocalization("Max", ButtonContentPlacement::Lower, platform::ui::FontStyles::UpperCase);
    Apply();
    SetInteractable(false);
}

// Hides the button and shows the mark in its place, leaving the config alone. The disable is still
// needed: it ends a running repeat, which hiding the object does not do here. ResetMax brings the
// button back.
void WidgetUpgradeButton::SetMaxWithCheckMark() {
    if (_button) _button->gameObject().SetActive(false);
    SetInteractable(false);
    Show(_goCheckMark, true);
}

void WidgetUpgradeButton::SetMaxWithCheckMarkAndMaxLabel() {
    if (_button) _button->gameObject().SetActive(false);
    SetInteractable(false);
    Show(_goCheckMarkAndMax, true);
}

// Undoes any of the three max states. Both labels are left empty, so the owner sets the price and
// the upper label again afterwards; the lock icon is not touched.
void WidgetUpgradeButton::ResetMax() {
    if (_button) _button->gameObject().SetActive(true);
    _config.ClearContent(ButtonContentPlacement::Lower).ClearContent(ButtonContentPlacement::Upper);
    Apply();
    SetInteractable(true);
    Show(_goCheckMark, false);
    Show(_goCheckMarkAndMax, false);
}

// Locking wipes the content and disables the button, but unlocking only hides the icon. The owner
// restores the price, label and interactability itself.
void WidgetUpgradeButton::SetLocked(bool locked) {
    if (locked) {
        _config.ClearContent(ButtonContentPlacement::Lower).ClearContent(ButtonContentPlacement::Upper).ResetPrice();
        _config.PriceAutoInteractable = false;
        Apply();
        SetInteractable(false);
    }
    Show(_goIconLock, locked);
}

// Disabling ends the repeat as well, so a held button cannot go on buying. Enabling does not
// resume it; that takes a new press.
void WidgetUpgradeButton::SetInteractable(bool interactable) {
    if (_button) _button->SetInteractable(interactable);
    if (!interactable) StopRepeat();
}

void WidgetUpgradeButton::SetPriceAutoInteractable(bool priceAutoInteractable) {
    _config.PriceAutoInteractable = priceAutoInteractable;
    Apply();
}

void WidgetUpgradeButton::SetStyle(SystemUi::WidgetButtonStyle style) {
    _config.Style = style;
    Apply();
}

void WidgetUpgradeButton::SetColor(const glm::vec4& color, ButtonContentPlacement placement) {
    _config.SetLabelColor(color, placement);
    Apply();
}

void WidgetUpgradeButton::SetLabel(const std::string& label) {
    _config.SetText(label, ButtonContentPlacement::Upper);
    Apply();
}

void WidgetUpgradeButton::ClearUpperLabel() {
    _config.ClearContent(ButtonContentPlacement::Upper);
    Apply();
}

// The config carries only the on/off flag, so the value is given to the button directly, after the
// push.
void WidgetUpgradeButton::SetMarker(bool marker, const std::string& value) {
    _config.SetMarker(marker);
    Apply();
    if (_button) _button->SetMarker(marker, value);
}

void WidgetUpgradeButton::SetGrayscale(bool grayscale) {
    if (_button) _button->SetGrayscaleForChildViews(grayscale);
}

void WidgetUpgradeButton::HandlePointerDown() {
    if (_purchaseMode != UpgradeButtonPurchaseMode::Multiple || !_button || !_button->Interactable()) return;
    // Ends a repeat whose release never arrived, so at most one routine runs.
    StopRepeat();
    // Stored before the routine is registered, because the routine measures its first delay from
    // this time when it first runs.
    _pressTime = platform::Time::time();
    _autoPurchaseProcess = _processAggregator->RegisterCoroutine(AutoPurchase(), 0);
}

// No handle means that no press began or that the repeat was already ended, and then the release
// buys nothing. A 0.1 s tap ends before the routine's first purchase at 0.5 s, so the one purchase
// here is the whole result.
void WidgetUpgradeButton::HandlePointerUp() {
    if (!_autoPurchaseProcess) return;
    if (_button && _button->Interactable() && _doUpgrade) _doUpgrade();
    StopRepeat();
}

// The handle is cleared before the process is unregistered, so a nested call finds nothing to
// stop. This can be reached from inside the routine, when a purchase leads the owner to disable
// the button.
void WidgetUpgradeButton::StopRepeat() {
    if (!_autoPurchaseProcess) return;
    auto process = std::move(_autoPurchaseProcess);
    _autoPurchaseProcess = nullptr;
    _processAggregator->UnregisterCoroutineProcessor(process);
}

// The check runs after the purchase and so sees its result, such as a maximum just reached. With
// no check set, the repeat goes on until the release or a disable.
bool WidgetUpgradeButton::Tick() {
    if (_doUpgrade) _doUpgrade();
    return _checkNeedStopAutoPurchase && _checkNeedStopAutoPurchase();
}

Core::Client::Routine WidgetUpgradeButton::AutoPurchase() {
    // Waits are measured on the game clock from the press and from each purchase, so each
    // lasts its whole length whichever frame the scheduler first steps the routine in (a
    // scheduler wait would count the frame it was started in). A microsecond of slack
    // absorbs the clock's rounding.
    constexpr double Slack = 1e-6;
    double since = _pressTime;
    while (platform::Time::time() - since < static_cast<double>(FirstPurchaseDelay) - Slack) co_yield nullptr;
    float delay = PurchaseTickInitialDelay;
    float elapsed = 0.0f;
    while (true) {
        if (Tick()) {
            // Forgotten before the routine ends, so the release buys nothing more.
            _autoPurchaseProcess = nullptr;
            co_return;
        }
        since = platform::Time::time();
        if (delay > 0.0f) {
            while (platform::Time::time() - since < static_cast<double>(delay) - Slack) co_yield nullptr;
            // Counts the nominal delay, not the time that really passed, so the speed-up depends
            // on the number of purchases and not on the frame rate.
            elapsed += delay;
        } else {
            co_yield nullptr;
            elapsed += platform::Time::deltaTime();
        }
        // At 0.3 s the sum passes 1 s on the fourth wait (1.2), and the delay drops to 0.24 s; the
        // 0.2 s excess is discarded. The sixteenth such step would give about 0.0084 s, under the
        // minimum, so the delay becomes 0. It then stays 0, since multiplying no longer changes
        // it.
        if (elapsed >= PurchaseTickSpeedUpInterval) {
            elapsed = 0.0f;
            delay *= PurchaseTickSpeedUpMultiplier;
            if (delay < MinPurchaseTickDelay) delay = 0.0f;
        }
    }
}

void WidgetUpgradeButton::CustomUninit() {
    // With the handle gone, a release that still arrives does nothing and IsRepeating answers
    // false.
    _autoPurchaseProcess = nullptr;
    WidgetGameBase::CustomUninit();
}

} // namespace Ui
