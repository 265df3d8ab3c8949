/*
 * Maps resource names to files below an ordered list of root folders and reads them whole. The
 * list is created on first use with the default roots, and added roots go to its end. Lookups walk
 * it backwards, so the newest root that has a match hides the older ones.
 */
#include "Assets/TextResources.h"

#include "Assets/AssetFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Roots {
    std::mutex mutex;
    std::vector<std::string> list;
    Roots() {
        // Source assets, then generated build assets, then an override from the environment.
        list.push_back(SourceAssetsFolder());
        list.push_back(BuildAssetsFolder());
        if (const char* env = std::getenv("DRAVOLT_ASSETS")) list.push_back(env);
    }
};

Roots& State() {
    static Roots roots;
    return roots;
}

} // namespace

void TextResources::AddRoot(const std::string& folder) {
    std::lock_guard lock(State().mutex);
    State().list.push_back(folder);
}

void TextResources::ClearRoots() {
    std::lock_guard lock(State().mutex);
    State().list.clear();
}

std::vector<std::string> TextResources::Roots() {
    std::lock_guard lock(State().mutex);
    return State().list;
}

std::string TextResources::Resolve(const std::string& name) {
    // Names never climb out of a root.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return {};
    for (auto it = State().list.rbegin(); it != State().list.rend(); ++it) {
        fs::path base = fs::path(*it) / name;
        std::error_code ec;
        fs::path dir = base.parent_path();
        // A root without the name's subfolder is passed over, not an error.
        if (!fs::is_directory(dir, ec)) continue;
        // A name given with its extension matches exactly and wins over the search by stem below.
        if (fs::is_regular_file(base, ec)) return base.string();
        std::string stem = base.filename().string();
        fs::path best;
        for (auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            // Directory order is unspecified, so the smallest path is taken: with "a.json" and
            // "a.txt" present, "a" gives "a.json" every time.
            if (entry.path().stem().string() == stem && (best.empty() || entry.path() < best)) best = entry.path();
        }
        if (!best.empty()) return best.string();
    }
    return {};
}

std::optional<std::string> TextResources::Load(const std::string& name) {
    std::string path = Resolve(name);
    if (path.empty()) return std::nullopt;
    // Binary mode keeps line endings and byte counts as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace platform
