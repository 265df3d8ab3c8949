#include "Display/Screen.h"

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

} // namespace platform
