#pragma once
// The backend without window or GL: the caller steps the clock. Used by tests,
// benchmarks and simulations. Each frame ends with its RecordingRenderer (made
// render::RenderDevice::Current() while the backend lives), so stages run and their
// draws are counted as on the window backend; the canvases are its interface stage.
#include <string>
#include <vector>

#include "App/Input.h"
#include "Render/CanvasRenderer.h"
#include "Render/RecordingRenderer.h"

namespace platform {

class HeadlessBackend {
public:
    HeadlessBackend();
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Runs one frame of `unscaledDelta` seconds; queued input arrives in that frame.
    void Step(double unscaledDelta);
    // Runs `count` frames of `unscaledDelta` seconds each.
    void Run(int count, double unscaledDelta);
    // A key press (down and up) seen by the next frame.
    void PressKey(KeyCode key);
    // Text typed on a keyboard, seen by the next frame.
    void TypeText(const std::string& utf8) { _typed += utf8; }

    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();

    render::RecordingRenderer& renderer() { return _renderer; }
    render::CanvasRenderer& canvases() { return _canvases; }

private:
    render::RecordingRenderer _renderer;
    render::CanvasRenderer _canvases{_renderer};
    std::vector<KeyCode> _pressed;
    std::string _typed;
};

} // namespace platform
