#pragma once
// Hands a link to the system (the mail client for "mailto:", the browser for web
// links). The link goes to the system's opener as one argument, never through a shell.
#include <functional>
#include <string>

namespace platform {

using UrlOpener = std::function<bool(const std::string& url)>;

// True when the system took the link.
bool OpenURL(const std::string& url);
// Replaces what opens links (tests, a phone build); null restores the system's.
// Returns the one it replaced.
UrlOpener SetUrlOpener(UrlOpener opener);

} // namespace platform
