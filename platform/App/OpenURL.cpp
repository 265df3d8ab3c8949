/*
 * Passes a link to a replaceable opener kept for the whole process, or to SDL while none is set;
 * an SDL failure is logged and returned as false.
 */
#include "App/OpenURL.h"

#include <SDL.h>

#include "Log/Log.h"

namespace platform {

namespace {

UrlOpener& CurrentOpener() {
    static UrlOpener opener;
    return opener;
}

bool SystemOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::ForContext("Application").Warning("Can't open a link: {error}", std::string(SDL_GetError()));
    return false;
}

} // namespace

bool OpenURL(const std::string& url) {
    const UrlOpener& opener = CurrentOpener();
    return opener ? opener(url) : SystemOpen(url);
}

UrlOpener SetUrlOpener(UrlOpener opener) {
    // Moved out before the slot is overwritten, so the caller can put it back later.
    UrlOpener previous = std::move(CurrentOpener());
    CurrentOpener() = std::move(opener);
    return previous;
}

} // namespace platform
