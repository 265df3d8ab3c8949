#pragma once
// The one reset of everything the process keeps between uses: tests run many clients in
// one process, in any order. The platform resets its own state here; code of higher
// layers that keeps process-wide state adds its reset where that state is first made.
#include <functional>
#include <string>
#include <utility>

#include "App/ProcessResets.h"

namespace platform {

class ProcessState {
public:
    // Higher layers' resets first (newest first), then the platform's: scenes, clocks,
    // input, captures, assets, templates, SDK services, the preferences store, logging.
    static void Reset();
    // Adds a reset once per key; the same key again changes nothing.
    static void AddReset(const std::string& key, std::function<void()> reset) { ProcessResets::Add(key, std::move(reset)); }
};

} // namespace platform
