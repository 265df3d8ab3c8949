#include "AppSystems/Ui/SmartMultitouchInputModule.h"

#include "App/Input.h"

namespace AppSystems {

using platform::GameObject;
using platform::Input;
using platform::Touch;
using platform::TouchPhase;
using platform::ui::PointerEventData;

int SmartMultitouchInputModule::TouchCount() {
    auto* system = platform::ui::EventSystem::current();
    if (!system) return 0;
    auto* module = dynamic_cast<SmartMultitouchInputModule*>(system->currentInputModule());
    return module ? module->m_touchCount : 0;
}

void SmartMultitouchInputModule::UpdateModule() {
    _clickCountCurrentFrame = 0;
    _pressCountCurrentFrame = 0;
    StandaloneInputModule::UpdateModule();
}

bool SmartMultitouchInputModule::ShouldActivateModule() const {
    if (!BaseInputModule::ShouldActivateModule()) return false;
    return _forceModuleActive || StandaloneInputModule::ShouldActivateModule();
}

void SmartMultitouchInputModule::ActivateModule() { StandaloneInputModule::ActivateModule(); }

void SmartMultitouchInputModule::DeactivateModule() { StandaloneInputModule::DeactivateModule(); }

void SmartMultitouchInputModule::Process() {
    m_touchCount = 0;
    if (!eventSystem()->isFocused()) return;
    bool used = SendUpdateEventToSelectedObject();
    if (!ProcessTouchEventsSmart() && Input::mousePresent()) {
        // A present mouse counts as one pointer held down unless its left button was just released.
        if (!Input::GetMouseButtonUp(0)) ++m_touchCount;
        ProcessMouseEvent(0);
    }
    if (eventSystem()->sendNavigationEvents()) {
        if (!used) used |= SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
}

bool SmartMultitouchInputModule::ProcessTouchEventsSmart() {
    _direct.clear();
    for (const Touch& t : Input::touches())
        if (t.type != platform::TouchType::Indirect) _direct.push_back(t);
    if (!_direct.empty()) {
        GameObject* first = ProcessTouch(_direct[0], nullptr);
        if (_direct.size() > 1) ProcessTouch(_direct[1], first);
    }
    return Input::touchCount() > 0;
}

GameObject* SmartMultitouchInputModule::ProcessTouch(const Touch& touch, GameObject* only) {
    bool pressed = false, released = false;
    PointerEventData& data = GetTouchPointerEventDataSmart(touch, only, pressed, released);
    ProcessTouchPress(data, pressed, released);
    GameObject* over = data.pointerCurrentRaycast.gameObject;
    if (released) {
        RemovePointerData(data);
    } else {
        ++m_touchCount;
        ProcessMove(data);
        ProcessDrag(data);
    }
    return over;
}

PointerEventData& SmartMultitouchInputModule::GetTouchPointerEventDataSmart(const Touch& touch, GameObject* only,
                                                                            bool& pressed, bool& released) {
    PointerEventData* data = nullptr;
    bool created = GetPointerData(touch.fingerId, data, true);
    data->Reset();
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created) data->position = touch.position;
    data->delta = pressed ? glm::vec2(0.0f) : touch.position - data->position;
    data->position = touch.position;
    data->button = platform::ui::InputButton::Left;
    data->pressure = touch.pressure;
    data->radius = touch.radius;
    data->pointerCurrentRaycast.Clear();
    if (touch.phase != TouchPhase::Canceled) {
        eventSystem()->RaycastAll(*data, m_RaycastResultCache);
        if (!only) {
            data->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
        } else {
            for (const auto& hit : m_RaycastResultCache)
                if (hit.gameObject == only) {
                    data->pointerCurrentRaycast = hit;
                    break;
                }
        }
        m_RaycastResultCache.clear();
    }
    return *data;
}

void SmartMultitouchInputModule::ResetTouches() {
    for (auto& [id, pointer] : m_PointerData) ProcessTouchPress(*pointer, false, true);
    if (auto* system = eventSystem()) system->SetSelectedGameObject(nullptr);
}

} // namespace AppSystems
