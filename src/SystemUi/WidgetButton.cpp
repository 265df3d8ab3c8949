/*
 * Turns a ButtonConfig into a live button and keeps its look and clicks in step with whether it is
 * interactable. The setters fill the config, then WidgetButton::BuildView wires the inner
 * WidgetButtonStandard and SetConfig rebuilds the text and image parts under the two content
 * pivots. Pointer events reach WidgetButtonStandard, which animates the press and passes an
 * uncancelled click to FireClick, where _interactable picks the active or inactive action. Wallet
 * changes and SetInteractable both write that same flag and redraw through UpdateStyle. BuildView
 * relies on the children found in CustomCreate and the services taken in InjectViewFields, so both
 * must have run before it.
 */
#include "SystemUi/WidgetButton.h"

#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Ui/UiManager.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "Base/Exceptions.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "Game/Features/Currencies/ICurrencyLogic.h"
#include "Tween/Tween.h"
#include "Gui/Layout.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Tools/ScientificNotation.h"

namespace SystemUi {

// ---- ButtonConfig ----

ButtonConfig ButtonConfig::CopyOf(const ButtonConfig& other) {
    // Fields not assigned below keep their defaults. The two contents are copied as pointers, so
    // SetText on the copy also changes the source, unless ClearContent first gives the copy a
    // content of its own.
    ButtonConfig c;
    c.ActiveClick = other.ActiveClick;
    c.InactiveClick = other.InactiveClick;
    c.Style = other.Style;
    c.ContentConfigLower = other.ContentConfigLower;
    c.ContentConfigUpper = other.ContentConfigUpper;
    c.SoundEffectName = other.SoundEffectName;
    c.ButtonSize = other.ButtonSize;
    c.Marker = other.Marker;
    return c;
}

ButtonConfig ButtonConfig::Create(WidgetButtonStyle style) {
    ButtonConfig c;
    c.Style = style;
    return c;
}

ButtonConfig& ButtonConfig::SetActiveClick(Action activeClick) {
    ActiveClick = std::move(activeClick);
    return *this;
}
ButtonConfig& ButtonConfig::SetInactiveClick(Action inactiveClick) {
    InactiveClick = std::move(inactiveClick);
    return *this;
}
ButtonConfig& ButtonConfig::SetOnPointerDown(Action pointerDown) {
    PointerDown = std::move(pointerDown);
    return *this;
}
ButtonConfig& ButtonConfig::SetOnPointerUp(Action pointerUp) {
    PointerUp = std::move(pointerUp);
    return *this;
}
// The label holds a key here; AddContent looks it up when the button is built, not when this is
// called.
ButtonConfig& ButtonConfig::SetLocalization(const std::string& key, Placement placement, FontStyles fontStyle) {
    auto& c = Content(placement);
    c.Label = key;
    c.FontStyle = fontStyle;
    c.LocalizeLabel = true;
    return *this;
}
ButtonConfig& ButtonConfig::SetText(const std::string& text, Placement placement, FontStyles fontStyle) {
    auto& c = Content(placement);
    c.Label = text;
    c.FontStyle = fontStyle;
    c.LocalizeLabel = false;
    return *this;
}
ButtonConfig& ButtonConfig::SetLabelColor(const glm::vec4& color, Placement placement) {
    Content(placement).LabelColor = color;
    return *this;
}
ButtonConfig& ButtonConfig::SetImage(const std::string& imageName, Placement placement) {
    Content(placement).ImageName = imageName;
    return *this;
}
ButtonConfig& ButtonConfig::SetPrice(const ButtonPriceInfo& price, Placement placement) {
    // Passes false for auto-interactable, so this overload also switches off a true set by an
    // earlier SetPrice.
    return SetPrice(price, false, placement);
}
ButtonConfig& ButtonConfig::SetPrice(const ButtonPriceInfo& price, bool priceAutoInteractable, Placement placement) {
    Content(placement).Price = price;
    PriceAutoInteractable = priceAutoInteractable;
    return *this;
}
ButtonConfig& ButtonConfig::SetPriceAmount(double priceAmount, Placement placement) {
    // The price text is created in AddContent, so a button already on screen shows a new amount
    // only after its next SetConfig.
    if (auto& price = Content(placement).Price) price->Amount = priceAmount;
    return *this;
}
// The prices are removed from the shared contents, so configs that share them lose their prices
// too.
ButtonConfig& ButtonConfig::ResetPrice() {
    ContentConfigLower->Price.reset();
    ContentConfigUpper->Price.reset();
    return *this;
}
// Puts a fresh content in place instead of emptying the old one, so other configs holding the old
// one keep it.
ButtonConfig& ButtonConfig::ClearContent(Placement placement) {
    (placement == Placement::Upper ? ContentConfigUpper : ContentConfigLower) = std::make_shared<ButtonContentConfig>();
    return *this;
}
ButtonConfig& ButtonConfig::SetSize(glm::vec2 size) {
    ButtonSize = size;
    return *this;
}
ButtonConfig& ButtonConfig::SetSoundEffectName(const std::string& sfxName) {
    SoundEffectName = sfxName;
    return *this;
}
ButtonConfig& ButtonConfig::SetMarker(bool marker) {
    Marker = marker;
    return *this;
}
ButtonConfig& ButtonConfig::SetAdvertisement() {
    Advertisement = true;
    return *this;
}

// ---- styles, marker ----

const ButtonSpriteStyle* WidgetButtonStyleResources::GetSpriteStyle(WidgetButtonStyle style) const {
    // The result points into SpriteStyles, so it stays valid only while that vector is neither
    // changed nor destroyed.
    for (const auto& entry : SpriteStyles)
        if (entry.StyleKey == style) return &entry;
    return nullptr;
}

const WidgetButtonStyleResources& WidgetButtonStyleResources::Default() {
    // White on yellow needs the dark edge to read; the grey face mutes its label.
    static const glm::vec4 ink{0x2B / 255.0f, 0x2F / 255.0f, 0x3A / 255.0f, 1.0f};
    // Disabled names itself as its not-interactable style, so the second lookup in UpdateStyle
    // succeeds for it as well. NoBackground and NoSpriteChange need no row because UpdateStyle
    // returns before looking them up. A static, since buttons keep pointers to it and to its rows.
    static const WidgetButtonStyleResources resources{{
        {"Button_Disabled", glm::vec4(1.0f), WidgetButtonStyle::Disabled, WidgetButtonStyle::Disabled, {0.8f, glm::vec4(0.0f), 0.0f}},
        {"Button_Green", glm::vec4(1.0f), WidgetButtonStyle::Green, WidgetButtonStyle::Disabled, {}},
        {"Button_Yellow", glm::vec4(1.0f), WidgetButtonStyle::Yellow, WidgetButtonStyle::Disabled, {1.0f, ink, 3.0f}},
    }};
    return resources;
}

// A marker without a label still works as a plain dot; WidgetButton::CustomCreate looks for the
// label when the template sets none.
void ButtonMarker::SetValue(const std::string& markerValue) {
    if (_labelMarkerValue) _labelMarkerValue->SetText(markerValue);
}

// ---- WidgetButtonStandard ----

void WidgetButtonStandard::CustomCreate() {
    if (auto* root = transform().Find("AnimationRoot")) _pivotAnimationRoot = root;
    // Falls back to the button's own transform, because the press and release routines use this
    // pointer without a check.
    if (!_pivotAnimationRoot) _pivotAnimationRoot = &transform();
    if (auto* dot = transform().Find("AnimationRoot/NotificationAlert")) _goNotificationAlert = &dot->gameObject();
    _buttonAnimationSprites = gameObject().GetComponentInChildren<ButtonAnimationSprites>();
}

void WidgetButtonStandard::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    InjectFields(scope);
    // Buttons also live outside the game (login, loading), where no sound manager exists.
    _soundManagerHolder = scope.TryResolve<Core::Client::SoundManager>();
    // The holder keeps the manager alive while the raw pointer is used for the calls.
    _soundManager = _soundManagerHolder.get();
}

