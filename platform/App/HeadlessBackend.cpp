/*
 * Queues keys and text between frames, then plays them into Input, runs the frame loop once and
 * renders the result, so time moves only when the caller steps it.
 */
#include "App/HeadlessBackend.h"

#include "App/Application.h"
#include "App/FrameLoop.h"
#include "Input/ScriptedInput.h"
#include "Display/Screen.h"

namespace platform {

HeadlessBackend::HeadlessBackend() { render::RenderDevice::SetCurrent(&_renderer); }

HeadlessBackend::~HeadlessBackend() {
    // Clears the current device only if it is still this one, so a device set later stays in
    // place.
    if (render::RenderDevice::Current() == &_renderer) render::RenderDevice::SetCurrent(nullptr);
}

void HeadlessBackend::Step(double unscaledDelta) {
    // Comes before the queued events, because it wipes the edges and text they set.
    Input::NewFrame();
    for (KeyCode key : _pressed) {
        // Down and up in the same frame: GetKeyDown and GetKeyUp both answer true, GetKey false.
        Input::KeyEvent(key, true);
        Input::KeyEvent(key, false);
    }
    _pressed.clear();
    if (!_typed.empty()) Input::TextEvent(_typed);
    _typed.clear();
    input::ScriptedInput::Apply();
    FrameLoop::RunFrame(unscaledDelta);
    _renderer.RenderFrame(Screen::width(), Screen::height(), Screen::dpi());
}

void HeadlessBackend::Run(int count, double unscaledDelta) {
    for (int i = 0; i < count && !Application::quitRequested(); ++i) Step(unscaledDelta);
}

void HeadlessBackend::PressKey(KeyCode key) { _pressed.push_back(key); }
void HeadlessBackend::Pause(bool paused) { Application::NotifyPause(paused); }
void HeadlessBackend::Focus(bool focused) { Application::NotifyFocus(focused); }

void HeadlessBackend::Quit() {
    Application::NotifyQuit();
    Application::Quit();
}

} // namespace platform
