/*
 * Turns touches, or the mouse when there are none, into pointer events and keeps the frame's
 * counts. UpdateModule clears the press and click counts; Process rebuilds the held-pointer count,
 * handles touches or mouse, then sends navigation events. The touch path passes what the first
 * finger is over to the second, which is how two fingers are kept to one control.
 */
#include "AppSystems/Ui/SmartMultitouchInputModule.h"

#include "App/Input.h"

namespace AppSystems {

using platform::GameObject;
using platform::Input;
using platform::Touch;

int SmartMultitouchInputModule::TouchCount() {
    auto* system = platform::ui::EventSystem::current();
    if (!system) return 0;
    auto* module = dynamic_cast<SmartMultitouchInputModule*>(system->currentInputModule());
    return module ? module->m_touchCount : 0;
}

void SmartMultitouchInputModule::UpdateModule() {
    // Cleared here and not in Process, so the counts stay readable from one UpdateModule to the
    // next.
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
    // Reset before the focus check, so an unfocused application reports no pointers held.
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
        GameObject* first = ProcessCountedTouch(_direct[0], nullptr);
        if (_direct.size() > 1) ProcessCountedTouch(_direct[1], first);
    }
    // Counts indirect touches too: they are not processed above, yet they still keep Process from
    // reading the mouse.
    return Input::touchCount() > 0;
}

GameObject* SmartMultitouchInputModule::ProcessCountedTouch(const Touch& touch, const GameObject* only) {
    const TouchOutcome outcome = ProcessTouch(touch, only);
    // Two fingers down with one lifting in this frame give a count of 1.
    if (!outcome.released) ++m_touchCount;
    return outcome.over;
}

void SmartMultitouchInputModule::ResetTouches() {
    for (auto& [id, pointer] : m_PointerData) ProcessTouchPress(*pointer, false, true);
    if (auto* system = eventSystem()) system->SetSelectedGameObject(nullptr);
}

} // namespace AppSystems
