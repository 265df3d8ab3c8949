/*
 * Turns pointer, submit and typed input into control state, and pushes that state into graphics,
 * rectangles and listeners. Toggle, slider, dropdown and text field each route their public
 * setters through a private Set(value, notify), which drops unchanged values and stores and shows
 * the new one before raising the event, so listeners read the finished state. Selectable supplies
 * the shared interactable test and press state that their handlers build on. ScrollRect stands
 * apart: its handlers move the content at once, while its per-frame Update does gliding,
 * spring-back and change events from freshly measured bounds. Linked graphics and rectangles are
 * optional raw pointers, tested for null before use.
 */
#include "Gui/Controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/Input.h"
#include "App/Time.h"

namespace platform::ui {
namespace {

// Critically damped spring step: moves current towards target in roughly smoothTime and carries
// the speed between calls in velocity, so the caller must keep that value per axis. deltaTime must
// be above zero because the overshoot branch divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the target: with the target above, output ended beyond it, or the
    // mirror case. Landing exactly on the target with zero speed prevents oscillation.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

// Turns a distance past the edge into a shorter visible one that grows ever more slowly and never
// reaches viewSize. With a view of 100, being 100 over gives (1 - 1/1.55) * 100, about 35.5. The
// sign of overStretching is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per code point.
// A two-byte letter counts once, while a separate combining accent counts on its own.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Removes the last whole code point: continuation bytes are popped until the lead byte has gone
// too. For 61 C3 A9 it pops A9, then C3, and leaves 61. An empty string is left alone.
void PopUtf8(std::string& s) {
    while (!s.empty()) {
        auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

} // namespace

// --- Selectable -------------------------------------------------------------------------

void Selectable::Awake() { RectTransform::Require(gameObject()); }

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// Works the state out on demand from the flags, strongest first: a control that is both selected
// and hovered reports Selected, and a disabled one reports Disabled even while held down.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_down) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_inside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    // The alreadySelecting test keeps a select or deselect handler from starting another selection
    // change inside the running one.
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable() && e.eventSystem()) e.eventSystem()->SetSelectedGameObject(&gameObject(), e);
    // Recorded even when the control is not interactable; currentSelectionState hides it behind
    // Disabled. It stays set when the pointer leaves, until the left button is released.
    _down = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    _down = false;
}

// --- Button -----------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
    if (IsInteractable()) _onClick.Invoke();
}

// --- Toggle ------------------------------------------------------------------------------

void Toggle::SetGraphic(Graphic* g) {
    _graphic = g;
    // Brings a newly attached graphic in line at once, since later updates come only when the
    // state changes.
    if (_graphic) _graphic->SetEnabled(_isOn);
}

