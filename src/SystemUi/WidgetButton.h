#pragma once
// Every button of the game: a WidgetButton described by a ButtonConfig and rebuilt from it,
// over a WidgetButtonStandard that owns the press behaviour (pointer events, press and
// release tweens on unscaled time, click sound, the click cancelled by a swipe, the dot).
//   SystemUi::CreateButton(*builder, this, pivot, ButtonConfig::CreateGreen()
//                                                     .SetLocalization("Buy", ButtonContentPlacement::Upper)
//                                                     .SetPrice({"Soft", 100.0}, true)
//                                                     .SetActiveClick([this] { Buy(); }));
// A price watches the wallet: the button is interactable only while it can be paid.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Input/Gestures.h"
#include "Ui/Base/WidgetGameBase.h"
#include "Gui/EventSystem.h"
#include "Gui/Graphic.h"

namespace Core::Client {
class SoundManager;
}
namespace AppSystems {
class UiMaterialManager;
class GameContext;
}
namespace Game {
class ICurrencyLogic;
}

namespace SystemUi {

enum class WidgetButtonStyle { Disabled = 0, NoBackground = 1, NoSpriteChange = 2, Green = 3, Yellow = 4 };
enum class ButtonContentPlacement { Lower = 0, Upper = 1 };
// Not ordered by size: the values are stored in templates.
enum class ButtonTextSize { T60 = 0, T100 = 1, T72 = 2, T48 = 3, T42 = 4, T30 = 5 };
enum class ButtonAnimationType { Scale = 0, SpriteChange = 1 };

struct ButtonPriceInfo {
    std::string CurrencyId;
    double Amount = 0.0;
    ButtonPriceInfo() = default;
    ButtonPriceInfo(std::string currencyId, double amount) : CurrencyId(std::move(currencyId)), Amount(amount) {}
};

struct ButtonContentConfig {
    std::string Label;
    glm::vec4 LabelColor{1.0f};
    bool LocalizeLabel = false;
    std::string ImageName;
    std::optional<ButtonPriceInfo> Price;
    platform::ui::FontStyles FontStyle = platform::ui::FontStyles::UpperCase;
};

// Contents are held by reference: a copy of a config shares them with the original.
// The setters change the config and return it, so calls chain.
struct ButtonConfig {
    using Action = std::function<void()>;
    Action ActiveClick, InactiveClick, PointerDown, PointerUp;
    WidgetButtonStyle Style = WidgetButtonStyle::Disabled;
    std::shared_ptr<ButtonContentConfig> ContentConfigLower = std::make_shared<ButtonContentConfig>();
    std::shared_ptr<ButtonContentConfig> ContentConfigUpper = std::make_shared<ButtonContentConfig>();
    glm::vec2 ButtonSize{0.0f};
    std::string SoundEffectName;
    bool Marker = false;
    bool PriceAutoInteractable = false;
    bool Advertisement = false;

    ButtonConfig() = default;
    // The clicks, style, contents (shared), sound, size and marker of another config.
    static ButtonConfig CopyOf(const ButtonConfig& other);

    static ButtonConfig Create(WidgetButtonStyle style);
    static ButtonConfig CreateNoBackground() { return Create(WidgetButtonStyle::NoBackground); }
    static ButtonConfig CreateNoSpriteChange() { return Create(WidgetButtonStyle::NoSpriteChange); }
    static ButtonConfig CreateGreen() { return Create(WidgetButtonStyle::Green); }
    static ButtonConfig CreateYellow() { return Create(WidgetButtonStyle::Yellow); }

