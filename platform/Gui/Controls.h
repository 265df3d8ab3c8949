#pragma once
// Controls on top of the event system: button, toggle (and groups), slider, scroll
// view, dropdown and text input field, each with its value-changed event (UiEvent).
// They are components on an object with a RectTransform; interactable state also
// follows the canvas groups above.
#include <string>
#include <vector>

#include "Gui/EventSystem.h"
#include "Gui/Graphic.h"
#include "Gui/UiEvent.h"

namespace platform::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The shared part of controls: interactable, pointer inside/down, selection.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable, enabled and allowed by the canvas groups above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return _target; }
    void SetTargetGraphic(Graphic* g) { _target = g; }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return _inside; }
    bool isPointerDown() const { return _down; }
    bool hasSelection() const { return _selected; }
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData&) override { _inside = true; }
    void OnPointerExit(PointerEventData&) override { _inside = false; }
    void OnSelect(BaseEventData&) override { _selected = true; }
    void OnDeselect(BaseEventData&) override { _selected = false; }

protected:
    void Awake() override;
    RectTransform& rect() const { return *RectTransform::Of(gameObject()); }

private:
    bool _interactable = true;
    Graphic* _target = nullptr;
    bool _inside = false, _down = false, _selected = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<>& onClick() { return _onClick; }
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    UiEvent<> _onClick;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn() const { return _isOn; }
    // Sets the state; the event is raised when it changed.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // The graphic shown while on (its enabled flag follows the state).
    Graphic* graphic() const { return _graphic; }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return _group; }
    void SetGroup(ToggleGroup* group);
    UiEvent<bool>& onValueChanged() { return _onValueChanged; }
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    bool _isOn = true;
    Graphic* _graphic = nullptr;
    ToggleGroup* _group = nullptr;
    UiEvent<bool> _onValueChanged;
};

// At most one toggle of the group is on (exactly one unless switching off is allowed).
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { _allowSwitchOff = v; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);

protected:
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d);
    float value() const { return _value; }
    // Clamped to the range (and rounded with whole numbers); raises the event on change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    // The fill rectangle grows from the start; the handle sits at the value.
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    UiEvent<float>& onValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
    float _min = 0.0f, _max = 1.0f, _value = 0.0f;
    bool _whole = false;
    Direction _direction = Direction::LeftToRight;
    RectTransform* _fill = nullptr;
    RectTransform* _handle = nullptr;
    UiEvent<float> _onValueChanged;
};

// A viewport showing part of a larger content that is dragged, flicked (inertia with
// deceleration) and pulled back elastically at the edges. Movement runs on unscaled time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return _content; }
    void SetContent(RectTransform* r) { _content = r; }
    // The visible area (this object's rectangle when not set).
    RectTransform* viewport() const { return _viewport ? _viewport : RectTransform::Of(gameObject()); }
    void SetViewport(RectTransform* r) { _viewport = r; }
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;

    glm::vec2 velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool isDragging() const { return _dragging; }
    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    UiEvent<glm::vec2>& onValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void Update() override;
    void SetContentAnchoredPosition(glm::vec2 position);

private:
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetNormalizedPositionOnAxis(float v, int axis);
    bool LocalCursor(const PointerEventData& e, glm::vec2& out) const;

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false, _scrolling = false;
    glm::vec2 _pointerStart{0.0f}, _contentStart{0.0f};
    Rect _viewBounds, _contentBounds, _prevViewBounds, _prevContentBounds;
    glm::vec2 _prevPosition{0.0f};
    bool _hasPrev = false;
    UiEvent<glm::vec2> _onValueChanged;
};

// A list of text options; Show opens the list as buttons under the control, a pick
// sets the value and closes it.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::string image; // sprite name, may be empty
    };
    std::vector<OptionData>& options() { return _options; }
    void SetOptions(std::vector<OptionData> options);
    int value() const { return _value; }
    // Clamped to the options; raises the event on change.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // The text that shows the chosen option.
    void SetCaptionText(Text* t);
    void RefreshShownValue();
    void Show();
    void Hide();
    bool isExpanded() const { return _list != nullptr; }
    // The open list's items (for tests and tutorials), empty while closed.
    std::vector<Button*> items() const;
    UiEvent<int>& onValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData&) override { Show(); }
    void OnCancel(BaseEventData&) override { Hide(); }

protected:
    void OnDestroy() override;

private:
    void Set(int v, bool notify);
    std::vector<OptionData> _options;
    int _value = 0;
    Text* _caption = nullptr;
    GameObject* _list = nullptr;
    UiEvent<int> _onValueChanged;
};

// A one-line (or multi-line) text field edited with the platform's text input while
// selected: typed text is appended, Backspace removes a character, Return ends editing.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler, public ISubmitHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
    const std::string& text() const { return _text; }
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    void SetTextComponent(Text* t);
    void SetPlaceholder(Graphic* g);
    int characterLimit() const { return _limit; }
    // 0: no limit. Counted in characters, not bytes.
    void SetCharacterLimit(int n) { _limit = n < 0 ? 0 : n; }
    ContentType contentType() const { return _type; }
    void SetContentType(ContentType t) { _type = t; }
    bool multiLine = false;
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    UiEvent<const std::string&>& onValueChanged() { return _onValueChanged; }
    UiEvent<const std::string&>& onEndEdit() { return _onEndEdit; }

    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnSubmit(BaseEventData&) override { ActivateInputField(); }
    void OnDeselect(BaseEventData& e) override;

protected:
    void OnDestroy() override;

private:
    void Set(std::string t, bool notify);
    bool Accepts(char32_t c, size_t position) const;
    void UpdateLabel();
    std::string _text;
    Text* _label = nullptr;
    Graphic* _placeholder = nullptr;
    int _limit = 0;
    ContentType _type = ContentType::Standard;
    bool _focused = false;
    UiEvent<const std::string&> _onValueChanged, _onEndEdit;
};

} // namespace platform::ui