// Leaves the old group before joining the new one, so the old group can no longer switch this
// toggle off. Null just leaves. A toggle that joins while on turns the others off without raising
// their events.
void Toggle::SetGroup(ToggleGroup* group) {
    if (_group) _group->Unregister(this);
    _group = group;
    if (_group) {
        _group->Register(this);
        if (_isOn) _group->NotifyToggleOn(this, false);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

// Common path for every state change of one toggle. The others in the group are switched off
// before this toggle's own event is raised, so its listeners already see a single toggle on.
void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    // The last toggle of a group that must keep one on stays on.
    if (_group && _isOn && !value && !_group->allowSwitchOff() && isActiveAndEnabled()) return;
    _isOn = value;
    if (_graphic) _graphic->SetEnabled(_isOn);
    if (_group && _isOn) _group->NotifyToggleOn(this, notify);
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

// Without this the group would keep a pointer to a destroyed toggle and write through it on the
// next change.
void Toggle::OnDestroy() {
    if (_group) _group->Unregister(this);
    _group = nullptr;
}

void ToggleGroup::Register(Toggle* t) {
    // Registering twice must not create a second entry, or the toggle would be visited twice in
    // each pass over the group.
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(_toggles, t); }

// Switches off every other toggle that is on. It writes the fields directly because Toggle::Set
// would refuse to turn a toggle off while allowSwitchOff is false.
void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Iterates over a copy: a listener may move toggles in or out of the group, which would
    // invalidate iterators into _toggles.
    for (Toggle* t : std::vector<Toggle*>(_toggles)) {
        if (t == on || !t->_isOn) continue;
        t->_isOn = false;
        if (t->_graphic) t->_graphic->SetEnabled(false);
        if (notify) t->_onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = _allowSwitchOff;
    // Toggle::Set refuses to switch off a group member while this flag is false, so it is raised
    // for the loop and put back afterwards. Listeners called meanwhile see allowSwitchOff() as
    // true.
    _allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(_toggles)) t->Set(false, notify);
    _allowSwitchOff = old;
}

void ToggleGroup::OnDestroy() {
    // Clears the back pointers so that a toggle outliving the group does not call Unregister on a
    // destroyed object.
    for (Toggle* t : _toggles) t->_group = nullptr;
    _toggles.clear();
}

// --- Slider ------------------------------------------------------------------------------

void Slider::SetMinValue(float v) {
    _min = v;
    // Runs the current value through Set again so it is clamped to the new range. The event is
    // raised only if that moves it: value 2 with a new minimum of 5 becomes 5 and notifies.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _whole = v;
    Set(_value, true);
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // NaN would slip through the clamp, and as it never equals itself it would count as a change
    // every time, so non-finite input falls back to the minimum.
    if (!std::isfinite(v)) v = _min;
    // The limits may be given in reverse order; std::clamp needs lo <= hi.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    float next = std::clamp(v, lo, hi);
    if (_whole) next = std::round(next);
    if (next == _value) {
        // The value may be unchanged while the range around it is not, so the fill and handle are
        // placed again anyway, without an event.
        UpdateVisuals();
        return;
    }
    _value = next;
    UpdateVisuals();
    if (notify) _onValueChanged.Invoke(_value);
}

// Position of the value between _min and _max as 0 to 1. It also works with reversed limits: min
// 10, max 0 and value 4 give -6 / -10 = 0.6. An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    if (_max == _min) return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(_min + (_max - _min) * v); }

void Slider::SetFillRect(RectTransform* r) {
    _fill = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handle = r;
    UpdateVisuals();
}

// Places fill and handle through their anchors, as fractions of their parents, so they follow a
// resize without another call. With n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (_fill) {
        glm::vec2 min(0.0f), max(1.0f);
        if (reversed()) min[a] = 1.0f - n;
        else max[a] = n;
        _fill->SetAnchors(min, max);
    }
    if (_handle) {
        glm::vec2 min(0.0f), max(1.0f);
        // Equal anchors on the slider's axis pin the handle to one point; on the other axis it
        // keeps spanning 0 to 1.
        min[a] = max[a] = reversed() ? 1.0f - n : n;
        _handle->SetAnchors(min, max);
    }
}

