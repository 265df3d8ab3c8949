#include "Display/Screen.h"

#include <SDL.h>

namespace platform {

void Screen::SetSleepTimeout(SleepTimeout timeout) {
    _sleepTimeout = timeout;
    Apply();
}

void Screen::SetResolution(int width, int height) {
    // A minimised window reports zero; keep a drawable size of at least one pixel.
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
}

void Screen::Apply() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (_sleepTimeout == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace platform
