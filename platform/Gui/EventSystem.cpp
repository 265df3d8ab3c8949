/*
 * Turns mouse and touch input into events on scene objects, once per frame. Tick picks the first
 * enabled event system, which refreshes its input modules, settles which one is current and lets
 * it process input. That module updates per-pointer data, casts the pointer position against the
 * drawn canvases, and derives hover, press, drag, click and scroll events from the topmost hit.
 * Selection lives in the event system and receives update, submit and cancel events after the
 * pointer work. Raycasters and event systems register themselves in static lists of raw pointers,
 * so their Awake and OnDestroy must stay paired.
 */
#include "Gui/EventSystem.h"

#include <algorithm>

#include "App/Application.h"
#include "App/Input.h"
#include "App/Time.h"
#include "Base/TypeName.h"
#include "Log/Log.h"
#include "Gui/Graphic.h"

namespace platform::ui {
namespace {

// Function-local static, built on first use, so registration does not depend on the initialization
// order of other globals. The order is that of Awake, which current() relies on.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

std::vector<GraphicRaycaster*>& Raycasters() {
    static std::vector<GraphicRaycaster*> raycasters;
    return raycasters;
}

// True when the x and y axes are not both upright and positive, so a quarter turn (m[0][1] = 1), a
// skew or a mirrored axis counts. Pure translation and positive scale do not, and for those the
// caller skips the matrix inverse.
bool Rotated(const glm::mat4& m) { return m[0][1] != 0.0f || m[1][0] != 0.0f || m[0][0] < 0.0f || m[1][1] < 0.0f; }

} // namespace

// Called from the catch block in ExecuteEvents::Execute. It reports to the log and to the
// application's log messages, both with the type of the component that threw, and returns so that
// the remaining handlers still run.
void events_detail::ReportHandlerError(const std::exception& e, const Component& c) {
    Log::ForContext("EventSystem").Error(e, "Exception in the event handler {component}", QualifiedTypeNameOf(c));
    Application::NotifyLogMessage(e.what(), QualifiedTypeNameOf(c), LogType::Exception);
}

// Reads the live selection, not a snapshot: inside OnDeselect this is still the old object, inside
// OnSelect already the new one.
GameObject* BaseEventData::selectedObject() const { return _system ? _system->currentSelectedGameObject() : nullptr; }

void PointerEventData::SetPointerPress(GameObject* go) {
    // Setting the same object again must not touch _lastPress. In particular, a second null after
    // a release would otherwise overwrite the remembered object with null and break click
    // counting.
    if (pointerPress() == go) return;
    _lastPress = _press;
    _press = Ref(go);
}

// --- GraphicRaycaster -----------------------------------------------------------------

void GraphicRaycaster::Awake() { Raycasters().push_back(this); }

// The list holds raw pointers, so an entry left behind would dangle in the next RaycastAll.
void GraphicRaycaster::OnDestroy() {
    auto& list = Raycasters();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Canvas* GraphicRaycaster::canvas() const { return gameObject().GetComponent<Canvas>(); }

// Appends hits to `out` without clearing it, so several raycasters can share one list. Tests run
// from cheap to costly: flags, clip rect, world bounds, then the exact test for rotated items.
void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const {
    const Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled()) return;
    // The draw list belongs to the sorting canvas and can hold items of other canvases too; the
    // item.canvas check below keeps just those of this raycaster's canvas.
    const Canvas* sorting = own->sortingCanvas();
    auto order = CanvasSystem::DrawOrder();
    auto it = std::find(order.begin(), order.end(), sorting);
    if (it == order.end()) return; // not drawn this frame
    // Position in the draw order: a canvas drawn later has a higher rank, and RaycastAll puts
    // higher ranks first.
    int rank = static_cast<int>(it - order.begin());
    glm::vec2 p = data.position;
    auto items = sorting->drawItems();
    // Backwards, because later items are drawn over earlier ones. The test i-- > 0 compares before
    // decrementing, so the unsigned index also handles an empty list.
    for (size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        if (item.canvas != own || !item.raycastable) continue;
        if (item.clipped && !item.clipRect.Contains(p)) continue;
        if (!item.worldBounds.Contains(p)) continue;
        // Deactivated or disabled since the lists were built.
        if (!item.graphic->isActiveAndEnabled()) continue;
        // An upright box around a turned rect covers points outside the rect. For a 100 by 100
        // square centred on the origin and turned 45 degrees, the box reaches about 70.7 each way,
        // so (60, 60) is inside it, yet in local space that point lies about 84.9 along one axis,
        // beyond the edge at 50.
        if (Rotated(item.localToWorld)) {
            glm::vec4 local = glm::inverse(item.localToWorld) * glm::vec4(p, 0.0f, 1.0f);
            if (!item.rect.Contains({local.x, local.y})) continue;
        }
        RaycastResult r;
        r.gameObject = &item.graphic->gameObject();
        r.module = this;
        r.depth = item.depth;
        r.sortingLayer = sorting->sortingLayerValue();
        r.sortingOrder = sorting->sortingOrder();
        r.canvasRank = rank;
        r.screenPosition = p;
        out.push_back(r);
    }
}

// --- EventSystem ------------------------------------------------------------------------

void EventSystem::Awake() { Systems().push_back(this); }

void EventSystem::OnDestroy() {
    auto& list = Systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Looked up afresh on each call, so disabling the first system hands over to the next enabled one
// in Awake order.
EventSystem* EventSystem::current() {
    for (EventSystem* s : Systems())
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::Tick() {
    if (EventSystem* s = current()) s->Process();
}

bool EventSystem::isFocused() const { return Application::isFocused(); }

// One frame of input. The module list is rebuilt from the components each time, so component order
// sets the priority between modules. The current module stays until another one asks to take over
// or it is no longer enabled; not asking does not make it lose its place.
void EventSystem::Process() {
    _modules.clear();
    for (const auto& c : gameObject().components())
        if (auto* m = dynamic_cast<BaseInputModule*>(c.get()); m && m->isActiveAndEnabled()) _modules.push_back(m);
    // A current module that has been disabled is deactivated here, which leaves the fallback scan
    // below free to choose another.
    if (_module && std::find(_modules.begin(), _modules.end(), _module) == _modules.end()) ChangeEventModule(nullptr);
    // Runs for the enabled modules that are not current as well, since ShouldActivateModule
    // compares the mouse positions recorded here.
    for (BaseInputModule* m : _modules) m->UpdateModule();
    bool changed = false;
    for (BaseInputModule* m : _modules) {
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            if (_module != m) {
                ChangeEventModule(m);
                changed = true;
            }
            break;
        }
    }
    // Nobody asked to be active and none is current: take the first supported module, so that
    // there is one before input arrives.
    if (!_module) {
        for (BaseInputModule* m : _modules) {
            if (m->IsModuleSupported()) {
                ChangeEventModule(m);
                changed = true;
                break;
            }
        }
    }
    // A module that became current in this frame starts processing in the next one.
    if (!changed && _module) _module->Process();
}

// The old module is deactivated before the new one is activated, so the clearing of the selection
// comes before the new module sets its own. _module changes last, so currentInputModule() still
// returns the old module during both callbacks.
void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (_module == module) return;
    if (_module) _module->DeactivateModule();
    if (module) module->ActivateModule();
    _module = module;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    BaseEventData data(this);
    SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& data) {
    // Select and deselect handlers may call back into this method. Such a nested request is logged
    // and dropped, which keeps the outer change from being overtaken halfway.
    if (_selecting) {
        Log::ForContext("EventSystem").Error("Attempting to select {object} while already selecting an object.",
                                             go ? go->name() : std::string("null"));
        return;
    }
    _selecting = true;
    GameObject* old = currentSelectedGameObject();
    // Selecting the object that is already selected sends no events. Either side may be null,
    // since Execute ignores a null target.
    if (go != old) {
        ExecuteEvents::Execute<IDeselectHandler>(old, data);
        _selected = PointerEventData::Ref(go);
        ExecuteEvents::Execute<ISelectHandler>(go, data);
    }
    _selecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) {
    out.clear();
    for (const GraphicRaycaster* r : Raycasters())
        if (r->isActiveAndEnabled()) r->Raycast(data, out);
    // std::sort is not stable, so the cast order is stored first and serves as the final
    // tie-break.
    for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
    // Topmost first. Different raycasters compare by layer, order and canvas rank; two canvases
    // drawn through the same sorting canvas tie on all three, and then depth in their common draw
    // list decides.
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.module != b.module) {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
            if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
        }
        if (a.canvasRank == b.canvasRank && a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return _module && _module->IsPointerOverGameObject(pointerId);
}

// --- BaseInputModule ----------------------------------------------------------------------

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const auto& r : results)
        if (r.gameObject) return r;
    return RaycastResult{};
}