// Sets the value from the pointer's place inside the container. The parent is measured because the
// anchors set by UpdateVisuals are fractions of that same rectangle, so the handle lands under the
// pointer.
void Slider::UpdateDrag(const PointerEventData& e) {
    // Measured along the handle's (else the fill's, else our own) container.
    RectTransform* area = _handle && _handle->parentRect() ? _handle->parentRect()
                          : _fill && _fill->parentRect() ? _fill->parentRect()
                                                         : &rect();
    Rect r = area->rect();
    glm::vec2 local = area->ScreenPointToLocal(e.position);
    int a = axis();
    float length = r.size()[a];
    // A container without length on this axis offers no position to read, and the division below
    // would fail.
    if (length <= 0.0f) return;
    float n = std::clamp((local[a] - r.min()[a]) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The value jumps to the pressed point at once, without waiting for a drag.
    if (e.button == InputButton::Left && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && IsInteractable()) UpdateDrag(e);
}

// --- ScrollRect -----------------------------------------------------------------------------

bool ScrollRect::LocalCursor(const PointerEventData& e, glm::vec2& out) const {
    out = viewport()->ScreenPointToLocal(e.position);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Measures view and content in one space, the viewport's, for all the scrolling maths. The results
// are a snapshot: whatever moves the content must call this again before using the bounds.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    _viewBounds = view->rect();
    if (!_content) {
        _contentBounds = Rect{};
        return;
    }
    // A view scaled to nothing (a popup growing from zero) has no inside to measure in: its
    // inverse would turn the content's place into NaN for good.
    const glm::mat4& toWorld = view->transform().localToWorldMatrix();
    // Only the x/y part of the matrix matters for a flat view. On this return the content bounds
    // keep their last measured value.
    if (std::abs(glm::determinant(glm::mat2(toWorld))) < 1e-12f) return;
    // The content's corners in the viewport's space.
    glm::vec3 corners[4];
    _content->GetWorldCorners(corners);
    glm::mat4 toView = glm::inverse(toWorld);
    // Starting from the extremes lets the first corner set both limits. Taking min and max over
    // four corners gives an upright box even when the content is rotated.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (auto& c : corners) {
        glm::vec2 p(toView * glm::vec4(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // A content smaller than the view counts as the view's size, kept at its pivot.
    glm::vec2 excess = _viewBounds.size() - size;
    glm::vec2 pivot = _content->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.0f) {
            // Example: view 100 high, content 60, pivot at the top (1). The excess is 40, so the
            // centre drops by 20 while the size grows to 100, and the top edge stays where it was.
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = _viewBounds.size()[a];
        }
    }
    _contentBounds = Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the shift that brings the content back over the view if it were first moved by delta;
// zero means no gap at an edge. With a view of 0 to 100, content at 20 to 220 gives -20 and
// content at -150 to 50 gives +50. Gaps up to 0.001 are ignored so rounding does not keep the
// spring working.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    glm::vec2 min = _contentBounds.min() + delta, max = _contentBounds.max() + delta;
    if (horizontal) {
        float maxOffset = _viewBounds.max().x - max.x, minOffset = _viewBounds.min().x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = _viewBounds.max().y - max.y, minOffset = _viewBounds.min().y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Moves the content, leaving any axis with scrolling turned off where it is, and measures the
// bounds again so later calculations in the same frame match the new place.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    if (!_content) return;
    glm::vec2 current = _content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        _content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // Pressing on gliding content stops it, even when no drag follows.
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !_content) return;
    UpdateBounds();
    LocalCursor(e, _pointerStart);
    // Pointer and content start are kept together: OnDrag places the content from these two, not
    // from the last step, so rounding and edge corrections do not build up over a drag.
    _contentStart = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.button != InputButton::Left || !isActiveAndEnabled() || !_content) return;
    glm::vec2 cursor;
    if (!LocalCursor(e, cursor)) return;
    UpdateBounds();
    glm::vec2 position = _contentStart + (cursor - _pointerStart);
    // The bounds describe the content where it is now, so the wanted position is passed as a
    // difference from the current one.
    glm::vec2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has just put the content on the edge; this lets it out again by the damped
        // amount. For an offset of -100 in a view of 100 it ends about 35.5 past the edge instead
        // of 100.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !_content) return;
    UpdateBounds();
    glm::vec2 delta = e.scrollDelta;
    delta.y *= -1.0f; // the wheel pulls the content up the way the view moves down
    // With one free axis the stronger wheel direction drives it, so a sideways wheel also scrolls
    // a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = _content->anchoredPosition() + delta * scrollSensitivity;
    // Clamped content is corrected at once; elastic content may pass the edge here and is brought
    // back by Update.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
    // Stays set until the end of the next Update, which softens the spring while the wheel is
    // turning.
    _scrolling = true;
}