// Resets a new or pooled button to its released state. The pointer callbacks are not touched here;
// SetOnPointerUpDown replaces them.
void WidgetButtonStandard::BuildView(std::function<void()> onClick, const std::string& soundEffectName) {
    _onClick = std::move(onClick);
    _soundEffectName = soundEffectName;
    ShowNotificationAlert(false);
    // Held for the object's life (a pooled button ignores fingers while not in use).
    if (!_fingerListener)
        _fingerListener = platform::input::Gestures::OnFingerUpdate().Subscribe(
            [this](const platform::input::Finger& finger) { HandleFingerUpdate(finger); });
    if (_buttonAnimationType == ButtonAnimationType::SpriteChange) {
        if (_imageButton) _imageButton->gameObject().SetActive(false);
        if (_buttonAnimationSprites) _buttonAnimationSprites->transform().SetAsFirstSibling();
    }
    // Ends a tween still running under this id before the scale is read below. A finished release
    // leaves exactly 1 and returns early; a finished press leaves 0.9 and goes on to the release
    // routine.
    platform::tween::Tweens::Complete(this);
    _isPointerDown = false;
    // Back to the released look; a button already at rest (fresh or pooled) needs no tween.
    if (_buttonAnimationType == ButtonAnimationType::Scale && _pivotAnimationRoot && _pivotAnimationRoot->localScale() == glm::vec3(1.0f)) return;
    // With SpriteChange this is reached on each build, which shows the idle image and hides the
    // pressed one.
    _processAggregator->RegisterCoroutine(ReleaseRoutine(), 0);
}