// The nearest object that is an ancestor of both, counting the objects themselves: if b is a child
// of a, the result is a. Null when either is null or they sit in separate hierarchies.
GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent())
        for (Transform* u = &b->transform(); u; u = u->parent())
            if (t == u) return &t->gameObject();
    return nullptr;
}

// Moves the hover from the old target to the new one. Going from button A to button B in the same
// panel sends exit to A and enter to B; the panel is their common root, gets neither and stays in
// `hovered`.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    // Leaving for nothing, or an old target that was destroyed and reads as null: there is no
    // object to walk up from, so the exits go to the recorded hover list.
    if (!newEnterTarget || !data.pointerEnter()) {
        // The list is moved out first so that a handler changing data.hovered cannot invalidate
        // the loop.
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto& h : hovered) ExecuteEvents::Execute<IPointerExitHandler>(PointerEventData::Get(h), data);
        if (!newEnterTarget) {
            data.SetPointerEnter(nullptr);
            return;
        }
    }
    if (data.pointerEnter() == newEnterTarget) return;
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter(), newEnterTarget);
    if (GameObject* old = data.pointerEnter()) {
        for (Transform* t = &old->transform(); t; t = t->parent()) {
            if (commonRoot && &commonRoot->transform() == t) break;
            ExecuteEvents::Execute<IPointerExitHandler>(&t->gameObject(), data);
            std::erase_if(data.hovered, [&](const GameObjectRef& r) { return PointerEventData::Get(r) == &t->gameObject(); });
        }
    }
    data.SetPointerEnter(newEnterTarget);
    // From the target upwards, stopping below the common root. Without a common root it runs to
    // the top of the hierarchy, so ancestors of the target are entered too.
    for (Transform* t = &newEnterTarget->transform(); t && &t->gameObject() != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(&t->gameObject(), data);
        data.hovered.push_back(t->gameObject().Ref());
    }
}