// Order matters: measure, glide or spring back, sample the drag speed, then compare with the last
// snapshot and notify. The snapshot is also the previous position for the speed sample, so it must
// be renewed after that sample.
void ScrollRect::Update() {
    if (!_content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // During a drag the pointer owns the position, so gliding and spring-back wait for release.
    if (dt > 0.0f && !_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = _content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = _velocity[a];
                // A longer smoothing time while the wheel turns, 0.3 instead of 0.1 by default,
                // keeps the spring from fighting each notch.
                float smooth = _scrolling ? elasticity * 3.0f : elasticity;
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                _velocity[a] = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.135 a speed of 1000 falls to about 367 after half a second and 135
                // after one.
                _velocity[a] *= std::pow(decelerationRate, dt);
                // Exponential decay never reaches zero by itself; below one unit per second the
                // glide ends.
                if (std::abs(_velocity[a]) < 1.0f) _velocity[a] = 0.0f;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0.0f && _hasPrev) {
        glm::vec2 newVelocity = (_content->anchoredPosition() - _prevPosition) / dt;
        // Blends in the speed since the last frame: a 0.02 s frame counts for 20%, one of 0.1 s or
        // more replaces the old speed. One uneven frame thus has little say in the flick, and
        // holding still before release lets the speed fade.
        _velocity = glm::mix(_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        _content->anchoredPosition() != _prevPosition) {
        // The first pass only records a starting snapshot, so appearing on screen does not count
        // as a scroll.
        if (_hasPrev) _onValueChanged.Invoke(normalizedPosition());
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        _prevPosition = _content->anchoredPosition();
        _hasPrev = true;
    }
    _scrolling = false;
}

// Share of the hidden length lying before the view's left or bottom edge: 0 is left or bottom, 1
// is right or top. With content 300 long, a view of 100 and the content starting 50 before the
// view, it is 50 / 200 = 0.25.
glm::vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    glm::vec2 n;
    for (int a = 0; a < 2; ++a) {
        float hidden = _contentBounds.size()[a] - _viewBounds.size()[a];
        if (hidden <= 0.0f) n[a] = _viewBounds.min()[a] > _contentBounds.min()[a] ? 1.0f : 0.0f;
        else n[a] = (_viewBounds.min()[a] - _contentBounds.min()[a]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

// Inverse of normalizedPosition for one axis: finds where the content's lower edge must lie and
// moves it by the difference. With 200 hidden and v = 0.25 that edge goes 50 before the view's. v
// is not clamped, so values outside 0 to 1 go past the ends.
void ScrollRect::SetNormalizedPositionOnAxis(float v, int axis) {
    if (!_content) return;
    UpdateBounds();
    float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    float wantedMin = _viewBounds.min()[axis] - v * hidden;
    glm::vec3 local = _content->transform().localPosition();
    float next = local[axis] + wantedMin - _contentBounds.min()[axis];
    if (std::abs(local[axis] - next) > 0.01f) {
        local[axis] = next;
        _content->transform().SetLocalPosition(local);
        // Otherwise leftover glide would carry the content away from the requested place.
        _velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

// --- Dropdown --------------------------------------------------------------------------------

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    Set(_value, false);
    // Needed besides Set, which returns early when the index stays the same although the text
    // behind it may have changed.
    RefreshShownValue();
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

// Keeps the index inside the options; an empty list gives 0. With three options, 7 becomes 2.
void Dropdown::Set(int v, bool notify) {
    int next = _options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(_options.size()) - 1);
    if (next == _value) return;
    _value = next;
    RefreshShownValue();
    if (notify) _onValueChanged.Invoke(_value);
}

void Dropdown::SetCaptionText(Text* t) {
    _caption = t;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!_caption) return;
    _caption->SetText(_options.empty() ? std::string() : _options[static_cast<size_t>(_value)].text);
}

// Builds the list anew on each opening, so it reflects the options and the chosen value of that
// moment. Does nothing while a list is open.
void Dropdown::Show() {
    if (_list || !IsInteractable()) return;
    // The list hangs below the control, one row per option, on its own sorting so it draws on top.
    auto list = GameObject::Create("Dropdown List", &transform());
    _list = list.get();
    auto* lr = RectTransform::Require(*list);
    Rect own = rect().rect();
    // Anchored along the control's bottom edge with the pivot at the list's top: it takes the
    // control's width and grows downwards. Four options on a control 30 high make it 120 high.
    lr->SetAnchors({0, 0}, {1, 0});
    lr->SetPivot({0.5f, 1});
    lr->SetSizeDelta({0, own.height * static_cast<float>(_options.size())});
    lr->SetAnchoredPosition({0, 0});
    auto* canvas = list->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(30000);
    list->AddComponent<GraphicRaycaster>();
    for (size_t i = 0; i < _options.size(); ++i) {
        auto item = GameObject::Create("Item " + std::to_string(i) + ": " + _options[i].text, &list->transform());
        auto* ir = RectTransform::Require(*item);
        ir->SetAnchors({0, 1}, {1, 1});
        ir->SetPivot({0.5f, 1});
        ir->SetSizeDelta({0, own.height});
        // Rows hang from the list's top edge, each one control height lower: at height 30, row 2
        // starts at -60.
        ir->SetAnchoredPosition({0, -own.height * static_cast<float>(i)});
        auto* background = item->AddComponent<Image>();
        background->SetColor(static_cast<int>(i) == _value ? glm::vec4(0.945f, 0.902f, 0.824f, 1) : glm::vec4(1, 0.973f, 0.925f, 1));
        auto* button = item->AddComponent<Button>();
        button->SetTargetGraphic(background);
        int index = static_cast<int>(i);
        button->onClick().Subscribe([this, index] {
            // Closing comes first, so value listeners already see isExpanded() as false and may
            // open the list again. Picking the current option closes the list without an event.
            Hide();
            SetValue(index);
        });
        auto label = GameObject::Create("Label", &item->transform());
        RectTransform::Require(*label)->StretchToParent();
        auto* text = label->AddComponent<Text>();
        text->SetText(_options[i].text);
        text->SetColor({0.169f, 0.184f, 0.227f, 1});
        text->SetAlignment(TextAlignment::Left);
        if (_caption) text->SetFontSize(_caption->fontSize());
    }
}

void Dropdown::Hide() {
    if (!_list) return;
    GameObject* list = _list;
    // Cleared before the destroy call, so from here on the control counts as closed and Show can
    // build a new list.
    _list = nullptr;
    GameObject::Destroy(list);
}

std::vector<Button*> Dropdown::items() const {
    std::vector<Button*> out;
    if (!_list) return out;
    for (Transform* t : _list->transform().children())
        if (auto* b = t->gameObject().GetComponent<Button>()) out.push_back(b);
    return out;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    if (_list) Hide();
    else Show();
}

void Dropdown::OnDestroy() { _list = nullptr; }

// --- InputField -------------------------------------------------------------------------------

void InputField::SetText(std::string t) { Set(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }

// Trims to the character limit from the end, then stores, shows and reports the text. The content
// type is not checked here: it filters typing only, so text set from code may hold any characters.
void InputField::Set(std::string t, bool notify) {
    if (_limit > 0)
        while (Utf8Length(t) > static_cast<size_t>(_limit)) PopUtf8(t);
    if (t == _text) return;
    _text = std::move(t);
    UpdateLabel();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Text* t) {
    _label = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    _placeholder = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (_label) {
        // One star per character, not per byte, so multi-byte letters do not lengthen the mask.
        if (_type == ContentType::Password) _label->SetText(std::string(Utf8Length(_text), '*'));
        else _label->SetText(_text);
        _label->SetRichText(false); // typed text is shown as typed, tags included
    }
    if (_placeholder) _placeholder->SetEnabled(_text.empty());
}

// Decides whether one typed code point may be appended; position is the number of characters
// before it, so a minus sign is accepted only as the first. Control characters are refused except
// a newline in a multi-line field, and even that fails in the number and alphanumeric types.
bool InputField::Accepts(char32_t c, size_t position) const {
    if (c < 0x20 && !(multiLine && c == U'\n')) return false;
    switch (_type) {
    case ContentType::IntegerNumber:
        return (c >= U'0' && c <= U'9') || (c == U'-' && position == 0);
    case ContentType::DecimalNumber:
        return (c >= U'0' && c <= U'9') || (c == U'-' && position == 0) ||
               (c == U'.' && _text.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
        return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    default:
        return true;
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || _focused) return;
    // Focus is separate from selection: a field can be selected without taking text until this
    // runs.
    _focused = true;
    Input::SetTextInputActive(true);
    Select();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a second call, for instance from a deselect that follows
    // Return, finds the field inactive and onEndEdit is raised once per edit.
    _focused = false;
    Input::SetTextInputActive(false);
    _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

// Applies one frame of input to a copy of the text and stores it through a single Set, so several
// characters typed in one frame raise one change event.
void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!_focused) return;
    std::string next = _text;
    const std::string& typed = Input::inputString();
    for (size_t i = 0; i < typed.size();) {
        size_t start = i;
        auto b = static_cast<unsigned char>(typed[i++]);
        char32_t c = b;
        if (b >= 0x80) {
            int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
            // Strips the length marker from the lead byte, leaving 5, 4 or 3 value bits for two-,
            // three- and four-byte sequences. C3 A9 gives 3, then (3 << 6) | 29 hex = E9 hex.
            c = b & (0x3F >> extra);
            for (int k = 0; k < extra && i < typed.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(typed[i++]) & 0x3F);
        }
        if (_limit > 0 && Utf8Length(next) >= static_cast<size_t>(_limit)) break;
        // The original bytes are appended rather than re-encoding c, which serves only for the
        // test.
        if (Accepts(c, Utf8Length(next))) next.append(typed, start, i - start);
    }
    // Runs after the typed text, so when both arrive in one frame Backspace removes the newest
    // character.
    if (Input::GetKeyDown(KeyCode::Backspace)) PopUtf8(next);
    Set(std::move(next), true);
    // Comes after Set so that onEndEdit receives the text including this frame's input.
    if (Input::GetKeyDown(KeyCode::Return) && !multiLine) DeactivateInputField();
    e.Use();
}

void InputField::OnDestroy() {
    // Text input is switched on outside this object and would stay on after the field is gone. No
    // onEndEdit is raised here.
    if (_focused) Input::SetTextInputActive(false);
    _focused = false;
}

} // namespace platform::ui
