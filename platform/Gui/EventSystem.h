#pragma once
// Pointer events. The event system (one component, `EventSystem::current()`) asks its
// current input module each frame to turn input into events; raycasters find the
// graphics under a screen point; events go to handler interfaces on components,
// either to one object or to the first object up its hierarchy that handles them.
// EventSystem::Tick runs in the frame loop before the components' Update.
//   class Tap : public platform::Component, public platform::ui::IPointerClickHandler {
//       void OnPointerClick(platform::ui::PointerEventData& e) override { ... }
//   };
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "App/Input.h"
#include "Scene/GameObject.h"
#include "Gui/Canvas.h"

namespace platform::ui {

class EventSystem;
class BaseInputModule;
class GraphicRaycaster;

struct RaycastResult {
    GameObject* gameObject = nullptr; // valid during the frame that cast it
    const GraphicRaycaster* module = nullptr;
    float distance = 0.0f;
    int index = 0;          // position in the list of the cast
    int depth = 0;          // draw position within its canvas
    int sortingLayer = 0;   // draw position of its sorting layer
    int sortingOrder = 0;
    int canvasRank = 0;     // position of its drawing canvas in the draw order
    glm::vec2 screenPosition{0.0f};
    bool isValid() const { return gameObject != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system) : _system(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem() const { return _system; }
    bool used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }
    GameObject* selectedObject() const;

private:
    EventSystem* _system;
    bool _used = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };
enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData final : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    glm::vec2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

// One pointer (a finger, or a mouse button) as the input module tracks it. Objects
// are held weakly: a destroyed target reads as null.
class PointerEventData final : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    glm::vec2 position{0.0f}, delta{0.0f}, pressPosition{0.0f}, scrollDelta{0.0f};
    double clickTime = 0.0; // unscaled seconds
    int clickCount = 0;
    InputButton button = InputButton::Left;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    float pressure = 1.0f, radius = 0.0f;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    std::vector<GameObjectRef> hovered;

    GameObject* pointerEnter() const { return Get(_enter); }
    GameObject* pointerPress() const { return Get(_press); }
    GameObject* lastPress() const { return Get(_lastPress); }
    GameObject* rawPointerPress() const { return Get(_rawPress); }
    GameObject* pointerDrag() const { return Get(_drag); }
    GameObject* pointerClick() const { return Get(_click); }
    void SetPointerEnter(GameObject* go) { _enter = Ref(go); }
    // A new press remembers the previous one as the last press (for click counts).
    void SetPointerPress(GameObject* go);
    void SetRawPointerPress(GameObject* go) { _rawPress = Ref(go); }
    void SetPointerDrag(GameObject* go) { _drag = Ref(go); }
    void SetPointerClick(GameObject* go) { _click = Ref(go); }
    bool IsPointerMoving() const { return glm::dot(delta, delta) > 0.0f; }
    bool IsScrolling() const { return glm::dot(scrollDelta, scrollDelta) > 0.0f; }

