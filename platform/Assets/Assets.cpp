/*
 * Keeps the process-wide tables behind asset loading: a reference-counted cache keyed by type and
 * address, and the loaders registered per type. A load first fetches its provider, then acquires
 * each address; a cache hit adds a reference instead of loading again. Every successful acquire
 * needs one matching release, and the last release unloads. Nothing here locks, so calls must not
 * overlap between threads.
 */
#include "Assets/Assets.h"

#include <map>

#include "App/Time.h"
#include "Log/Log.h"

namespace platform {
namespace assets_detail {
namespace {

struct Entry {
    std::shared_ptr<void> Asset;
    Unloader Unload;
    int Refs = 0;
};

struct Provider {
    Loader Load;
    Unloader Unload;
};

struct State {
    std::map<Key, Entry> cache;
    std::map<std::type_index, Provider> providers;
    int delayFrames = 0;
};

State& S() {
    static State state;
    return state;
}

} // namespace

std::shared_ptr<void> Acquire(const Key& key, const Loader& load, const Unloader& unload) {
    auto& cache = S().cache;
    if (auto it = cache.find(key); it != cache.end()) {
        ++it->second.Refs;
        return it->second.Asset;
    }
    std::shared_ptr<void> asset;
    // A loader that throws counts as not found. Nothing is cached then, so the next acquire tries
    // again.
    try {
        asset = load(key.Address);
    } catch (const std::exception& e) {
        Log::ForContext("Assets").Warning("Loading {address} failed: {error}", key.Address, e.what());
        asset = nullptr;
    }
    if (!asset) return nullptr;
    // The unloader stays with the entry, so a provider replaced later does not change how this
    // asset is unloaded.
    cache[key] = Entry{asset, unload, 1};
    return asset;
}

void ReleaseRef(const Key& key) {
    auto& cache = S().cache;
    auto it = cache.find(key);
    // Going from 2 to 1 stops here, from 1 to 0 goes on to unload. An unknown key, as after Reset,
    // is ignored.
    if (it == cache.end() || --it->second.Refs > 0) return;
    // Out of the cache first: an unloader that loads or releases again sees a consistent table.
    Entry entry = std::move(it->second);
    cache.erase(it);
    if (entry.Unload) entry.Unload(entry.Asset.get());
}

int RefCount(const Key& key) {
    auto it = S().cache.find(key);
    return it == S().cache.end() ? 0 : it->second.Refs;
}

void SetProvider(std::type_index type, Loader load, Unloader unload) {
    if (!load) {
        S().providers.erase(type);
        return;
    }
    S().providers[type] = Provider{std::move(load), std::move(unload)};
}

bool GetProvider(std::type_index type, Loader& load, Unloader& unload) {
    auto it = S().providers.find(type);
    if (it == S().providers.end()) return false;
    load = it->second.Load;
    unload = it->second.Unload;
    return true;
}

long long CompletionFrame() { return Time::frameCount(); }
int DelayFrames() { return S().delayFrames; }

} // namespace assets_detail

int Assets::LoadedCount() { return static_cast<int>(assets_detail::S().cache.size()); }

void Assets::SetCompletionDelayFrames(int frames) { assets_detail::S().delayFrames = frames < 0 ? 0 : frames; }

void Assets::Reset() {
    auto& s = assets_detail::S();
    s.cache.clear();
    s.providers.clear();
    s.delayFrames = 0;
}

} // namespace platform
