/*
 * Binds small reusable widgets to their template children and keeps them showing the values they
 * are given. CustomCreate looks parts up by child path and stores null where one is absent, so
 * later methods test a part before using it. BuildView and the setters work on those parts and
 * therefore need creation to have run. The animated widgets tag their tweens with their own
 * address, which lets a new tab state or a teardown stop them.
 */
#include "Ui/Widgets/CommonWidgets.h"

#include <cmath>
#include <limits>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Game/GameLevel/SavedLookup.h"
#include "Helpers/Format.h"
#include "Tween/Tween.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

namespace {
// Yields null both when the path finds no child and when the child lacks the component, so one
// test at the place of use covers both cases.
template <class T>
T* Part(platform::Transform& root, const char* path) {
    auto* t = root.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
platform::GameObject* Object(platform::Transform& root, const char* path) {
    auto* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}
void SetActive(platform::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void CollectGraphics(platform::Transform& t, std::vector<platform::ui::Graphic*>& out) {
    for (auto* g : t.gameObject().GetComponents<platform::ui::Graphic>()) out.push_back(g);
    for (auto* child : t.children()) CollectGraphics(*child, out);
}
} // namespace

// ---- WidgetTabButton ----

void WidgetTabButton::CustomCreate() {
    _button = gameObject().GetComponentInChildren<platform::ui::Button>();
    _imageSpriteChange = Part<platform::ui::Image>(transform(), "Background");
    _goIconLocked = Object(transform(), "IconLocked");
    _goActive = Object(transform(), "Active");
    _goInactive = Object(transform(), "Inactive");
    _labelActive = Part<platform::ui::Text>(transform(), "Active/Label");
    _labelInactive = Part<platform::ui::Text>(transform(), "Inactive/Label");
    _imageActiveBgr = Part<platform::ui::Image>(transform(), "ActiveBackground");
    if (auto* scaled = transform().Find("Active/Scaled")) _pivotsScalableElements.push_back(scaled);
    if (auto* marker = transform().Find("Marker")) _goMarker = marker->gameObject().GetComponent<SystemUi::ButtonMarker>();
}

// Without a Localization service the key itself becomes the label. Both labels get the same string
// and differ in colour; SetState decides which of their two parent objects is visible.
void WidgetTabButton::BuildView(std::function<void()> onClick) {
    const std::string label = Localization ? Localization->GetLabel(_localizationKey) : _localizationKey;
    if (_labelActive) {
        _labelActive->SetText(label);
        _labelActive->SetColor(_activeLabelColor);
    }
    if (_labelInactive) {
        _labelInactive->SetText(label);
        _labelInactive->SetColor(_inactiveLabelColor);
    }
    if (_goIconLocked)
        if (auto* icon = _goIconLocked->GetComponent<platform::ui::Image>()) icon->SetColor(_inactiveLabelColor);
    if (_button) _subscribeAggregator->ListenClick(*_button, [onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
    SetAlert(false);
}

void WidgetTabButton::SetState(bool active, bool immediate) {
    platform::tween::Tweens::Kill(this);
    _state = active;
    SetActive(_goActive, active);
    SetActive(_goInactive, !active);
    // SpriteChange mode switches the separate active background on or off and tints nothing.
    // _imageSpriteChange, despite its name, is used in the other mode, where it is recoloured.
    if (_animationType == WidgetTabButtonAnimationType::SpriteChange) {
        if (_imageActiveBgr) _imageActiveBgr->gameObject().SetActive(active);
    } else if (_imageSpriteChange) {
        _imageSpriteChange->SetColor(active ? _activeBgrColor : _inactiveBgrColor);
    }
    const float scale = active ? _activeElementsScale : 1.0f;
    for (auto* pivot : _pivotsScalableElements) {
        if (immediate) pivot->SetLocalScale(glm::vec3(scale));
        else platform::tween::DOScale(*pivot, scale, active ? _activeAnimDuration : _inactiveAnimDuration)->SetId(this);
    }
}

void WidgetTabButton::SetAlert(bool alert) {
    if (_goMarker) _goMarker->gameObject().SetActive(alert);
}

void WidgetTabButton::SetInteractable(bool interactable) {
    if (_button) _button->SetInteractable(interactable);
}

void WidgetTabButton::SetLocked(bool locked) { SetActive(_goIconLocked, locked); }

// Enables the button again, so that an earlier SetInteractable(false) does not outlast this use of
// the widget.
void WidgetTabButton::CustomUninit() {
    if (_button) _button->SetInteractable(true);
    platform::tween::Tweens::Kill(this);
    WidgetGameBase::CustomUninit();
}

// ---- WidgetWarning ----

void WidgetWarning::CustomCreate() {
    _pivotRoot = transform().Find("Root") ? platform::ui::RectTransform::Of(*transform().Find("Root")) : nullptr;
    _labelText = Part<platform::ui::Text>(transform(), "Root/Text");
    if (_pivotRoot) CollectGraphics(_pivotRoot->transform(), _fadeGraphics);
    // The alphas are recorded before any fade has run; after one, the graphics hold 0 and the
    // starting values could not be read back.
    for (auto* graphic : _fadeGraphics) _defaultAlphas[graphic] = graphic->color().a;
}

void WidgetWarning::BuildView(const std::string& message) {
    if (_labelText) _labelText->SetText(message);
    _processAggregator->RegisterCoroutine(Animate(), 0);
}

// Position and alpha are restored first, because an earlier run leaves the graphics moved and
// faded out. With the default settings the message rests for 1 s, then moves 120 units along y
// while fading for 0.5 s. The routine ends once the tweens are started, so its end does not mean
// the warning has vanished.
Core::Client::Routine WidgetWarning::Animate() {
    if (_pivotRoot) _pivotRoot->SetAnchoredPosition(glm::vec2(0.0f));
    for (auto* graphic : _fadeGraphics) {
        glm::vec4 c = graphic->color();
        c.a = _defaultAlphas[graphic];
        graphic->SetColor(c);
    }
    co_yield Core::Client::CoroutineSystemWaitForSeconds(_idleTime);
    for (auto* graphic : _fadeGraphics)
        platform::tween::DOFade(*graphic, 0.0f, _fadeOutTime)->SetEase(platform::tween::Ease::InSine)->SetId(this);
    if (_pivotRoot)
        platform::tween::DOAnchorPos(*_pivotRoot, glm::vec2(0.0f, _fadeOutYOffset), _fadeOutTime)
            ->SetEase(platform::tween::Ease::InSine)
            ->SetId(this);
}

void WidgetWarning::CustomUninit() {
    platform::tween::Tweens::Kill(this);
    WidgetGameBase::CustomUninit();
}

// ---- progress bars ----

void WidgetProgressBar::CustomCreate() {
    _imageBackground = gameObject().GetComponent<platform::ui::Image>();
    _imageFill = Part<platform::ui::Image>(transform(), "Fill");
    _labelValue = Part<platform::ui::Text>(transform(), "Value");
}

void WidgetProgressBar::BuildView() {
    if (_imageBackground) _imageBackground->SetColor(_colorBackground);
}

// Every SetData overload and SetMax reach the bar through this virtual call, so a subclass can
// draw the fill differently and keep the label and colour logic.
void WidgetProgressBar::SetFill(float amount) {
    if (_imageFill) _imageFill->SetFillAmount(amount);
}

void WidgetProgressBarSlicedImage::SetFill(float amount) {
    if (!_imageFill) return;
    auto* fill = platform::ui::RectTransform::Of(_imageFill->transform());
    fill->SetAnchors({0.0f, 0.0f}, {std::clamp(amount, 0.0f, 1.0f), 1.0f});
    fill->SetSizeDelta(glm::vec2(0.0f));
}

void WidgetProgressBar::SetData(int current, int max) { SetData(current, max, "{0}/{1}"); }

void WidgetProgressBar::SetData(int current, int max, const std::string& format) {
    if (_labelValue) _labelValue->SetText(Helpers::Format(format, current, max));
    // A maximum of 0 (or less) shows an empty bar rather than a fill of NaN.
    SetFill(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
    // The colour comes from the integers, not from the rounded share: 3 of 4 fills 0.75 in the
    // normal colour, 4 of 4 takes the full one.
    if (_imageFill) _imageFill->SetColor(current < max ? _colorNormal : _colorFull);
}

void WidgetProgressBar::SetData(float progress, const std::string& label) {
    if (_labelValue) _labelValue->SetText(label);
    SetFill(progress);
    if (_imageFill) _imageFill->SetColor(progress >= 1.0f ? _colorFull : _colorNormal);
}

void WidgetProgressBar::SetMax() {
    SetFill(1.0f);
    if (_imageFill) _imageFill->SetColor(_colorFull);
    if (_labelValue) _labelValue->SetText(Localization ? Localization->GetLabel("Max") : "Max");
}

// ---- WidgetSliderWithLabel ----

void WidgetSliderWithLabel::CustomCreate() {
    _labelTitle = Part<platform::ui::Text>(transform(), "Title");
    _slider = Part<platform::ui::Slider>(transform(), "Slider");
}

void WidgetSliderWithLabel::BuildView(const std::string& titleEnabled, const std::string& titleDisabled, float value,
                                      std::function<void(float)> handleValueChanged) {
    _titleEnabled = titleEnabled;
    _titleDisabled = titleDisabled;
    if (!_slider) return;
    _subscribeAggregator->ListenSlider(*_slider, [this, handle = std::move(handleValueChanged)](float v) {
        UpdateTitle(v);
        if (handle) handle(v);
    });
    _slider->SetValue(value);
    // Reads the value back, so the title follows what the slider holds rather than what was asked
    // for.
    UpdateTitle(_slider->value());
}

void WidgetSliderWithLabel::UpdateTitle(float value) {
    if (!_labelTitle) return;
    // Approximately zero: within a millionth of the value, or a few of the smallest floats.
    const float tolerance = std::max(1e-6f * std::abs(value), 8.0f * std::numeric_limits<float>::denorm_min());
    // The relative part of the tolerance stays below the value itself, so the tiny floor decides.
    // For 0 the tolerance is about 1.1e-44 and the strict comparison holds; for 0.001 it is 1e-9
    // and the slider counts as on.
    const bool off = std::abs(value) < tolerance;
    _labelTitle->SetText(off ? _titleDisabled : _titleEnabled);
    glm::vec4 c = _labelTitle->color();
    c.a = off ? 0.75f : 1.0f;
    _labelTitle->SetColor(c);
}

// ---- WidgetGroupHeader ----

void WidgetGroupHeader::CustomCreate() { _label = gameObject().GetComponentInChildren<platform::ui::Text>(); }

void WidgetGroupHeader::SetData(const std::string& labelText) {
    if (_label) _label->SetText(labelText);
}

// ---- WidgetCurrency ----

void WidgetCurrency::CustomCreate() {
    _imageIcon = Part<platform::ui::Image>(transform(), "Icon");
    _labelValue = Part<platform::ui::Text>(transform(), "Value");
}

void WidgetCurrency::BuildView(const std::string& currencyId) {
    _currencyId = currencyId;
    if (_imageIcon && _gameContext->Defs) _imageIcon->SetSpriteName(UiHelper::GetIconSpriteNameForCurrency(*_gameContext->Defs, currencyId));
    ShowHeld();
    _subscribeAggregator->ListenGameEvent(_currencyLogicManager->OnCurrencyChanged, this, &WidgetCurrency::HandleCurrencyChanged);
}

// Reads the balance from the saved data on each call and keeps no copy. GameData must be loaded:
// the check throws even when there is no label to fill.
void WidgetCurrency::ShowHeld() {
    if (!_gameContext->GameData) throw platform::NullReferenceException("GameData");
    const double held = Game::GetSavedEntry(_gameContext->GameData->Currencies.Currencies, _currencyId).Value;
    if (_labelValue) _labelValue->SetText(Tools::ScientificNotation::ShowPossession(held));
}

// The value sent with the event is unused; ShowHeld reads the saved one, so the first display and
// later updates share one path.
void WidgetCurrency::HandleCurrencyChanged(std::string currencyId, double) {
    if (currencyId == _currencyId) ShowHeld();
}

glm::vec3 WidgetCurrency::GetPositionForEffect() const {
    return _imageIcon ? _imageIcon->transform().position() : transform().position();
}

void WidgetCurrency::CustomUninit() {
    gameObject().SetActive(true);
    WidgetGameBase::CustomUninit();
}

} // namespace Ui