// Reuses one object per module, so the result is overwritten by the next call. Lengths are
// compared squared: (0.3, 0.4) gives 0.25, which is below 0.36 for a dead zone of 0.6, hence None.
// Beyond the dead zone the larger axis wins, and a tie counts as vertical.
AxisEventData& BaseInputModule::GetAxisEventData(glm::vec2 move, float deadZone) {
    if (!_axis) _axis = std::make_unique<AxisEventData>(eventSystem());
    _axis->Reset();
    _axis->moveVector = move;
    if (glm::dot(move, move) < deadZone * deadZone) _axis->moveDir = MoveDirection::None;
    else if (std::abs(move.x) > std::abs(move.y)) _axis->moveDir = move.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    else _axis->moveDir = move.y > 0 ? MoveDirection::Up : MoveDirection::Down;
    return *_axis;
}

// One shared object with its used flag cleared. Read used() before calling this again, because the
// next call resets the same object.
BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!_base) _base = std::make_unique<BaseEventData>(eventSystem());
    _base->Reset();
    return *_base;
}

// --- PointerInputModule --------------------------------------------------------------------

bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    auto it = m_PointerData.find(id);
    if (it != m_PointerData.end()) {
        data = it->second.get();
        return false;
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    auto made = std::make_unique<PointerEventData>(eventSystem());
    made->pointerId = id;
    data = made.get();
    m_PointerData.emplace(id, std::move(made));
    return true;
}

void PointerInputModule::RemovePointerData(const PointerEventData& data) {
    // Must precede the erase, which destroys the object this pointer refers to. The caller's
    // reference is dead afterwards as well.
    if (m_InputPointerEvent == &data) m_InputPointerEvent = nullptr;
    m_PointerData.erase(data.pointerId);
}

