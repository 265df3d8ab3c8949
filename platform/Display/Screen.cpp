/*
 * Keeps the screen's state in statics, tells listeners about new sizes and passes the sleep
 * setting to SDL.
 */
#include "Display/Screen.h"

#include <algorithm>

#include <SDL.h>

namespace platform {

void Screen::SetSleepTimeout(SleepTimeout timeout) {
    _sleepTimeout = timeout;
    Apply();
}

void Screen::Apply() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (_sleepTimeout == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0: keep sizes usable as divisors.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after clamping: 0 x 0 becomes 1 x 1, and a repeat of it runs no listener.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    // A copy, so a listener may add or remove listeners.
    auto listeners = _listeners;
    for (auto& l : listeners) l.fn(width, height);
}

int Screen::AddResizeListener(std::function<void(int, int)> listener) {
    // Ids are not reused, even after Reset, so an old id cannot remove a newer listener.
    int id = _nextListener++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void Screen::RemoveResizeListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

// The sleep setting and the id counter keep their values.
void Screen::Reset() {
    _width = DefaultWidth;
    _height = DefaultHeight;
    _dpi = DefaultDpi;
    _reportedDpi = DefaultDpi;
    _listeners.clear();
}

} // namespace platform
