#pragma once
// Components templates attach beside the views: a pointer relay with long taps, a
// drag-or-click splitter that can hand a gesture to the enclosing scroll view, a snapping
// horizontal scroll view, a rectangle laid over the ground, a highlight pulse, a parallax
// offset, three fillers that set their object up when it is made, and the grey effects.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Events/GameEvent.h"
#include "Scene/Camera.h"
#include "Gui/Controls.h"
#include "Gui/EventSystem.h"
#include "Gui/Graphic.h"

namespace AppSystems {
class UiManager;
}
namespace Game {
class CamerasHolder;
}

namespace Ui {

using PointerEvent = Core::Client::GameEvent<platform::ui::PointerEventData&>;

class InputReceiver : public platform::Component,
                      public platform::ui::IPointerDownHandler,
                      public platform::ui::IPointerUpHandler,
                      public platform::ui::IBeginDragHandler,
                      public platform::ui::IDragHandler,
                      public platform::ui::IEndDragHandler,
                      public platform::ui::IPointerClickHandler {
public:
    static constexpr float LongTapDurationS = 0.5f;

    PointerEvent& OnPointerDownEvent() { return _onPointerDown; }
    PointerEvent& OnPointerUpEvent() { return _onPointerUp; }
    PointerEvent& OnPointerBeginDragEvent() { return _onBeginDrag; }
    PointerEvent& OnPointerDragEvent() { return _onDrag; }
    PointerEvent& OnPointerEndDragEvent() { return _onEndDrag; }
    PointerEvent& OnPointerClickEvent() { return _onClick; }
    PointerEvent& OnPointerLongTapEvent() { return _onLongTap; }

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    void OnBeginDrag(platform::ui::PointerEventData& e) override { _onBeginDrag.Invoke(e); }
    void OnDrag(platform::ui::PointerEventData& e) override { _onDrag.Invoke(e); }
    void OnEndDrag(platform::ui::PointerEventData& e) override { _onEndDrag.Invoke(e); }
    void OnPointerClick(platform::ui::PointerEventData& e) override { _onClick.Invoke(e); }
    // Watches for a long tap on the owner's scheduler, every frame.
    void StartCheckLongTap(Core::Client::ProcessAggregator& processAggregator);

private:
    // The engine has no enable hook: the watch sees the object inactive and forgets the press
    // (a press from before it was disabled never becomes a long tap).
    Core::Client::Routine CheckLongTap();
    PointerEvent _onPointerDown, _onPointerUp, _onBeginDrag, _onDrag, _onEndDrag, _onClick, _onLongTap;
    std::unique_ptr<platform::ui::PointerEventData> _lastPointerDownEventData;
    double _lastTimePointerDown = 0.0;
    bool _canInvokeLongTap = false;
};

enum class DragAxis { Vertical = 0, Horizontal = 1, Both = 2 };

class DragAndDropInputHandler : public platform::Component,
                                public platform::ui::IPointerDownHandler,
                                public platform::ui::IPointerUpHandler,
                                public platform::ui::IDragHandler {
public:
    using Callback = std::function<void(platform::ui::PointerEventData&)>;
    static constexpr float ClickTimeOut = 0.1f;
    static constexpr float DragBeginOffset = 5.0f;
    static constexpr float HorizontalMoveMaxTg = 2.0f;

    void SetData(DragAxis dragAxis, platform::GameObject* eventFallbackObject, Callback onClick, Callback onDragBegin, Callback onDrag,
                 Callback onDragEnd);
    void SetDragFallbackAvailable(bool available) { _dragFallbackAvailable = available; }

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnDrag(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;

    // Whether a movement (since the press) is this handler's drag along its axis. A
    // movement of nothing at all is not decided by the ratio: it is ours only for Both.
    static bool IsOurDrag(DragAxis axis, glm::vec2 movement);

    platform::ui::RectTransform* _rect = nullptr;

private:
    glm::vec2 Local(const platform::ui::PointerEventData& e) const;
    Callback _onClick, _onDragBegin, _onDrag, _onDrop;
    platform::GameObject* _eventFallbackObject = nullptr;
    platform::GameObjectRef _eventFallbackRef;
    bool _isOnDrag = false, _isOnFallbackDrag = false, _dragChecked = false, _dragFallbackAvailable = false;
    double _pointerDownTime = 0.0;
    glm::vec2 _pointerDownPos{0.0f};
    DragAxis _dragValidAxis = DragAxis::Both;
};

class SnapScrollRect : public platform::ui::ScrollRect {
public:
    Core::Client::GameEvent<int> OnCurrentElementChanged;
    float _velocityThreshold = 200.0f;
    float _snapSpeed = 10.0f;

    void OnBeginDrag(platform::ui::PointerEventData& e) override;
    void OnEndDrag(platform::ui::PointerEventData& e) override;
    void SetSnapLock(bool locked) { _snapIsLocked = locked; }
    float GetNormalizedPositionForElement(int index) const;
    int CurrentElementIndex() const { return _currentElementIndex; }

protected:
    void Update() override;

private:
    int _currentElementIndex = 0, _lastElementIndex = -1;
    bool _isScrolling = false, _snapIsLocked = false;
};

class WorldPlaneToCanvasRect : public platform::Component {
public:
    void SetData(platform::Transform* worldPosTransform, float worldSizeX, float worldSizeZ);
    void SetData(platform::Transform* worldPosTransform);
    void UpdateUi();
    // Who maps the corners; taken from the game scope when the object is made.
    void Bind(platform::Camera* camera, AppSystems::UiManager* uiManager) {
        _camera = camera;
        _uiManager = uiManager;
    }

    platform::Transform* _worldPosTransform = nullptr;
    float _worldSizeX = 1.0f, _worldSizeZ = 1.0f;
    std::vector<platform::ui::RectTransform*> _debugViews;

protected:
    void Awake() override;

private:
    platform::Camera* _camera = nullptr;
    AppSystems::UiManager* _uiManager = nullptr;
    platform::ui::RectTransform* _rectTransform = nullptr;
    platform::ui::RectTransform* _parent = nullptr;
    bool _initialized = false;
};

class HighlightEffect : public platform::Component {
public:
    void Init();
    void Highlight();
    void Uninit();
    platform::ui::Image* _imageHighlight = nullptr;
    glm::vec4 _highlightColor{0.99215686f, 0.9764706f, 0.65882355f, 1.0f};

protected:
    void Awake() override;

private:
    glm::vec4 _defaultColor{1.0f};
};

class FakeParallaxMover : public platform::Component {
public:
    void SetValue(float value);
    platform::ui::RectTransform* _pivotTarget = nullptr;
    float _anchoredOffsetMin = 0.0f, _anchoredOffsetMax = 0.0f;
};

class ResourceMapIconSourceLoader : public platform::Component {
public:
    platform::ui::Image* _imageIcon = nullptr;
    std::string _resourceIconName;
    // The catalogue's asset names with "Icon" or "Button" in them.
    static std::vector<std::string> ResourceMapIconNames();

protected:
    void Start() override;
};

class SpriteToImageResourceResolver : public platform::Component {
public:
    std::string _spriteId;

protected:
    void Start() override;
};

class TextLabelConstant : public platform::Component {
public:
    std::string _labelValue;

protected:
    void Start() override;
};

class GrayscaleEffectBase : public platform::Component {
public:
    virtual void ResetDefault() = 0;
    virtual void SetEffect(bool active) = 0;
};

// (m, m, m, 1) with m the mean of the colour's red, green and blue.
glm::vec4 GrayOf(const glm::vec4& color);

// Greys the colour of the graphic G on the same object, from the colour it had when made.
template <class G>
class ColorGrayscaleEffect : public GrayscaleEffectBase {
public:
    void ResetDefault() override {
        if (_target) _defaultColor = _target->color();
    }
    void SetEffect(bool active) override {
        if (_target) _target->SetColor(active ? GrayOf(_defaultColor) : _defaultColor);
    }

protected:
    void Awake() override {
        _target = gameObject().template GetComponent<G>();
        if (_target) _defaultColor = _target->color();
    }
    G* _target = nullptr;
    glm::vec4 _defaultColor{1.0f};
};

class ImageGrayscaleEffect : public ColorGrayscaleEffect<platform::ui::Image> {
public:
    void SetDefaultColor(const glm::vec4& color, bool applyColor) {
        _defaultColor = color;
        if (applyColor && _target) _target->SetColor(color);
    }
};

class TextGrayscaleEffect : public ColorGrayscaleEffect<platform::ui::Text> {
public:
    // Stored only: applied by the next SetEffect.
    void SetDefaultColor(const glm::vec4& color) { _defaultColor = color; }
};

class ShaderGrayscaleEffect : public GrayscaleEffectBase {
public:
    void ResetDefault() override {}
    void SetEffect(bool active) override;

protected:
    void Awake() override;

private:
    platform::ui::UiEffect* _shaderEffect = nullptr;
};

} // namespace Ui