void WidgetButtonStandard::OnDestroy() {
    // The listener's lambda holds a plain this, so it must be gone before the object is.
    if (_fingerListener) platform::input::Gestures::OnFingerUpdate().Unsubscribe(*_fingerListener);
    _fingerListener.reset();
    WidgetGameBase::OnDestroy();
}

void WidgetButtonStandard::SetOnPointerUpDown(std::function<void()> onPointerDown, std::function<void()> onPointerUp) {
    _onPointerDown = std::move(onPointerDown);
    _onPointerUp = std::move(onPointerUp);
}

void WidgetButtonStandard::SetInteractableVisuals(bool interactable) {
    if (_buttonAnimationType != ButtonAnimationType::SpriteChange || !_buttonAnimationSprites) return;
    const auto& sprites = interactable ? _buttonAnimationSprites->_spritesInteractable : _buttonAnimationSprites->_spritesNotInteractable;
    // Entry 0 is the idle sprite and entry 1 the pressed one; a shorter list leaves both images as
    // they are.
    if (sprites.size() < 2) return;
    if (_buttonAnimationSprites->_imageIdle) _buttonAnimationSprites->_imageIdle->SetSpriteName(sprites[0]);
    if (_buttonAnimationSprites->_imagePressed) _buttonAnimationSprites->_imagePressed->SetSpriteName(sprites[1]);
}

void WidgetButtonStandard::ShowNotificationAlert(bool visible) {
    if (_goNotificationAlert) _goNotificationAlert->SetActive(visible);
}

bool WidgetButtonStandard::IsNotificationAlertDisplayed() const {
    return _goNotificationAlert && _goNotificationAlert->activeSelf();
}

void WidgetButtonStandard::OnPointerDown(platform::ui::PointerEventData&) {
    // Finishes a release still under way, so that two tweens do not pull the same scale in
    // different directions.
    platform::tween::Tweens::Complete(this);
    _processAggregator->RegisterCoroutine(PressRoutine(), 0);
    _isPointerDown = true;
    if (_onPointerDown) _onPointerDown();
    // Each press starts unlocked; a lock left by an earlier swipe ends here and nowhere else.
    _eventsLocked = false;
}

void WidgetButtonStandard::OnPointerUp(platform::ui::PointerEventData&) {
    if (_onPointerUp) _onPointerUp();
    Release();
}

void WidgetButtonStandard::OnPointerClick(platform::ui::PointerEventData&) {
    if (_soundManager && _soundManager->Ui() && _soundManager->Ui()->SoundsLoaded) {
        // A config that names no sound arrives here with an empty name, and the default is then
        // kept for later clicks.
        if (_soundEffectName.empty()) _soundEffectName = DefaultSound;
        _soundManager->Ui()->PlaySound(_soundEffectName, std::nullopt, std::nullopt, nullptr, 0.1f, 0.0f);
    }
    if (!_eventsLocked && _onClick) _onClick();
}

// Cancels the click once a finger moves too far. The limit itself is still allowed: a delta of
// (12, 16) has length 20 and passes, while (15, 20) has length 25 and locks. Further updates are
// then ignored until the next OnPointerDown, so the callback and release run once per lock.
void WidgetButtonStandard::HandleFingerUpdate(const platform::input::Finger& finger) {
    if (!IsInited() || !_preventClickOnDrag || _eventsLocked) return;
    if (glm::length(finger.swipeScaledDelta()) <= DragLockDistance) return;
    _eventsLocked = true;
    if (_onPointerUp) _onPointerUp();
    Release();
}