// Brings the finger's data up to date and casts at its new position. The position has to be set
// before RaycastAll, which reads it from the data.
PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released) {
    PointerEventData* data = nullptr;
    bool created = GetPointerData(touch.fingerId, data, true);
    data->Reset();
    // A finger seen for the first time counts as pressed whatever its phase. If that first phase
    // is Ended, both flags are true and the touch is handled as press and release in one frame.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created) data->position = touch.position;
    data->delta = pressed ? glm::vec2(0.0f) : touch.position - data->position;
    data->position = touch.position;
    data->button = InputButton::Left;
    data->pressure = touch.pressure;
    data->radius = touch.radius;
    // With no object under a cancelled touch, the release that follows finds neither a click
    // handler nor a drop target, so it sends up and end drag without a click.
    if (touch.phase == TouchPhase::Canceled) {
        data->pointerCurrentRaycast.Clear();
    } else {
        eventSystem()->RaycastAll(*data, m_RaycastResultCache);
        data->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
        m_RaycastResultCache.clear();
    }
    return *data;
}

FramePressState PointerInputModule::StateForMouseButton(int button) {
    bool pressed = Input::GetMouseButtonDown(button);
    bool released = Input::GetMouseButtonUp(button);
    if (pressed && released) return FramePressState::PressedAndReleased;
    if (pressed) return FramePressState::Pressed;
    if (released) return FramePressState::Released;
    return FramePressState::NotChanged;
}

// Casts once, for the left button, and copies position, delta, scroll and hit to the other two.
// The returned state is a member that points into m_PointerData, so it must not be used after
// ClearSelection.
PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData(int) {
    PointerEventData* left = nullptr;
    bool created = GetPointerData(kMouseLeftId, left, true);
    left->Reset();
    glm::vec2 pos = Input::mousePosition();
    // Makes the first delta zero instead of a jump from the origin.
    if (created) left->position = pos;
    left->delta = pos - left->position;
    left->position = pos;
    left->scrollDelta = Input::mouseScrollDelta();
    left->button = InputButton::Left;
    eventSystem()->RaycastAll(*left, m_RaycastResultCache);
    left->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache.clear();
    const int ids[3] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    for (int b = 0; b < 3; ++b) {
        PointerEventData* d = left;
        if (b > 0) {
            GetPointerData(ids[b], d, true);
            d->Reset();
            d->position = left->position;
            d->delta = left->delta;
            d->scrollDelta = left->scrollDelta;
            d->pointerCurrentRaycast = left->pointerCurrentRaycast;
            // The hover is tracked on the left pointer, so the others take over its target; Press
            // compares it with the object under the pointer.
            d->SetPointerEnter(left->pointerEnter());
            d->button = static_cast<InputButton>(b);
        }
        _mouseState.buttons[b] = MouseButtonEventData{StateForMouseButton(b), d};
    }
    return _mouseState;
}

// Measures the total distance from the press point, not the movement of one frame. With a
// threshold of 10, an offset of (6, 8) gives 100 >= 100 and starts the drag.
bool PointerInputModule::ShouldStartDrag(glm::vec2 pressPos, glm::vec2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    glm::vec2 d = pressPos - currentPos;
    return glm::dot(d, d) >= threshold * threshold;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject);
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
    // A pointer that stands still sends no drag events, even in the middle of a drag.
    if (!data.IsPointerMoving() || !data.pointerDrag()) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position,
                                          static_cast<float>(eventSystem()->pixelDragThreshold()), data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag(), data);
        data.dragging = true;
    }
    if (data.dragging) {
        // The drag takes the gesture over from a different pressed object, such as a button inside
        // a scrolling list: the button gets its up event and loses the click. When one object is
        // both pressed and dragged, it keeps its press and can still be clicked on release.
        if (data.pointerPress() != data.pointerDrag()) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data);
            data.eligibleForClick = false;
            data.SetPointerPress(nullptr);
            data.SetRawPointerPress(nullptr);
        }
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag(), data);
    }
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    auto it = m_PointerData.find(pointerId);
    return it != m_PointerData.end() && it->second->pointerEnter() != nullptr;
}

