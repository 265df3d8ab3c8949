#pragma once
// The game scene's input module: the standard pointer handling for touch and mouse,
// with the game's rules on top:
// - at most two direct touches a frame, in touch order; the second can only hit the
//   object the first one is over (two fingers never press two controls);
// - per-frame counts of presses, of releases that ended no drag ("clicks") and of the
//   pointers held down (TouchCount);
// - ResetTouches releases every pointer at once;
// - no events while the application has no focus.
#include <string>
#include <vector>

#include "Gui/EventSystem.h"

namespace AppSystems {

class SmartMultitouchInputModule : public platform::ui::StandaloneInputModule {
public:
    // Pointers held down in the current module's frame; 0 without an event system or module.
    static int TouchCount();
    int ClickCountCurrentFrame() const { return _clickCountCurrentFrame; }
    int PressCountCurrentFrame() const { return _pressCountCurrentFrame; }
    // Releases every tracked pointer (up, click when still eligible, drop and end of
    // drag, exit), then clears the selection; the pointers stay tracked.
    void ResetTouches();

    void UpdateModule() override;
    bool ShouldIgnoreEventsOnNoFocus() const override { return true; }
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

    // Settings (scene data).
    std::string _horizontalAxis = "Horizontal";
    std::string _verticalAxis = "Vertical";
    std::string _submitButton = "Submit";
    std::string _cancelButton = "Cancel";
    float _inputActionsPerSecond = 10.0f;
    float _repeatDelay = 0.5f;
    bool _forceModuleActive = false;

protected:
    void OnPress(platform::ui::PointerEventData&) override { ++_pressCountCurrentFrame; }
    void OnRelease(platform::ui::PointerEventData&, bool wasDragging) override {
        if (!wasDragging) ++_clickCountCurrentFrame;
    }

private:
    bool ProcessTouchEventsSmart();
    // Processes one touch, restricted to `only` when given; returns what it is over.
    platform::GameObject* ProcessTouch(const platform::Touch& touch, platform::GameObject* only);
    platform::ui::PointerEventData& GetTouchPointerEventDataSmart(const platform::Touch& touch, platform::GameObject* only,
                                                                  bool& pressed, bool& released);

    int m_touchCount = 0;
    int _clickCountCurrentFrame = 0;
    int _pressCountCurrentFrame = 0;
    std::vector<platform::Touch> _direct;
};

} // namespace AppSystems