// Pointer up, pointer exit and a swipe can all end the same press. The flag lets the first of them
// start the animation and makes the others do nothing.
void WidgetButtonStandard::Release() {
    if (!_isPointerDown) return;
    // On a quick tap the press tween may still be near 0.95; completing it jumps to 0.9, and the
    // release then grows from there.
    platform::tween::Tweens::Complete(this);
    _processAggregator->RegisterCoroutine(ReleaseRoutine(), 0);
    _isPointerDown = false;
}

Core::Client::Routine WidgetButtonStandard::PressRoutine() {
    if (_buttonAnimationType == ButtonAnimationType::Scale) {
        auto tween = platform::tween::DOScale(*_pivotAnimationRoot, glm::vec3(PressedScale), PressDuration);
        // The id is what lets Tweens::Complete and Tweens::Kill find this tween later, so both
        // routines must set it.
        tween->SetEase(platform::tween::Ease::OutQuad)->SetUpdate(true)->SetId(this);
        co_yield tween->WaitForCompletion();
    } else {
        // Sprite buttons change at once without a tween: the root moves by the template's offset,
        // 8 units down by default, and the images swap.
        if (auto* rect = platform::ui::RectTransform::Of(*_pivotAnimationRoot)) rect->SetAnchoredPosition(_pressedRootOffset);
        if (_buttonAnimationSprites) {
            if (_buttonAnimationSprites->_imagePressed) _buttonAnimationSprites->_imagePressed->gameObject().SetActive(true);
            if (_buttonAnimationSprites->_imageIdle) _buttonAnimationSprites->_imageIdle->gameObject().SetActive(false);
        }
    }
}

Core::Client::Routine WidgetButtonStandard::ReleaseRoutine() {
    if (_buttonAnimationType == ButtonAnimationType::Scale) {
        auto tween = platform::tween::DOScale(*_pivotAnimationRoot, glm::vec3(1.0f), PressDuration);
        tween->SetEase(platform::tween::Ease::InQuad)->SetUpdate(true)->SetId(this);
        co_yield tween->WaitForCompletion();
    } else {
        // The root goes back to zero, not to a remembered position, so a SpriteChange template
        // must have its root at rest at zero.
        if (auto* rect = platform::ui::RectTransform::Of(*_pivotAnimationRoot)) rect->SetAnchoredPosition(glm::vec2(0.0f));
        if (_buttonAnimationSprites) {
            if (_buttonAnimationSprites->_imagePressed) _buttonAnimationSprites->_imagePressed->gameObject().SetActive(false);
            if (_buttonAnimationSprites->_imageIdle) _buttonAnimationSprites->_imageIdle->gameObject().SetActive(true);
        }
    }
}

void WidgetButtonStandard::CustomUninit() {
    // Set directly, as no tween should outlive the use. A Scale button thus enters the pool at 1,
    // which lets the next BuildView skip the release routine.
    if (_buttonAnimationType == ButtonAnimationType::Scale) _pivotAnimationRoot->SetLocalScale(glm::vec3(1.0f));
    _isPointerDown = false;
    // Kill stops the tween where it is, whereas Complete would jump a running press to 0.9 and
    // undo the reset above.
    platform::tween::Tweens::Kill(this);
    WidgetGameBase::CustomUninit();
}

// ---- WidgetButton ----

namespace {

// Maps a text size to the template key of its text part. Sizes come from templates as stored
// numbers, so a value outside the enum is possible and throws; a new enumerator needs a case here.
const char* PartTextKey(ButtonTextSize size) {
    switch (size) {
    case ButtonTextSize::T60: return "WidgetPartText60";
    case ButtonTextSize::T100: return "WidgetPartText100";
    case ButtonTextSize::T72: return "WidgetPartText72";
    case ButtonTextSize::T48: return "WidgetPartText48";
    case ButtonTextSize::T42: return "WidgetPartText42";
    case ButtonTextSize::T30: return "WidgetPartText30";
    }
    throw platform::ArgumentOutOfRangeException("ButtonTextSize: " + std::to_string(static_cast<int>(size)));
}

} // namespace

