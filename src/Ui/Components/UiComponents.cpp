/*
 * Handles press and drag gestures, scroll snapping, ground-to-canvas placement, highlight tweens
 * and small one-time setups of template objects. The components do not call one another: control
 * enters through Awake, Start, Update and the pointer handlers, or through calls by the owner.
 * Both press handlers store the time of the press and settle its meaning later, one in a coroutine
 * and the other in the drag events. The owner has an order to keep: SetData before UpdateUi, which
 * otherwise does nothing, and Uninit once a highlight may still be running.
 */
#include "Ui/Components/UiComponents.h"

#include <algorithm>
#include <cmath>

#include "App/Time.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Ui/UiManager.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Game/GameCamera/CameraAreaSettings.h"
#include "Generated/ResourceMap.h"
#include "Log/Log.h"
#include "Tween/Tween.h"

namespace Ui {

// ---- InputReceiver ----

void InputReceiver::OnPointerDown(platform::ui::PointerEventData& e) {
    // Listeners run before the copy below is made, so whatever they change in e is also in the
    // data a later long tap sends.
    _onPointerDown.Invoke(e);
    // A copy is needed because e belongs to the current event, while the long tap fires from the
    // coroutine in a later frame.
    _lastPointerDownEventData = std::make_unique<platform::ui::PointerEventData>(e);
    _lastTimePointerDown = platform::Time::unscaledTime();
    _canInvokeLongTap = true;
}

void InputReceiver::OnPointerUp(platform::ui::PointerEventData& e) {
    _onPointerUp.Invoke(e);
    _canInvokeLongTap = false;
}

void InputReceiver::StartCheckLongTap(Core::Client::ProcessAggregator& processAggregator) {
    // The coroutine reads this object's members each time it resumes, so the component has to
    // outlive its run on the aggregator.
    processAggregator.RegisterCoroutine(CheckLongTap(), 0);
}

Core::Client::Routine InputReceiver::CheckLongTap() {
    while (true) {
        if (!gameObject().activeInHierarchy()) {
            _canInvokeLongTap = false;
            _lastPointerDownEventData.reset();
        } else if (_canInvokeLongTap && _lastPointerDownEventData &&
                   platform::Time::unscaledTime() - _lastTimePointerDown > LongTapDurationS) {
            // Disarmed before the listeners run, so one press gives one long tap at most: a press
            // at 10.0 s fires at the first check after 10.5 s, and not again until the next press.
            _canInvokeLongTap = false;
            _onLongTap.Invoke(*_lastPointerDownEventData);
        }
        co_yield nullptr;
    }
}

// ---- DragAndDropInputHandler ----

void DragAndDropInputHandler::SetData(DragAxis dragAxis, platform::GameObject* eventFallbackObject, Callback onClick, Callback onDragBegin,
                                      Callback onDrag, Callback onDragEnd) {
    _dragValidAxis = dragAxis;
    _eventFallbackObject = eventFallbackObject;
    // The raw pointer alone cannot tell whether the object still exists, so forwarding is guarded
    // by this ref.
    _eventFallbackRef = eventFallbackObject ? eventFallbackObject->Ref() : platform::GameObjectRef();
    _onClick = std::move(onClick);
    _onDragBegin = std::move(onDragBegin);
    _onDrag = std::move(onDrag);
    _onDrop = std::move(onDragEnd);
    // Drops a gesture in progress, so the new callbacks do not receive the end of a drag they
    // never saw begin.
    _isOnDrag = _isOnFallbackDrag = _dragChecked = false;
}

glm::vec2 DragAndDropInputHandler::Local(const platform::ui::PointerEventData& e) const {
    // Positions are taken in the space of _rect, or of this object's own rectangle when _rect is
    // null, so DragBeginOffset is measured in those units. Without either it is measured in screen
    // units.
    const platform::ui::RectTransform* rect = _rect ? _rect : platform::ui::RectTransform::Of(gameObject());
    return rect ? rect->ScreenPointToLocal(e.position) : e.position;
}

bool DragAndDropInputHandler::IsOurDrag(DragAxis axis, glm::vec2 movement) {
    if (axis == DragAxis::Both) return true;
    // No movement at all has no direction: it is neither axis's drag (the ratio 0 / 0 is
    // undefined). A purely horizontal move has an infinite ratio.
    if (movement.x == 0.0f && movement.y == 0.0f) return false;
    // The ratio is |x| / |y|, and horizontal needs more than 2: a move of (6, 2) gives 3 and is
    // horizontal, while (6, 3) gives exactly 2 and counts as vertical.
    const float tangent = movement.y == 0.0f ? INFINITY : std::abs(movement.x / movement.y);
    return axis == DragAxis::Horizontal ? tangent > HorizontalMoveMaxTg : tangent <= HorizontalMoveMaxTg;
}

void DragAndDropInputHandler::OnPointerDown(platform::ui::PointerEventData& e) {
    _pointerDownTime = platform::Time::unscaledTime();
    _pointerDownPos = Local(e);
    // The fallback is told of the press and a drag start at once, before it is known whose gesture
    // this is. OnPointerUp sends the matching up and end, whoever got the drag.
    if (_dragFallbackAvailable && !_eventFallbackRef.expired()) {
        platform::ui::ExecuteEvents::Execute<platform::ui::IPointerDownHandler>(_eventFallbackObject, e);
        platform::ui::ExecuteEvents::Execute<platform::ui::IBeginDragHandler>(_eventFallbackObject, e);
    }
}

void DragAndDropInputHandler::OnDrag(platform::ui::PointerEventData& e) {
    // With no fallback there is nobody to share the gesture with, so the first drag event starts
    // the drag without any distance or axis test.
    if (!_dragFallbackAvailable) {
        if (!_isOnDrag) {
            _isOnDrag = true;
            if (_onDragBegin) _onDragBegin(e);
        }
        if (_onDrag) _onDrag(e);
        return;
    }
    const bool fallbackAlive = !_eventFallbackRef.expired();
    if (!_dragChecked) {
        const glm::vec2 movement = Local(e) - _pointerDownPos;
        const bool timedOut = platform::Time::unscaledTime() - _pointerDownTime > ClickTimeOut;
        // Lengths are compared squared: a move of (3, 4) gives 25, which is not above 5 * 5, so
        // the choice waits. After 0.1 s it is made anyway, and a zero movement then goes to the
        // fallback unless the axis is Both.
        if (!timedOut && glm::dot(movement, movement) <= DragBeginOffset * DragBeginOffset) return;
        // The choice is made once per gesture; turning to the other axis later does not change the
        // owner.
        _dragChecked = true;
        if (IsOurDrag(_dragValidAxis, movement)) {
            _isOnDrag = true;
            if (_onDragBegin) _onDragBegin(e);
        } else {
            // Set even when the fallback object is gone, so that the release is not taken for a
            // click.
            _isOnFallbackDrag = true;
            if (fallbackAlive) platform::ui::ExecuteEvents::Execute<platform::ui::IBeginDragHandler>(_eventFallbackObject, e);
        }
    }
    if (_isOnDrag) {
        if (_onDrag) _onDrag(e);
    } else if (_isOnFallbackDrag && fallbackAlive) {
        platform::ui::ExecuteEvents::Execute<platform::ui::IDragHandler>(_eventFallbackObject, e);
    }
}

void DragAndDropInputHandler::OnPointerUp(platform::ui::PointerEventData& e) {
    // A release before any owner was chosen is a click, however long the press lasted, because the
    // timeout is tested only in OnDrag.
    if (_isOnDrag) {
        if (_onDrop) _onDrop(e);
    } else if (!_isOnFallbackDrag) {
        if (_onClick) _onClick(e);
    }
    _isOnDrag = _isOnFallbackDrag = _dragChecked = false;
    if (_dragFallbackAvailable && !_eventFallbackRef.expired()) {
        platform::ui::ExecuteEvents::Execute<platform::ui::IPointerUpHandler>(_eventFallbackObject, e);
        platform::ui::ExecuteEvents::Execute<platform::ui::IEndDragHandler>(_eventFallbackObject, e);
    }
}

// ---- SnapScrollRect ----

void SnapScrollRect::OnBeginDrag(platform::ui::PointerEventData& e) {
    _isScrolling = true;
    ScrollRect::OnBeginDrag(e);
}

void SnapScrollRect::OnEndDrag(platform::ui::PointerEventData& e) {
    _isScrolling = false;
    ScrollRect::OnEndDrag(e);
}

// Gives the content shift that centres the child, as a share of the full content width: a child at
// x 300 in a viewport 200 wide and content 1000 wide gives (300 - 100) / 1000 = 0.2. It needs
// content of non-zero width and an index below the child count.
float SnapScrollRect::GetNormalizedPositionForElement(int index) const {
    auto* c = content();
    const auto& child = c->transform().GetChild(static_cast<size_t>(index));
    const float x = platform::ui::RectTransform::Of(child)->anchoredPosition().x;
    return (x - viewport()->rect().width / 2.0f) / c->rect().width;
}

void SnapScrollRect::Update() {
    ScrollRect::Update();
    auto* c = content();
    if (!c) return;
    const glm::vec3 centre = viewport()->transform().position();
    int nearest = -1;
    float best = 0.0f;
    for (size_t i = 0; i < c->transform().childCount(); ++i) {
        const glm::vec3 d = c->transform().GetChild(i).position() - centre;
        const float distance = glm::dot(d, d);
        // Distances are squared, which keeps their order. On a tie the lower index stays.
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    if (nearest >= 0) {
        _currentElementIndex = nearest;
        // The last index starts at -1, so the first update that finds a child reports it even when
        // it is element 0.
        if (_currentElementIndex != _lastElementIndex) {
            _lastElementIndex = _currentElementIndex;
            OnCurrentElementChanged.Invoke(_currentElementIndex);
        }
    }
    // Only the snap is held back here; the current element above is tracked during drags, inertia
    // and a snap lock too.
    if (_snapIsLocked || glm::length(velocity()) >= _velocityThreshold || _isScrolling || isDragging()) return;
    // Ends the remaining inertia, which would otherwise keep moving the content against the snap.
    StopMovement();
    glm::vec2 target{0.0f};
    if (nearest >= 0) {
        const glm::vec2 child = platform::ui::RectTransform::Of(c->transform().GetChild(static_cast<size_t>(nearest)))->anchoredPosition();
        // Moves the content so that the child sits in the middle: child x 300 and viewport width
        // 200 give -200. Without children the target stays at zero.
        target = {viewport()->rect().width / 2.0f - child.x, -child.y};
    }
    // At 0.016 s per frame and speed 10 the content covers 0.16 of the remaining way. The clamp
    // stops a frame longer than 0.1 s from overshooting.
    const float t = std::clamp(platform::Time::deltaTime() * _snapSpeed, 0.0f, 1.0f);
    const glm::vec2 from = c->anchoredPosition();
    SetContentAnchoredPosition(from + (target - from) * t);
}

// ---- WorldPlaneToCanvasRect ----

void WorldPlaneToCanvasRect::Awake() {
    _rectTransform = platform::ui::RectTransform::Require(gameObject());
    _parent = transform().parent() ? platform::ui::RectTransform::Of(*transform().parent()) : nullptr;
    // If the scope or an object in it cannot be found, the pointer keeps its value; with a null
    // camera UpdateUi returns early.
    if (const auto& scope = AppSystems::DependencyScope::Game()) {
        if (auto cameras = scope->TryResolve<Game::CamerasHolder>()) _camera = cameras->MainCamera();
        if (auto ui = scope->TryResolve<AppSystems::UiManager>()) _uiManager = ui.get();
    }
}

void WorldPlaneToCanvasRect::SetData(platform::Transform* worldPosTransform, float worldSizeX, float worldSizeZ) {
    _worldSizeX = worldSizeX;
    _worldSizeZ = worldSizeZ;
    SetData(worldPosTransform);
}

void WorldPlaneToCanvasRect::SetData(platform::Transform* worldPosTransform) {
    _worldPosTransform = worldPosTransform;
    _initialized = true;
}

void WorldPlaneToCanvasRect::UpdateUi() {
    if (!_initialized || !_worldPosTransform || !_camera || !_parent) return;
    const glm::vec3 p = _worldPosTransform->position();
    const float hx = _worldSizeX / 2.0f, hz = _worldSizeZ / 2.0f;
    // The corner order matters: 0 and 1 lie on the low x side, 2 and 3 on the high x side, and the
    // width below relies on these pairs.
    const glm::vec3 world[4] = {{p.x - hx, p.y, p.z - hz}, {p.x - hx, p.y, p.z + hz}, {p.x + hx, p.y, p.z + hz}, {p.x + hx, p.y, p.z - hz}};
    bool anyVisible = false;
    glm::vec3 viewport[4];
    for (int i = 0; i < 4; ++i) {
        viewport[i] = _camera->WorldToViewportPoint(world[i]);
        anyVisible = anyVisible || (viewport[i].x >= 0.0f && viewport[i].x <= 1.0f && viewport[i].y >= 0.0f && viewport[i].y <= 1.0f);
    }
    // One corner inside the 0 to 1 viewport square is enough to show the rectangle. Otherwise it
    // shrinks to zero size and keeps its last position.
    if (!anyVisible) {
        _rectTransform->SetSizeDelta(glm::vec2(0.0f));
        return;
    }
    glm::vec2 canvas[4];
    for (int i = 0; i < 4; ++i) {
        if (viewport[i].z < 0.0f) {
            // Behind the camera: mapped from its screen x at the bottom edge.
            const glm::vec3 screen = _camera->WorldToScreenPoint(world[i]);
            canvas[i] = AppSystems::UiManager::ScreenToRect(*_parent, {screen.x, 0.0f});
        } else {
            canvas[i] = AppSystems::UiManager::WorldPointToCanvasRestricted(*_camera, world[i], *_parent);
        }
    }
    for (size_t i = 0; i < _debugViews.size() && i < 4; ++i)
        if (_debugViews[i]) _debugViews[i]->SetAnchoredPosition(canvas[i]);
    float minY = canvas[0].y, maxY = canvas[0].y;
    for (const auto& c : canvas) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Perspective can make the two sides slant, so the width runs between their midpoints: left x
    // 100 and 120, right x 320 and 300 give |110 - 310| = 200. The height is the full vertical
    // extent.
    const float width = std::abs((canvas[0].x + canvas[1].x) / 2.0f - (canvas[2].x + canvas[3].x) / 2.0f);
    _rectTransform->SetSizeDelta({width, std::abs(minY - maxY)});
    _rectTransform->SetAnchoredPosition((canvas[0] + canvas[1] + canvas[2] + canvas[3]) / 4.0f);
}

// ---- HighlightEffect, FakeParallaxMover ----

void HighlightEffect::Awake() {
    if (!_imageHighlight) _imageHighlight = gameObject().GetComponent<platform::ui::Image>();
    // Taken once, as the colour that Init and the end of each pulse return to.
    if (_imageHighlight) _defaultColor = _imageHighlight->color();
}

void HighlightEffect::Init() {
    if (_imageHighlight) _imageHighlight->SetColor(_defaultColor);
    transform().SetLocalScale(glm::vec3(1.0f));
}

void HighlightEffect::Highlight() {
    // Grows for 0.25 s, holds for 0.2 s and shrinks for 0.2 s. The colour sequence uses the same
    // times, so both end together after 0.65 s.
    auto scale = platform::tween::Sequence();
    scale->Append(platform::tween::DOScale(transform(), 1.03f, 0.25f))->AppendInterval(0.2f)->Append(platform::tween::DOScale(transform(), 1.0f, 0.2f));
    // Both sequences carry this object as their id, which is how Uninit finds and stops them.
    scale->SetId(this);
    if (!_imageHighlight) return;
    auto colour = platform::tween::Sequence();
    colour->Append(platform::tween::DOColor(*_imageHighlight, _highlightColor, 0.25f))
        ->AppendInterval(0.2f)
        ->Append(platform::tween::DOColor(*_imageHighlight, _defaultColor, 0.2f));
    colour->SetId(this);
}

void HighlightEffect::Uninit() { platform::tween::Tweens::Kill(this); }

void FakeParallaxMover::SetValue(float value) {
    // A straight line between the two offsets, with no clamp: offsets -50 and 50 with value 0.25
    // give -25, and a value above 1 goes past the maximum. The y offset is set to 0.
    if (_pivotTarget) _pivotTarget->SetAnchoredPosition({_anchoredOffsetMin + (_anchoredOffsetMax - _anchoredOffsetMin) * value, 0.0f});
}

// ---- fillers ----

std::vector<std::string> ResourceMapIconSourceLoader::ResourceMapIconNames() {
    std::vector<std::string> names;
    for (const char* name : Generated::ResourceMap::SpritesPack) {
        const std::string_view n(name);
        if (n.find("Icon") != std::string_view::npos || n.find("Button") != std::string_view::npos) names.emplace_back(name);
    }
    return names;
}

void ResourceMapIconSourceLoader::Start() {
    // An image set beforehand wins over the one on this object.
    if (!_imageIcon) _imageIcon = gameObject().GetComponent<platform::ui::Image>();
    if (!_imageIcon || _resourceIconName.empty()) {
        platform::Log::ForContext("ResourceMapIconSourceLoader").Error("Image icon can't be loaded");
        return;
    }
    _imageIcon->SetSpriteName(_resourceIconName);
}

void SpriteToImageResourceResolver::Start() {
    if (auto* image = gameObject().GetComponent<platform::ui::Image>()) image->SetSpriteName(_spriteId);
}

void TextLabelConstant::Start() {
    if (auto* text = gameObject().GetComponent<platform::ui::Text>()) text->SetText(_labelValue);
}

// ---- grey effects ----

glm::vec4 GrayOf(const glm::vec4& color) {
    const float m = (color.r + color.g + color.b) / 3.0f;
    // Alpha is set to 1 and not carried over: (0.9, 0.6, 0.3, 0.5) becomes (0.6, 0.6, 0.6, 1).
    return {m, m, m, 1.0f};
}

void ShaderGrayscaleEffect::Awake() { _shaderEffect = gameObject().GetComponent<platform::ui::UiEffect>(); }
void ShaderGrayscaleEffect::SetEffect(bool active) {
    // Does nothing until Awake has found an effect on the same object.
    if (!_shaderEffect) return;
    _shaderEffect->SetEnabled(active);
    _shaderEffect->SetEffectFactor(active ? 1.0f : 0.0f);
}

} // namespace Ui