// The exit events need the hover lists stored in the pointer data, so they are sent before the map
// is cleared.
void PointerInputModule::ClearSelection() {
    BaseEventData& data = GetBaseEventData();
    for (auto& [id, pointer] : m_PointerData) HandlePointerExitAndEnter(*pointer, nullptr);
    m_PointerData.clear();
    m_InputPointerEvent = nullptr;
    if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr, data);
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    // Compares the nearest select handler, not the object itself, so pressing a label inside the
    // selected button keeps the selection. Pressing empty space gives null and clears it.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != eventSystem()->currentSelectedGameObject()) eventSystem()->SetSelectedGameObject(nullptr, data);
}

// --- StandaloneInputModule ------------------------------------------------------------------

void StandaloneInputModule::UpdateModule() {
    if (!eventSystem()->isFocused() && ShouldIgnoreEventsOnNoFocus()) {
        // Focus was lost during a drag: finish it now, as the release itself may never be seen.
        // Release stores the pointer in m_InputPointerEvent again, so the reset below must follow
        // it; it also keeps this from repeating next frame.
        if (m_InputPointerEvent && m_InputPointerEvent->pointerDrag() && m_InputPointerEvent->dragging)
            ReleaseMouse(*m_InputPointerEvent, m_InputPointerEvent->pointerCurrentRaycast.gameObject);
        m_InputPointerEvent = nullptr;
        return;
    }
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = Input::mousePosition();
}

bool StandaloneInputModule::ShouldActivateModule() const {
    if (!BaseInputModule::ShouldActivateModule()) return false;
    glm::vec2 moved = m_MousePosition - m_LastMousePosition;
    return forceModuleActive || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape) ||
           glm::dot(moved, moved) > 0.0f || Input::GetMouseButtonDown(0) || Input::touchCount() > 0;
}

void StandaloneInputModule::ActivateModule() {
    if (!eventSystem()->isFocused() && ShouldIgnoreEventsOnNoFocus()) return;
    // Equal positions keep mouse travel from before the activation from counting as movement.
    m_MousePosition = m_LastMousePosition = Input::mousePosition();
    GameObject* toSelect = eventSystem()->currentSelectedGameObject();
    if (!toSelect) toSelect = eventSystem()->firstSelectedGameObject();
    eventSystem()->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

// Touches take precedence over the mouse. An update handler that uses its event suppresses submit
// and cancel for this frame. Pointer events come first, so submit goes to whatever they left
// selected.
void StandaloneInputModule::Process() {
    if (!eventSystem()->isFocused() && ShouldIgnoreEventsOnNoFocus()) return;
    bool used = SendUpdateEventToSelectedObject();
    if (!ProcessTouchEvents() && Input::mousePresent()) ProcessMouseEvent();
    if (eventSystem()->sendNavigationEvents()) {
        if (!used) used |= SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
}

bool StandaloneInputModule::ProcessTouchEvents() {
    for (const Touch& touch : Input::touches()) {
        if (touch.type == TouchType::Indirect) continue;
        bool pressed = false, released = false;
        PointerEventData& data = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(data, pressed, released);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // Release has already sent the exit events, so the finger's data can go; `data` is
            // dangling from here on.
            RemovePointerData(data);
        }
    }
    return Input::touchCount() > 0;
}

// Starts a gesture and fixes its click and drag targets, which stay the same wherever the pointer
// moves before the release.
void StandaloneInputModule::Press(PointerEventData& data, GameObject* currentOverGo) {
    data.eligibleForClick = true;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Before the down event, so that a handler which selects its own object there is not
    // deselected again.
    DeselectIfSelectionChanged(currentOverGo, data);
    // Touch presses arrive here before ProcessMove, so this makes enter precede down.
    if (data.pointerEnter() != currentOverGo) {
        HandlePointerExitAndEnter(data, currentOverGo);
        data.SetPointerEnter(currentOverGo);
    }
    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, data);
    GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // An object that handles clicks but not down events is still tracked as the pressed one.
    if (!newPressed) newPressed = newClick;
    double time = Time::unscaledTime();
    // lastPress is the object released before, so this must run before SetPointerPress replaces
    // it. Mouse presses on one button at 10.0 s and 10.2 s count 1, then 2; a third at 10.6 s is
    // 0.4 s later and starts again at 1.
    if (newPressed && newPressed == data.lastPress()) {
        data.clickCount = time - data.clickTime < 0.3 ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.SetPointerPress(newPressed);
    data.SetRawPointerPress(currentOverGo);
    data.SetPointerClick(newClick);
    data.clickTime = time;
    data.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
    if (GameObject* drag = data.pointerDrag()) ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data);
    m_InputPointerEvent = &data;
    OnPress(data);
}

