#pragma once
// The resets of process-wide state, added where that state is first made (tests run many
// clients in one process). ProcessState::Reset (Backend/ProcessState.h) runs them, newest
// first, before the platform's own; the platform's rooms below the backends add theirs here.
#include <functional>
#include <string>

namespace platform {

class ProcessResets {
public:
    // Adds a reset once per key; the same key again changes nothing.
    static void Add(const std::string& key, std::function<void()> reset);
    // Runs every reset added, newest first.
    static void RunAll();
};

} // namespace platform