    static GameObject* Get(const GameObjectRef& ref) {
        auto p = ref.lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    static GameObjectRef Ref(GameObject* go) { return go ? go->Ref() : GameObjectRef(); }

private:
    GameObjectRef _enter, _press, _lastPress, _rawPress, _drag, _click;
};

// Handler interfaces: a component that derives from one gets that event.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler { virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler : virtual IEventSystemHandler { virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler : virtual IEventSystemHandler { virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler : virtual IEventSystemHandler { virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler : virtual IEventSystemHandler { virtual void OnPointerClick(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler { virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler : virtual IEventSystemHandler { virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler : virtual IEventSystemHandler { virtual void OnEndDrag(PointerEventData&) = 0; };
struct IDropHandler : virtual IEventSystemHandler { virtual void OnDrop(PointerEventData&) = 0; };
struct IScrollHandler : virtual IEventSystemHandler { virtual void OnScroll(PointerEventData&) = 0; };
struct IUpdateSelectedHandler : virtual IEventSystemHandler { virtual void OnUpdateSelected(BaseEventData&) = 0; };
struct ISelectHandler : virtual IEventSystemHandler { virtual void OnSelect(BaseEventData&) = 0; };
struct IDeselectHandler : virtual IEventSystemHandler { virtual void OnDeselect(BaseEventData&) = 0; };
struct IMoveHandler : virtual IEventSystemHandler { virtual void OnMove(AxisEventData&) = 0; };
struct ISubmitHandler : virtual IEventSystemHandler { virtual void OnSubmit(BaseEventData&) = 0; };
struct ICancelHandler : virtual IEventSystemHandler { virtual void OnCancel(BaseEventData&) = 0; };

// How each handler kind is called.
template <class H> struct EventCall;
#define DRAVOLT_EVENT_CALL(Handler, Method, Data)                                                          \
    template <> struct EventCall<Handler> {                                                                \
        static void Call(Handler& h, BaseEventData& d) { h.Method(static_cast<Data&>(d)); }                \
    }
DRAVOLT_EVENT_CALL(IPointerEnterHandler, OnPointerEnter, PointerEventData);
DRAVOLT_EVENT_CALL(IPointerExitHandler, OnPointerExit, PointerEventData);
DRAVOLT_EVENT_CALL(IPointerDownHandler, OnPointerDown, PointerEventData);
DRAVOLT_EVENT_CALL(IPointerUpHandler, OnPointerUp, PointerEventData);
DRAVOLT_EVENT_CALL(IPointerClickHandler, OnPointerClick, PointerEventData);
DRAVOLT_EVENT_CALL(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData);
DRAVOLT_EVENT_CALL(IBeginDragHandler, OnBeginDrag, PointerEventData);
DRAVOLT_EVENT_CALL(IDragHandler, OnDrag, PointerEventData);
DRAVOLT_EVENT_CALL(IEndDragHandler, OnEndDrag, PointerEventData);
DRAVOLT_EVENT_CALL(IDropHandler, OnDrop, PointerEventData);
DRAVOLT_EVENT_CALL(IScrollHandler, OnScroll, PointerEventData);
DRAVOLT_EVENT_CALL(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData);
DRAVOLT_EVENT_CALL(ISelectHandler, OnSelect, BaseEventData);
DRAVOLT_EVENT_CALL(IDeselectHandler, OnDeselect, BaseEventData);
DRAVOLT_EVENT_CALL(IMoveHandler, OnMove, AxisEventData);
DRAVOLT_EVENT_CALL(ISubmitHandler, OnSubmit, BaseEventData);
DRAVOLT_EVENT_CALL(ICancelHandler, OnCancel, BaseEventData);
#undef DRAVOLT_EVENT_CALL

namespace events_detail {
// Logs an error that escaped a handler (the next handler still runs).
void ReportHandlerError(const std::exception& e, const Component& c);
} // namespace events_detail

class ExecuteEvents {
public:
    // Calls every active, enabled handler of kind H on the object; true when one was there.
    template <class H> static bool Execute(GameObject* target, BaseEventData& data) {
        if (!target || target->IsDestroyed()) return false;
        auto keep = target->shared_from_this();
        bool any = false;
        const auto& components = target->components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            auto* h = dynamic_cast<H*>(c);
            if (!h || !c->isActiveAndEnabled()) continue;
            any = true;
            try {
                EventCall<H>::Call(*h, data);
            } catch (const std::exception& e) {
                events_detail::ReportHandlerError(e, *c);
            }
            if (target->IsDestroyed()) break;
        }
        return any;
    }
    // The object or the nearest above it that handles H, or null.
    template <class H> static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? &root->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }
    // Sends H to the first object up from `root` that handles it; returns that object.
    template <class H> static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, data);
        return target;
    }
    template <class H> static bool CanHandle(const GameObject& go) {
        if (go.IsDestroyed()) return false;
        for (const auto& c : go.components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }
};

// Finds the graphics of its canvas under a screen point, topmost first.
class GraphicRaycaster final : public Component {
public:
    bool ignoreReversedGraphics = true;
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const;
    Canvas* canvas() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

class EventSystem final : public Component {
public:
    // The first live, enabled event system (null when there is none).
    static EventSystem* current();
    // Frame loop: lets the current event system run its input module.
    static void Tick();

    GameObject* currentSelectedGameObject() const { return PointerEventData::Get(_selected); }
    GameObject* firstSelectedGameObject() const { return PointerEventData::Get(_firstSelected); }
    void SetFirstSelectedGameObject(GameObject* go) { _firstSelected = PointerEventData::Ref(go); }
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* go);
    void SetSelectedGameObject(GameObject* go, BaseEventData& data);
    bool alreadySelecting() const { return _selecting; }