void WidgetButton::CustomCreate() {
    _widgetButtonStandard = gameObject().GetComponentInChildren<WidgetButtonStandard>();
    // The children are found by path, so renaming one in the template leaves its pointer null and
    // the part it serves is skipped.
    if (auto* t = transform().Find("ButtonStandard/AnimationRoot/Background")) _imageSprite = t->gameObject().GetComponent<platform::ui::Image>();
    _pivotContentLower = transform().Find("ButtonStandard/AnimationRoot/ContentLower");
    _pivotContentUpper = transform().Find("ButtonStandard/AnimationRoot/ContentUpper");
    _marker = gameObject().GetComponentInChildren<ButtonMarker>();
    // Read once at creation, because BuildView overwrites the size and a pooled button could not
    // recover it afterwards.
    if (auto* rect = platform::ui::RectTransform::Of(transform())) _templateSize = rect->sizeDelta();
    if (_marker && !_marker->_labelMarkerValue) _marker->_labelMarkerValue = _marker->gameObject().GetComponentInChildren<platform::ui::Text>();
}

void WidgetButton::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    InjectFields(scope);
    // Absent outside the game scope; a button there has no price.
    _currencyLogicHolder = scope.TryResolve<Game::ICurrencyLogic>();
    _currencyLogic = _currencyLogicHolder.get();
    _uiMaterialManagerHolder = scope.TryResolve<AppSystems::UiMaterialManager>();
    _uiMaterialManager = _uiMaterialManagerHolder.get();
    _gameContext = scope.TryResolve<AppSystems::GameContext>();
}

void WidgetButton::BuildView(const ButtonConfig& config) {
    // Drops pointers left from an earlier use, so that the ClearContent call inside SetConfig does
    // not try to remove them.
    _views.clear();
    gameObject().SetActive(true);
    SetMarker(false, "");
    if (_widgetButtonStandard) {
        // These lambdas read _config when the event fires, so a later SetConfig changes the
        // handlers without any rewiring.
        _viewBuilder->AddInnerView(this, _widgetButtonStandard, [this] { FireClick(); }, config.SoundEffectName);
        _widgetButtonStandard->SetOnPointerUpDown(
            [this] {
                if (_config.PointerDown) _config.PointerDown();
            },
            [this] {
                if (_config.PointerUp) _config.PointerUp();
            });
    }
    if (auto* rect = platform::ui::RectTransform::Of(transform())) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // A pooled button without a size of its own goes back to the template's; a layout
        // that holds it asks for that size and may shrink it to fit.
        const glm::vec2 size = config.ButtonSize != glm::vec2(0.0f) ? config.ButtonSize : _templateSize;
        // Only exactly (0, 0) counts as no size. With a template of (300, 100), a config of (0, 0)
        // gives 300 by 100, while (200, 0) is taken as it stands.
        if (size != glm::vec2(0.0f)) rect->SetSizeDelta(size);
        if (auto* element = rect->layoutElement(); element && size != glm::vec2(0.0f)) {
            element->SetPreferredWidth(size.x);
            element->SetPreferredHeight(size.y);
        }
    }
    // SetConfig does not reset this flag itself; a price in the new config may still lower it
    // through WatchPrice.
    _interactable = true;
    UpdateStyle();
    SetConfig(config);
}

// Takes the grey material off while the views still exist, then removes them. _labels points to
// texts inside those views, so the two lists must be emptied together.
void WidgetButton::ClearContent() {
    SetGrayscaleForChildViews(false);
    for (auto* view : _views) RemoveInnerView(view);
    _views.clear();
    _labels.clear();
    if (_marker) {
        _marker->gameObject().SetActive(false);
        _marker->SetValue("");
    }
}

void WidgetButton::SetConfig(const ButtonConfig& config) {
    // Undoes the NoBackground style of an earlier config, which switches the image off in
    // UpdateStyle.
    if (_imageSprite) _imageSprite->SetEnabled(true);
    ClearContent();
    // Copies the struct but shares its contents with the caller's config, so later changes to
    // those contents are seen here, for example by HandleCurrencyChanged.
    _config = config;
    AddContent(*_config.ContentConfigLower, _pivotContentLower, _textSizeLower, false);
    const size_t before = _views.size();
    AddContent(*_config.ContentConfigUpper, _pivotContentUpper, _textSizeUpper, true);
    // Shows the upper pivot again if a caller had hidden it, but only when this config put
    // something there.
    if (_views.size() > before) SetActiveContentUpper(true);
    // Needed even after WatchPrice has updated the style, because the upper labels did not exist
    // then and would miss the style's alpha and outline.
    UpdateStyle();
    SetMarker(_config.Marker, "");
}

