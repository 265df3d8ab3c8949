#pragma once
#include "Display/FrameCapture.h"
#include "Render/PngWriter.h"
// The desktop backend: an SDL2 window (portrait, phone-shaped, resizable) with an
// OpenGL 3.3 core context through libepoxy. Each frame: events -> frame loop ->
// the renderer (clear, then its stages) -> present, capped at
// Application::targetFrameRate. Runs with SDL_VIDEODRIVER=offscreen as well, where
// frames are only captured to PNG. While it lives its GlRenderer is
// render::RenderDevice::Current(), and it keeps Screen's size and density up to date.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform::render {
class CanvasRenderer;
class GlRenderer;
class RenderDevice;
} // namespace platform::render

struct SDL_Window;
union SDL_Event;

namespace platform {

struct SdlBackendOptions {
    int width = 540;
    int height = 960;
    std::string title = "Dravolt";
};

class SdlBackend {
public:
    // Opens the window and its context; raises platform::Exception with SDL's
    // reason when either can't be had.
    explicit SdlBackend(const SdlBackendOptions& options = {});
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // One whole frame; false once the window was closed or a quit was asked for.
    bool RunFrame();
    // Frames until closed (or `maxFrames` of them, when not negative).
    void Run(long long maxFrames = -1);
    // One whole frame of `unscaledDelta` seconds on a stepped clock, uncapped, with the
    // input queued through input::ScriptedInput (tests that drive the window as a player).
    bool Step(double unscaledDelta);

    void SetClearColor(const glm::vec4& rgba);
    // What draws each frame: stages are added to it (render::RenderDevice::AddStage).
    render::RenderDevice& renderer();
    // The interface stage drawing the canvases.
    render::CanvasRenderer& canvases();
    int DrawableWidth() const;
    int DrawableHeight() const;
    // The GL version string of the context ("3.3 (Core Profile) Mesa ...").
    std::string GlVersion() const;

    // Renders the current state and writes it as an RGBA PNG; false (with the
    // reason logged) when the file can't be written.
    bool SaveScreenshot(const std::string& path);

private:
    void PollEvents();
    void HandleEvent(const SDL_Event& e);
    // The touch's finger index: the lowest one free when it lands (the first two fingers
    // are 0 and 1, whatever ids the device gives them).
    int FingerIndex(std::int64_t deviceFinger, bool lands, bool lifts);
    void Render();
    void Cap();
    // Everything of a frame after its events: update, draw, captures, present.
    bool Frame(double dt);
    // The drawn back buffer as RGBA, top row first.
    CapturedFrame ReadFrame() const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<render::GlRenderer> _renderer;
    std::unique_ptr<render::CanvasRenderer> _canvases;
    bool _closed = false;
    std::chrono::steady_clock::time_point _last;
    std::chrono::steady_clock::time_point _nextFrame;
    bool _first = true;
    std::vector<std::int64_t> _fingers; // device finger id per index; -1: free
};

} // namespace platform