// Sends up, click, drop and end drag in that order. The targets are cleared along the way, so each
// event has to go out before its target is reset.
void StandaloneInputModule::Release(PointerEventData& data, GameObject* currentOverGo, bool touch) {
    // Taken now because the dragging state is gone by the time OnRelease receives it.
    bool wasDragging = data.dragging && data.pointerDrag();
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // Press and release must resolve to the same click handler, not the same object: pressing a
    // button's icon and releasing on its label still clicks the button.
    if (data.pointerClick() && data.pointerClick() == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(data.pointerClick(), data);
    if (data.pointerDrag() && data.dragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, data);
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.SetRawPointerPress(nullptr);
    data.SetPointerClick(nullptr);
    if (data.pointerDrag() && data.dragging) ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag(), data);
    data.dragging = false;
    data.SetPointerDrag(nullptr);
    // A lifted finger hovers over nothing, whereas the mouse stays. If the mouse target changed,
    // everything is exited and then entered afresh, so shared ancestors get both events as well.
    if (touch) {
        HandlePointerExitAndEnter(data, nullptr);
    } else if (currentOverGo != data.pointerEnter()) {
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, currentOverGo);
    }
    m_InputPointerEvent = &data;
    OnRelease(data, wasDragging);
}

void StandaloneInputModule::ProcessTouchPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject;
    if (pressed) Press(data, currentOverGo);
    if (released) Release(data, currentOverGo, true);
}

// The left pointer runs press, move, drag; the other two skip ProcessMove, since the left one
// carries the hover.
void StandaloneInputModule::ProcessMouseEvent(int id) {
    MouseState& state = GetMousePointerEventData(id);
    MouseButtonEventData& left = state.buttons[0];
    m_CurrentFocusedGameObject = PointerEventData::Ref(left.buttonData->pointerCurrentRaycast.gameObject);
    ProcessMousePress(left);
    ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);
    ProcessMousePress(state.buttons[1]);
    ProcessDrag(*state.buttons[1].buttonData);
    ProcessMousePress(state.buttons[2]);
    ProcessDrag(*state.buttons[2].buttonData);
    if (left.buttonData->IsScrolling()) {
        // The event goes to the nearest scroll handler above the hit, so a list scrolls while the
        // pointer is over one of its children.
        GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(left.buttonData->pointerCurrentRaycast.gameObject);
        ExecuteEvents::Execute<IScrollHandler>(handler, *left.buttonData);
    }
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData& data) {
    PointerEventData& pointer = *data.buttonData;
    GameObject* currentOverGo = pointer.pointerCurrentRaycast.gameObject;
    // Two separate tests, not else-if: a button that went down and up within one frame needs both,
    // in this order.
    if (data.PressedThisFrame()) Press(pointer, currentOverGo);
    if (data.ReleasedThisFrame()) ReleaseMouse(pointer, currentOverGo);
}

void StandaloneInputModule::ReleaseMouse(PointerEventData& data, GameObject* currentOverGo) { Release(data, currentOverGo, false); }

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    GameObject* selected = eventSystem()->currentSelectedGameObject();
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data);
    return data.used();
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    // The desktop build has no navigation axes; a zero move resets the repeat.
    m_ConsecutiveMoveCount = 0;
    return false;
}

// Return and Escape pressed in the same frame share one event object, so the result is true if
// either handler used it.
bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    GameObject* selected = eventSystem()->currentSelectedGameObject();
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    if (Input::GetKeyDown(KeyCode::Return)) ExecuteEvents::Execute<ISubmitHandler>(selected, data);
    if (Input::GetKeyDown(KeyCode::Escape)) ExecuteEvents::Execute<ICancelHandler>(selected, data);
    return data.used();
}

} // namespace platform::ui