// Creates the parts for one pivot in the order label, image, price. The lower content shows all
// that it has; the upper one stops at the first, so an upper label together with a price shows the
// label alone and the price is not watched.
void WidgetButton::AddContent(const ButtonContentConfig& content, platform::Transform* pivot, ButtonTextSize size, bool firstOnly) {
    if (!pivot) return;
    if (!content.Label.empty()) {
        // Declared outside the expression so that the reference below stays valid through AddText.
        // Without a localization service the raw key is shown.
        std::string localized;
        const std::string& text =
            content.LocalizeLabel && Localization ? (localized = Localization->GetLabel(content.Label)) : content.Label;
        AddText(text, content, pivot, size);
        if (firstOnly) return;
    }
    if (!content.ImageName.empty()) {
        AddImage(content.ImageName, pivot);
        if (firstOnly) return;
    }
    if (content.Price) {
        // The currency icon needs an id and the game definitions; without either, the amount
        // stands alone.
        if (!content.Price->CurrencyId.empty() && _gameContext && _gameContext->Defs)
            AddImage(Ui::UiHelper::GetButtonSpriteNameForCurrency(*_gameContext->Defs, content.Price->CurrencyId), pivot);
        AddText(Ui::Tools::ScientificNotation::ShowPrice(content.Price->Amount), content, pivot, size);
        WatchPrice(*content.Price);
    }
}

void WidgetButton::AddText(const std::string& text, const ButtonContentConfig& content, platform::Transform* pivot, ButtonTextSize size) {
    // A template that overrides the colour wins over the config.
    const glm::vec4 color = _overrideLabelColor ? _labelColor : content.LabelColor;
    auto* part = _viewBuilder->CreateWidget<WidgetPartText>(this, pivot, PartTextKey(size), text, color, content.FontStyle);
    _views.push_back(part);
    // Keeps the colour as given, before any style alpha, as the base that ApplyLabelLook works
    // from.
    if (part && part->RichText()) _labels.emplace_back(part->RichText(), color);
}

void WidgetButton::AddImage(const std::string& sprite, platform::Transform* pivot) {
    // Images go into _views but not _labels, so greyscale reaches them and the style's label alpha
    // does not.
    _views.push_back(SystemUi::CreatePartImage(*_viewBuilder, this, pivot, sprite));
}

void WidgetButton::WatchPrice(const ButtonPriceInfo& price) {
    // Without a wallet the price is still drawn and the interactable flag stays as it was.
    if (!_currencyLogic) return;
    // One subscription however often the button is configured again.
    _subscribeAggregator->RemoveSubscription(_currencyLogic->OnCurrencyChanged, this, &WidgetButton::HandleCurrencyChanged);
    _subscribeAggregator->ListenGameEvent(_currencyLogic->OnCurrencyChanged, this, &WidgetButton::HandleCurrencyChanged);
    _watchingWallet = true;
    // This first check does not look at PriceAutoInteractable; that flag decides only whether
    // later wallet changes are followed.
    _interactable = _currencyLogic->HaveEnough(price.CurrencyId, price.Amount);
    UpdateStyle();
}

// Follows the lower content's price and ignores other currencies. For a price of 100, a balance of
// 99.5 makes the button not interactable and exactly 100 makes it interactable.
void WidgetButton::HandleCurrencyChanged(std::string currencyId, double currentCurrencyValue) {
    const auto& price = _config.ContentConfigLower->Price;
    if (!_config.PriceAutoInteractable || !price || price->CurrencyId != currencyId) return;
    _interactable = currentCurrencyValue >= price->Amount;
    UpdateStyle();
}

