/*
 * Keeps a process-wide list of keyed callbacks in the order they were added and runs it backwards,
 * so state built on earlier state is reset first.
 */
#include "App/ProcessResets.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    static std::vector<std::pair<std::string, std::function<void()>>> resets;
    return resets;
}

} // namespace

void ProcessResets::Add(const std::string& key, std::function<void()> reset) {
    for (const auto& entry : Resets())
        if (entry.first == key) return;
    Resets().emplace_back(key, std::move(reset));
}

void ProcessResets::RunAll() {
    const auto& resets = Resets();
    // Entries stay in the list after they ran, so the next RunAll calls them again.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) it->second();
}

} // namespace platform
