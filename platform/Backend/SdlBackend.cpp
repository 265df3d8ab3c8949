/*
 * Turns SDL's window, events and OpenGL context into frames of the application. RunFrame measures
 * the time since the last frame and then waits in Cap; Step gets the time from its caller, adds
 * scripted input and doesn't wait. Both poll events first and share Frame, which updates, draws,
 * hands out captures and swaps the buffers. A closed window only sets a flag, which Frame checks
 * together with Application's quit request. Drawing and reading pixels rely on the context that
 * the constructor makes current.
 */
#include "Backend/SdlBackend.h"

#include <algorithm>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "App/FramePacing.h"
#include "App/Input.h"
#include "Render/SpriteAtlas.h"
#include "Audio/AudioSystem.h"
#include "Display/Screen.h"
#include "Base/Exceptions.h"
#include "Log/Log.h"
#include "Render/CanvasRenderer.h"
#include "Render/GlRenderer.h"
#include "Render/GlyphAtlas.h"
#include "Input/ScriptedInput.h"

namespace platform {
namespace {

const Logger& L() {
    static const Logger log = Log::ForContext("SdlBackend");
    return log;
}

// SDL numbers the middle button before the right one; here the right comes first. Other buttons
// give -1.
int MouseButton(Uint8 sdl) {
    switch (sdl) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options) {
    art::UiSprites::WarmUp();  // the interface sprites are drawn while the window and GL start
    render::GlyphAtlas::WarmUp();  // the workers render the interface's glyphs while the window and GL start
    // Video and the GL driver stay loaded for the rest of the process: the driver keeps
    // memory in its own globals, and unloading it turns that into leaks (and reloading
    // it for the next window is slow).
    static const std::string videoError = [] {
        // Runs for the first backend of the process only. A failure's text is kept, so later
        // constructors throw the same reason without trying again.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string(SDL_GetError());
        if (SDL_GL_LoadLibrary(nullptr) != 0) return std::string(SDL_GetError());
        return std::string();
    }();
    if (!videoError.empty()) throw Exception("SDL video init failed: " + videoError);
    // The attributes shape the window's pixel format and the context, so they are set before
    // either is made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        std::string reason = SDL_GetError();
        throw Exception("Can't open the window: " + reason);
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        // The text is copied before SDL_DestroyWindow can replace it. The window is freed here
        // because a constructor that throws gets no destructor call.
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        throw Exception("Can't create an OpenGL 3.3 core context: " + reason);
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The frame cap paces the loop; without a cap, follow the display.
    SDL_GL_SetSwapInterval(Application::targetFrameRate() > 0 ? 0 : 1);
    L().Information("Window {width}x{height}, OpenGL {version}", DrawableWidth(), DrawableHeight(), GlVersion());
    Screen::Apply();
    float dpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(_window);
    // An unknown display or density is reported as 0.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0.0f;
    Screen::SetDpi(dpi);
    Screen::SetSize(DrawableWidth(), DrawableHeight());
    _renderer = std::make_unique<render::GlRenderer>();
    render::RenderDevice::SetCurrent(_renderer.get());
    _canvases = std::make_unique<render::CanvasRenderer>(*_renderer);
}

SdlBackend::~SdlBackend() {
    // The renderer's objects live in the context: free them while it is still there.
    _canvases.reset();
    // Left to the members' own destruction, both would go after the context was deleted.
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

int SdlBackend::DrawableWidth() const {
    int w = 0, h = 0;
    // Real pixels, which on a high-density display can outnumber the window's own units.
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int SdlBackend::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

std::string SdlBackend::GlVersion() const {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "";
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
    int height = 0;
    // SDL counts y down from the top, the input up from the bottom: in a window 960 high, a click
    // at y 100 is passed on as 860.
    SDL_GetWindowSize(_window, nullptr, &height);
    switch (e.type) {
    case SDL_QUIT: _closed = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: _closed = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::SetSize(DrawableWidth(), DrawableHeight()); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: Application::NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: Application::NotifyPause(false); break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: Application::NotifyPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Application::NotifyPause(false); break;
    case SDL_APP_LOWMEMORY: Application::NotifyLowMemory(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // A key held down gives one down event, without its repeats.
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: Input::KeyEvent(KeyCode::Escape, down); break;
        case SDLK_SPACE: Input::KeyEvent(KeyCode::Space, down); break;
        case SDLK_RETURN: Input::KeyEvent(KeyCode::Return, down); break;
        case SDLK_BACKSPACE: Input::KeyEvent(KeyCode::Backspace, down); break;
        case SDLK_F1: Input::KeyEvent(KeyCode::F1, down); break;
        case SDLK_TAB: Input::KeyEvent(KeyCode::Tab, down); break;
        default: break;
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // the touch itself is reported
        // Moved first, so the button event finds the pointer where the click happened.
        Input::MouseMoveEvent({float(e.button.x), float(height - e.button.y)});
        Input::MouseButtonEvent(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::MouseMoveEvent({float(e.motion.x), float(height - e.motion.y)});
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports both axes with the opposite sign, which this turns back.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::MouseWheelEvent({flip * float(e.wheel.x), flip * float(e.wheel.y)});
        break;
    }
    case SDL_TEXTINPUT: Input::TextEvent(e.text.text); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int width = 0;
        SDL_GetWindowSize(_window, &width, nullptr);
        // SDL gives fingers as fractions of the window: (0.5, 0.25) in 540 by 960 becomes (270,
        // 720).
        glm::vec2 pos{e.tfinger.x * float(width), (1.0f - e.tfinger.y) * float(height)};
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::TouchEvent(FingerIndex(e.tfinger.fingerId, phase == TouchPhase::Began, phase == TouchPhase::Ended), pos, phase);
        break;
    }
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
        // Microphones and other recording devices don't affect playback and are passed over.
        if (!e.adevice.iscapture) AudioSystem::NotifyConfigurationChanged(true);
        break;
    default: break;
    }
}

// Slots are reused but never removed. With device fingers 7 and 9 at 0 and 1, lifting 7 frees slot
// 0; the next finger to land takes 0, while 9 keeps 1.
int SdlBackend::FingerIndex(std::int64_t deviceFinger, bool lands, bool lifts) {
    auto it = std::find(_fingers.begin(), _fingers.end(), deviceFinger);
    if (it == _fingers.end() && lands) {
        it = std::find(_fingers.begin(), _fingers.end(), std::int64_t{-1});
        if (it == _fingers.end()) it = _fingers.insert(_fingers.end(), deviceFinger);
        *it = deviceFinger;
    }
    // A finger never seen landing keeps an index no touch has; the input drops it.
    if (it == _fingers.end()) return -1 - static_cast<int>(_fingers.size());
    const int index = static_cast<int>(it - _fingers.begin());
    // Freed only after the index is taken, so the lift is still reported under the finger's own
    // index.
    if (lifts) *it = -1;
    return index;
}

void SdlBackend::PollEvents() {
    // Comes first, so that the events polled below count for the new frame.
    Input::NewFrame();
    // Typed text is delivered only while a field is edited (the on-screen keyboard on a phone).
    if (Input::textInputActive() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (Input::textInputActive()) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlBackend::SetClearColor(const glm::vec4& rgba) { _renderer->SetClearColor(rgba); }

render::RenderDevice& SdlBackend::renderer() { return *_renderer; }

render::CanvasRenderer& SdlBackend::canvases() { return *_canvases; }

void SdlBackend::Render() {
    int w = DrawableWidth(), h = DrawableHeight();
    // Repeated at each draw, so that Screen and the renderer work with the same size.
    Screen::SetSize(w, h);
    _renderer->RenderFrame(w, h, Screen::dpi());
}

void SdlBackend::Cap() {
    const auto now = std::chrono::steady_clock::now();
    _nextFrame = NextFrameStart(_nextFrame, now, Application::targetFrameRate(), Application::frameCapSuspended());
    // A start time that isn't ahead of now means no wait.
    if (_nextFrame > now) std::this_thread::sleep_until(_nextFrame);
}

bool SdlBackend::RunFrame() {
    auto now = std::chrono::steady_clock::now();
    if (_first) {
        _first = false;
        // The first frame has nothing to measure from, so its dt is 0.
        _last = _nextFrame = now;
    }
    double dt = std::chrono::duration<double>(now - _last).count();
    _last = now;

    PollEvents();
    if (!Frame(dt)) return false;
    Cap();
    return true;
}

bool SdlBackend::Step(double unscaledDelta) {
    PollEvents();
    // After PollEvents, which has opened the input frame this belongs to.
    input::ScriptedInput::Apply();
    return Frame(unscaledDelta);
}

bool SdlBackend::Frame(double dt) {
    // A close or quit seen in the events ends the loop before another update. A quit asked for
    // during the update is caught after the swap, so that frame is still shown.
    if (_closed || Application::quitRequested()) {
        Application::NotifyQuit();
        return false;
    }
    FrameLoop::RunFrame(dt);
    Render();
    // Read before the swap, after which the back buffer's content is undefined.
    if (FrameCapture::HasPending()) FrameCapture::Deliver([this] { return ReadFrame(); });
    SDL_GL_SwapWindow(_window);
    if (Application::quitRequested()) {
        Application::NotifyQuit();
        return false;
    }
    return true;
}

void SdlBackend::Run(long long maxFrames) {
    // A negative maxFrames sets no limit, and 0 runs no frame.
    for (long long i = 0; maxFrames < 0 || i < maxFrames; ++i)
        if (!RunFrame()) return;
}

CapturedFrame SdlBackend::ReadFrame() const { return _renderer->ReadPixels(nullptr); }

bool SdlBackend::SaveScreenshot(const std::string& path) {
    // Draws again without an update or a swap, so the picture is in the back buffer when it is
    // read.
    Render();
    CapturedFrame frame = ReadFrame();
    if (!WritePng(path, frame.Width, frame.Height, frame.Pixels)) {
        L().Error("Can't write the screenshot {path}", path);
        return false;
    }
    return true;
}

} // namespace platform