    int pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }
    bool sendNavigationEvents() const { return _navigation; }
    void SetSendNavigationEvents(bool v) { _navigation = v; }
    bool isFocused() const;

    BaseInputModule* currentInputModule() const { return _module; }
    // Every raycaster's hits at the pointer's position, in the canvas system's order:
    // sorting layer, sorting order, then depth (topmost first).
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out);
    // Whether the pointer (default: the mouse's left button or the last touch) is over an object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Process();
    void ChangeEventModule(BaseInputModule* module);
    GameObjectRef _selected, _firstSelected;
    bool _selecting = false;
    int _dragThreshold = 10;
    bool _navigation = true;
    BaseInputModule* _module = nullptr;
    std::vector<BaseInputModule*> _modules;
    std::vector<BaseInputModule*> _scratch;
};

class BaseInputModule : public Component {
public:
    EventSystem* eventSystem() const { return gameObject().GetComponent<EventSystem>(); }
    virtual void UpdateModule() {}
    virtual void Process() = 0;
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual bool IsPointerOverGameObject(int) const { return false; }
    // True: no events while the application has no focus.
    virtual bool ShouldIgnoreEventsOnNoFocus() const { return true; }

protected:
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    // Exit to the objects the pointer left, enter to the ones it came into (up to the common root).
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
    AxisEventData& GetAxisEventData(glm::vec2 move, float deadZone);
    BaseEventData& GetBaseEventData();

    std::vector<RaycastResult> m_RaycastResultCache;

private:
    std::unique_ptr<AxisEventData> _axis;
    std::unique_ptr<BaseEventData> _base;
};

enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

class PointerInputModule : public BaseInputModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    bool IsPointerOverGameObject(int pointerId) const override;
    // The tracked pointers by id (fingers, then the mouse buttons by their fixed ids).
    const std::map<int, std::unique_ptr<PointerEventData>>& pointerData() const { return m_PointerData; }

protected:
    struct MouseButtonEventData {
        FramePressState buttonState = FramePressState::NotChanged;
        PointerEventData* buttonData = nullptr;
        bool PressedThisFrame() const {
            return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const {
            return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
        }
    };
    struct MouseState {
        MouseButtonEventData buttons[3];
    };

    // The pointer's data, created when asked and missing; true when it was created.
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    void RemovePointerData(const PointerEventData& data);
    PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    MouseState& GetMousePointerEventData(int id = 0);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    static bool ShouldStartDrag(glm::vec2 pressPos, glm::vec2 currentPos, float threshold, bool useDragThreshold);
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    static FramePressState StateForMouseButton(int button);

    std::map<int, std::unique_ptr<PointerEventData>> m_PointerData;
    // The last pointer pressed or released (null once its data is removed).
    PointerEventData* m_InputPointerEvent = nullptr;

private:
    MouseState _mouseState;
};

// The standard module for mouse and touch: touches when there are any, else the mouse;
// then navigation (move, submit, cancel) to the selected object.
class StandaloneInputModule : public PointerInputModule {
public:
    void UpdateModule() override;
    void Process() override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;

    float inputActionsPerSecond = 10.0f;
    float repeatDelay = 0.5f;
    bool forceModuleActive = false;

protected:
    // Pressed: down, click target, potential drag. Released: up, click, drop, end drag, exit.
    void ProcessTouchPress(PointerEventData& data, bool pressed, bool released);
    virtual bool ProcessTouchEvents();
    void ProcessMouseEvent(int id = 0);
    void ProcessMousePress(MouseButtonEventData& data);
    void ReleaseMouse(PointerEventData& data, GameObject* currentOverGo);
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    // Hooks around the standard handling (counters of a derived module).
    virtual void OnPress(PointerEventData&) {}
    virtual void OnRelease(PointerEventData&, bool /*wasDragging*/) {}

    glm::vec2 m_MousePosition{0.0f}, m_LastMousePosition{0.0f};
    GameObjectRef m_CurrentFocusedGameObject;
    glm::vec2 m_LastMoveVector{0.0f};
    double m_PrevActionTime = 0.0;
    int m_ConsecutiveMoveCount = 0;

private:
    void Press(PointerEventData& data, GameObject* currentOverGo);
    void Release(PointerEventData& data, GameObject* currentOverGo, bool touch);
};

} // namespace platform::ui
