#pragma once
// The small widgets feature dialogs put in their layouts: tab buttons, the floating warning,
// progress bars, a slider with an on/off title, group headers, the list spacer and the wallet
// counter. Parts are bound by child name from the templates; colours, durations and scales
// are template settings.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Currencies/ICurrencyLogic.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Base/WidgetGameBase.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"

namespace Ui {

enum class WidgetTabButtonAnimationType { ColorChange = 0, SpriteChange = 1 };

class WidgetTabButton : public WidgetGameBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(std::function<void()> onClick);
    void SetState(bool active, bool immediate);
    void SetAlert(bool alert);
    void SetInteractable(bool interactable);
    void SetLocked(bool locked);
    bool State() const { return _state; }

    // Template parts.
    platform::ui::Button* _button = nullptr;
    platform::ui::Image* _imageSpriteChange = nullptr;
    platform::GameObject* _goIconLocked = nullptr;
    platform::GameObject* _goActive = nullptr;
    platform::GameObject* _goInactive = nullptr;
    platform::ui::Text* _labelActive = nullptr;
    platform::ui::Text* _labelInactive = nullptr;
    platform::ui::Image* _imageActiveBgr = nullptr;
    std::vector<platform::Transform*> _pivotsScalableElements;
    SystemUi::ButtonMarker* _goMarker = nullptr;
    // Template settings.
    std::string _localizationKey;
    WidgetTabButtonAnimationType _animationType = WidgetTabButtonAnimationType::ColorChange;
    float _activeAnimDuration = 0.15f, _inactiveAnimDuration = 0.15f, _activeElementsScale = 1.1f;
    glm::vec4 _activeLabelColor{1.0f}, _inactiveLabelColor{1.0f}, _activeBgrColor{1.0f}, _inactiveBgrColor{1.0f};

private:
    bool _state = false;
};

class WidgetWarning : public WidgetGameBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& message);

    platform::ui::RectTransform* _pivotRoot = nullptr;
    platform::ui::Text* _labelText = nullptr;
    std::vector<platform::ui::Graphic*> _fadeGraphics;
    float _idleTime = 1.0f, _fadeOutTime = 0.5f, _fadeOutYOffset = 120.0f;

private:
    Core::Client::Routine Animate();
    std::map<platform::ui::Graphic*, float> _defaultAlphas;
};

// A bar whose fill follows current / max; the sliced form stretches a nine-sliced fill.
class WidgetProgressBar : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView();
    void SetData(int current, int max);
    void SetData(int current, int max, const std::string& format);
    void SetData(float progress, const std::string& label);
    void SetMax();

    platform::ui::Image* _imageBackground = nullptr;
    platform::ui::Image* _imageFill = nullptr;
    platform::ui::Text* _labelValue = nullptr;
    glm::vec4 _colorBackground{1.0f}, _colorNormal{1.0f}, _colorFull{1.0f};

protected:
    virtual void SetFill(float amount);
};

class WidgetProgressBarSlicedImage : public WidgetProgressBar {
protected:
    // The fill's width is that share of the bar (its sprite stays nine-sliced).
    void SetFill(float amount) override;
};

class WidgetSliderWithLabel : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& titleEnabled, const std::string& titleDisabled, float value,
                   std::function<void(float)> handleValueChanged);

    platform::ui::Text* _labelTitle = nullptr;
    platform::ui::Slider* _slider = nullptr;

private:
    void UpdateTitle(float value);
    std::string _titleEnabled, _titleDisabled;
};

class WidgetGroupHeader : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& labelText) { SetData(labelText); }
    void SetData(const std::string& labelText);
    platform::ui::Text* _label = nullptr;
};

// A spacer in lists.
class WidgetEmpty : public WidgetGameBase {
public:
    void BuildView() {}
};

class WidgetCurrency : public WidgetGameBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& currencyId);
    // The icon's world position, where currency flights end.
    glm::vec3 GetPositionForEffect() const;

    platform::ui::Image* _imageIcon = nullptr;
    platform::ui::Text* _labelValue = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _currencyLogicManager)

private:
    void HandleCurrencyChanged(std::string currencyId, double newValue);
    void ShowHeld();

    AppSystems::GameContext* _gameContext = nullptr;
    Game::ICurrencyLogic* _currencyLogicManager = nullptr;
    std::string _currencyId;
};

} // namespace Ui