// Redraws background and labels from the style and _interactable. It can be repeated freely, since
// it sets values from stored ones and accumulates nothing.
void WidgetButton::UpdateStyle() {
    // Without a drawn style the labels keep the colour they were given.
    if (_config.Style == WidgetButtonStyle::NoSpriteChange || _config.Style == WidgetButtonStyle::NoBackground) {
        if (_config.Style == WidgetButtonStyle::NoBackground && _imageSprite) _imageSprite->SetEnabled(false);
        // A default look means full alpha and no outline, which also removes what an earlier drawn
        // style had put on the labels.
        ApplyLabelLook({});
        return;
    }
    _buttonSpriteStyle = _styleResources ? _styleResources->GetSpriteStyle(_config.Style) : nullptr;
    if (!_buttonSpriteStyle)
        throw platform::InvalidOperationException("WidgetButton: no sprite style for style " + std::to_string(static_cast<int>(_config.Style)));
    const ButtonSpriteStyle* drawn = _buttonSpriteStyle;
    if (!_interactable) {
        // The configured style stays in _buttonSpriteStyle and only the drawn row changes. A green
        // button that is not interactable draws Button_Disabled with its labels at 0.8 alpha, and
        // returns to green when the flag does.
        drawn = _styleResources->GetSpriteStyle(_buttonSpriteStyle->NotInteractableStyle);
        if (!drawn)
            throw platform::InvalidOperationException("WidgetButton: no sprite style for style " +
                                                      std::to_string(static_cast<int>(_buttonSpriteStyle->NotInteractableStyle)));
    }
    if (_imageSprite) {
        _imageSprite->SetSpriteName(drawn->Sprite);
        _imageSprite->SetColor(drawn->Color);
    }
    if (_widgetButtonStandard) _widgetButtonStandard->SetInteractableVisuals(_interactable);
    ApplyLabelLook(drawn->Label);
}

void WidgetButton::ApplyLabelLook(const ButtonLabelLook& look) {
    for (auto& [text, color] : _labels) {
        // Multiplies the stored colour, not the one on screen. Repeated calls at 0.8 therefore
        // stay at 0.8 instead of sinking to 0.64.
        text->SetColor({color.r, color.g, color.b, color.a * look.Alpha});
        text->SetOutline(look.OutlineColor, look.OutlineWidth);
    }
}

// With an auto-interactable price, the next change of that currency overwrites the value set here.
void WidgetButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    UpdateStyle();
}

void WidgetButton::SetMarker(bool marker, const std::string& value) {
    // Recorded even when the template has no marker, so Config() reports the current state; the
    // caller's own config is not changed.
    _config.Marker = marker;
    if (!_marker) return;
    _marker->gameObject().SetActive(marker);
    _marker->SetValue(value);
}

// Affects the content parts, not the background. SetConfig ends it, as the old parts are removed
// and the new ones start without the material.
void WidgetButton::SetGrayscaleForChildViews(bool active) {
    for (auto* view : _views) {
        if (active) {
            if (_uiMaterialManager) _uiMaterialManager->SetGrayscaleRecursively(view->transform());
        } else {
            // A static call, so the material can be taken off even where no material manager was
            // resolved.
            AppSystems::UiMaterialManager::UnsetMaterialRecursively(view->transform());
        }
    }
}

void WidgetButton::ShowNotificationAlert(bool visible) {
    if (_widgetButtonStandard) _widgetButtonStandard->ShowNotificationAlert(visible);
}

void WidgetButton::SetActiveContentUpper(bool active) {
    if (_pivotContentUpper) _pivotContentUpper->gameObject().SetActive(active);
}

// Can be called without a pointer event; the swipe lock and the click sound belong to
// WidgetButtonStandard and are not applied here.
void WidgetButton::FireClick() {
    if (_interactable) {
        if (_config.ActiveClick) _config.ActiveClick();
    } else if (_config.InactiveClick) {
        _config.InactiveClick();
    }
}

void WidgetButton::CustomUninit() {
    // Must come before the base class call, while the content views are still in use by this
    // button.
    SetGrayscaleForChildViews(false);
    WidgetGameBase::CustomUninit();
    _views.clear();
    // Emptied before the UpdateStyle below, which would otherwise write to texts of views this
    // button has given up.
    _labels.clear();
    if (_watchingWallet && _currencyLogic) {
        // Ends the wallet subscription so that a pooled button no longer reacts to currency
        // changes; the flag skips this for buttons that never had a watched price.
        _subscribeAggregator->RemoveSubscription(_currencyLogic->OnCurrencyChanged, this, &WidgetButton::HandleCurrencyChanged);
        _watchingWallet = false;
    }
    // Brings back the interactable look, so the next use does not start from a grey face.
    _interactable = true;
    UpdateStyle();
}

} // namespace SystemUi