    using Placement = ButtonContentPlacement;
    using FontStyles = platform::ui::FontStyles;
    ButtonConfig& SetActiveClick(Action activeClick);
    ButtonConfig& SetInactiveClick(Action inactiveClick);
    ButtonConfig& SetOnPointerDown(Action pointerDown);
    ButtonConfig& SetOnPointerUp(Action pointerUp);
    ButtonConfig& SetLocalization(const std::string& key, Placement placement = Placement::Lower,
                                  FontStyles fontStyle = FontStyles::UpperCase);
    ButtonConfig& SetText(const std::string& text, Placement placement = Placement::Lower,
                          FontStyles fontStyle = FontStyles::UpperCase);
    ButtonConfig& SetLabelColor(const glm::vec4& color, Placement placement = Placement::Lower);
    ButtonConfig& SetImage(const std::string& imageName, Placement placement = Placement::Lower);
    ButtonConfig& SetPrice(const ButtonPriceInfo& price, Placement placement = Placement::Lower);
    ButtonConfig& SetPrice(const ButtonPriceInfo& price, bool priceAutoInteractable, Placement placement = Placement::Lower);
    // Changes the amount of that content's price; nothing when it has none.
    ButtonConfig& SetPriceAmount(double priceAmount, Placement placement = Placement::Lower);
    ButtonConfig& ResetPrice();
    ButtonConfig& ClearContent(Placement placement);
    ButtonConfig& SetSize(glm::vec2 size);
    ButtonConfig& SetSoundEffectName(const std::string& sfxName);
    ButtonConfig& SetMarker(bool marker);
    ButtonConfig& SetAdvertisement();

    ButtonContentConfig& Content(Placement placement) {
        return placement == Placement::Upper ? *ContentConfigUpper : *ContentConfigLower;
    }
};

// How a style draws its button's labels over the label colour the config chose.
struct ButtonLabelLook {
    float Alpha = 1.0f;             // times the label colour's alpha
    glm::vec4 OutlineColor{0.0f};
    float OutlineWidth = 0.0f;      // canvas units; 0: no outline
};

struct ButtonSpriteStyle {
    std::string Sprite;
    glm::vec4 Color{1.0f};
    WidgetButtonStyle StyleKey = WidgetButtonStyle::Disabled;
    WidgetButtonStyle NotInteractableStyle = WidgetButtonStyle::Disabled;
    ButtonLabelLook Label;
};

struct WidgetButtonStyleResources {
    std::vector<ButtonSpriteStyle> SpriteStyles;
    // The first entry of that style, or null.
    const ButtonSpriteStyle* GetSpriteStyle(WidgetButtonStyle style) const;
    // The game's styles: the coloured faces, drawn grey while not interactable; yellow
    // labels outlined in ink, grey ones at 80 %.
    static const WidgetButtonStyleResources& Default();
};

class ButtonMarker : public platform::Component {
public:
    void SetValue(const std::string& markerValue);
    platform::ui::Image* _imageMarker = nullptr;
    platform::ui::Text* _labelMarkerValue = nullptr;
};

class ButtonAnimationSprites : public platform::Component {
public:
    std::vector<std::string> _spritesInteractable, _spritesNotInteractable; // idle, pressed
    platform::ui::Image* _imageIdle = nullptr;
    platform::ui::Image* _imagePressed = nullptr;
};

class WidgetButtonStandard : public Ui::WidgetGameBase,
                             public platform::ui::IPointerDownHandler,
                             public platform::ui::IPointerUpHandler,
                             public platform::ui::IPointerClickHandler,
                             public platform::ui::IPointerEnterHandler,
                             public platform::ui::IPointerExitHandler {
public:
    // Swipes longer than this (scaled units) cancel the click.
    static constexpr float DragLockDistance = 20.0f;
    static constexpr float PressedScale = 0.9f;
    static constexpr float PressDuration = 0.2f;
    static constexpr const char* DefaultSound = "Click_Open";

    void CustomCreate() override;
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void CustomUninit() override;
    void OnDestroy() override;

    void BuildView(std::function<void()> onClick) { BuildView(std::move(onClick), DefaultSound); }
    void BuildView(std::function<void()> onClick, const std::string& soundEffectName);
    void SetOnPointerUpDown(std::function<void()> onPointerDown, std::function<void()> onPointerUp);
    void SetInteractableVisuals(bool interactable);
    void ShowNotificationAlert(bool visible);
    bool IsNotificationAlertDisplayed() const;
    bool IsPointerDown() const { return _isPointerDown; }

    void OnPointerDown(platform::ui::PointerEventData&) override;
    void OnPointerUp(platform::ui::PointerEventData&) override;
    void OnPointerClick(platform::ui::PointerEventData&) override;
    void OnPointerEnter(platform::ui::PointerEventData&) override {}
    void OnPointerExit(platform::ui::PointerEventData&) override { Release(); }

    // Template settings.
    ButtonAnimationType _buttonAnimationType = ButtonAnimationType::Scale;
    platform::Transform* _pivotAnimationRoot = nullptr;
    ButtonAnimationSprites* _buttonAnimationSprites = nullptr;
    glm::vec2 _pressedRootOffset{0.0f, -8.0f};
    platform::ui::Image* _imageButton = nullptr;
    platform::GameObject* _goNotificationAlert = nullptr;
    bool _preventClickOnDrag = true;

    // The gesture hook, public so that tests can drive a finger directly.
    void HandleFingerUpdate(const platform::input::Finger& finger);

private:
    void Release();
    Core::Client::Routine PressRoutine();
    Core::Client::Routine ReleaseRoutine();

    Core::Client::SoundManager* _soundManager = nullptr;
    std::shared_ptr<Core::Client::SoundManager> _soundManagerHolder;
    std::function<void()> _onClick, _onPointerDown, _onPointerUp;
    std::string _soundEffectName;
    bool _eventsLocked = false;
    bool _isPointerDown = false;
    std::optional<platform::ui::UiEvent<const platform::input::Finger&>::Listener> _fingerListener;
};

class WidgetButton : public Ui::WidgetGameBase {
public:
    void CustomCreate() override;
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void CustomUninit() override;

    void BuildView(const ButtonConfig& config);
    void SetConfig(const ButtonConfig& config);
    void SetInteractable(bool interactable);
    void SetMarker(bool marker, const std::string& value);
    void SetGrayscaleForChildViews(bool active);
    void ShowNotificationAlert(bool visible);
    void SetActiveContentUpper(bool active);

    const ButtonConfig& Config() const { return _config; }
    bool Interactable() const { return _interactable; }
    WidgetButtonStandard* Standard() const { return _widgetButtonStandard; }
    platform::ui::Image* Background() const { return _imageSprite; }
    const std::vector<Core::Client::Ui::WidgetBase*>& ContentViews() const { return _views; }
    platform::Transform* PivotContentLower() const { return _pivotContentLower; }
    platform::Transform* PivotContentUpper() const { return _pivotContentUpper; }

    // Template settings.
    ButtonTextSize _textSizeLower = ButtonTextSize::T48;
    ButtonTextSize _textSizeUpper = ButtonTextSize::T30;
    bool _overrideLabelColor = false;
    glm::vec4 _labelColor{1.0f};
    const WidgetButtonStyleResources* _styleResources = &WidgetButtonStyleResources::Default();

    void FireClick();

private:
    void ClearContent();
    void AddContent(const ButtonContentConfig& content, platform::Transform* pivot, ButtonTextSize size, bool firstOnly);
    void AddText(const std::string& text, const ButtonContentConfig& content, platform::Transform* pivot, ButtonTextSize size);
    void AddImage(const std::string& sprite, platform::Transform* pivot);
    void WatchPrice(const ButtonPriceInfo& price);
    void HandleCurrencyChanged(std::string currencyId, double currentCurrencyValue);
    void UpdateStyle();
    void ApplyLabelLook(const ButtonLabelLook& look);

    WidgetButtonStandard* _widgetButtonStandard = nullptr;
    platform::ui::Image* _imageSprite = nullptr;
    platform::Transform* _pivotContentLower = nullptr;
    platform::Transform* _pivotContentUpper = nullptr;
    ButtonMarker* _marker = nullptr;
    glm::vec2 _templateSize{0.0f};

    Game::ICurrencyLogic* _currencyLogic = nullptr;
    std::shared_ptr<Game::ICurrencyLogic> _currencyLogicHolder;
    AppSystems::UiMaterialManager* _uiMaterialManager = nullptr;
    std::shared_ptr<AppSystems::UiMaterialManager> _uiMaterialManagerHolder;
    std::shared_ptr<AppSystems::GameContext> _gameContext;

    ButtonConfig _config = ButtonConfig::CreateNoSpriteChange();
    bool _interactable = true;
    bool _watchingWallet = false;
    std::vector<Core::Client::Ui::WidgetBase*> _views;
    // The texts among the views with the colour each was given, for the style's look.
    std::vector<std::pair<platform::ui::Text*, glm::vec4>> _labels;
    const ButtonSpriteStyle* _buttonSpriteStyle = nullptr;
};

} // namespace SystemUi
