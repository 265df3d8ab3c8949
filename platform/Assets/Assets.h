#pragma once
// Assets by address. One load operation takes a list of addresses and yields the
// union of what they name; every asset counts the operations that hold it and is
// unloaded when the last one is released (explicitly or when the operation goes).
//   auto op = platform::Assets::LoadAssetsAsync<platform::AudioClip>({"Click_Open"});
//   ... wait until op->IsDone() ...  op->Result();  op->Release();
// Where an asset of type T comes from is its provider: one registered with
// RegisterProvider<T>, else the type's default (AssetProviderTraits<T>).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Assets/AsyncOperation.h"

namespace platform {

// Types with a built-in loader specialise this with
//   static std::shared_ptr<T> Load(const std::string& address);   // null: not found
//   static void Unload(T& asset);                                  // optional work on unload
template <class T>
struct AssetProviderTraits {
    static constexpr bool HasDefault = false;
};

// Scene-object templates load through the scene's Templates (Scene/Templates.h); declared
// here so that a load of them without that header does not compile.
class GameObject;
template <>
struct AssetProviderTraits<GameObject>;

namespace assets_detail {

using Loader = std::function<std::shared_ptr<void>(const std::string&)>;
using Unloader = std::function<void(void*)>;

struct Key {
    std::type_index Type;
    std::string Address;
    bool operator<(const Key& o) const { return Type != o.Type ? Type < o.Type : Address < o.Address; }
};

// Loads (or takes from the cache) and adds one reference; null when not found.
std::shared_ptr<void> Acquire(const Key& key, const Loader& load, const Unloader& unload);
void ReleaseRef(const Key& key);
int RefCount(const Key& key);
void SetProvider(std::type_index type, Loader load, Unloader unload);
bool GetProvider(std::type_index type, Loader& load, Unloader& unload);
// The frame counter operations complete by, and the configured delay.
long long CompletionFrame();
int DelayFrames();

} // namespace assets_detail

// An asset load whatever its type: what an owner keeps to release later.
class ReleasableOperation : public AsyncOperation {
public:
    virtual void Release() = 0;
    virtual bool IsReleased() const = 0;
};

template <class T>
class AssetsOperation : public ReleasableOperation {
public:
    AssetsOperation(std::vector<assets_detail::Key> held, std::vector<std::shared_ptr<T>> result,
                    std::vector<std::string> missing, long long doneFrame)
        : _held(std::move(held)), _result(std::move(result)), _missing(std::move(missing)), _doneFrame(doneFrame) {}
    ~AssetsOperation() override { Release(); }

    bool IsDone() const override;
    // Empty until done, and after Release.
    const std::vector<std::shared_ptr<T>>& Result() const { return IsDone() ? _result : _empty; }
    // Addresses that named nothing (the load failed for them).
    const std::vector<std::string>& MissingAddresses() const { return _missing; }
    bool Succeeded() const { return IsDone() && _missing.empty(); }
    bool IsReleased() const override { return _released; }
    // Gives the operation's references back; assets nobody else holds are unloaded.
    void Release() override {
        if (_released) return;
        _released = true;
        _result.clear();
        for (const auto& key : _held) assets_detail::ReleaseRef(key);
        _held.clear();
    }

private:
    std::vector<assets_detail::Key> _held;
    std::vector<std::shared_ptr<T>> _result;
    std::vector<std::shared_ptr<T>> _empty;
    std::vector<std::string> _missing;
    long long _doneFrame;
    bool _released = false;
};

template <class T>
using AssetsOperationPtr = std::shared_ptr<AssetsOperation<T>>;

class Assets {
public:
    template <class T>
    using Provider = std::function<std::shared_ptr<T>(const std::string& address)>;

    // Replaces the source of type T (tests, sprite atlases, generated data).
    template <class T>
    static void RegisterProvider(Provider<T> load, std::function<void(T&)> unload = {}) {
        assets_detail::SetProvider(
            typeid(T),
            [load = std::move(load)](const std::string& a) -> std::shared_ptr<void> { return load(a); },
            unload ? assets_detail::Unloader([unload](void* p) { unload(*static_cast<T*>(p)); })
                   : assets_detail::Unloader());
    }
    template <class T>
    static void UnregisterProvider() { assets_detail::SetProvider(typeid(T), {}, {}); }

    template <class T>
    static AssetsOperationPtr<T> LoadAssetsAsync(const std::vector<std::string>& addresses);

    // Operations holding the asset of that address (0: not loaded).
    template <class T>
    static int ReferenceCount(const std::string& address) { return assets_detail::RefCount({typeid(T), address}); }
    // Loaded assets of every type.
    static int LoadedCount();

    // Operations complete this many frames after they start (0: at once). Stands in
    // for a slow device.
    static void SetCompletionDelayFrames(int frames);
    // Forgets providers, the delay and the cache without unloading (tests).
    static void Reset();
};

template <class T>
bool AssetsOperation<T>::IsDone() const {
    return _released || assets_detail::CompletionFrame() >= _doneFrame;
}

template <class T>
AssetsOperationPtr<T> Assets::LoadAssetsAsync(const std::vector<std::string>& addresses) {
    assets_detail::Loader load;
    assets_detail::Unloader unload;
    if (!assets_detail::GetProvider(typeid(T), load, unload)) {
        if constexpr (AssetProviderTraits<T>::HasDefault) {
            load = [](const std::string& a) -> std::shared_ptr<void> { return AssetProviderTraits<T>::Load(a); };
            if constexpr (requires(T& t) { AssetProviderTraits<T>::Unload(t); })
                unload = [](void* p) { AssetProviderTraits<T>::Unload(*static_cast<T*>(p)); };
        }
    }
    std::vector<assets_detail::Key> held;
    std::vector<std::shared_ptr<T>> result;
    std::vector<std::string> missing;
    for (const auto& address : addresses) {
        assets_detail::Key key{typeid(T), address};
        std::shared_ptr<void> asset = load ? assets_detail::Acquire(key, load, unload) : nullptr;
        if (!asset) {
            missing.push_back(address);
            continue;
        }
        held.push_back(key);
        auto typed = std::static_pointer_cast<T>(asset);
        bool seen = false;
        for (const auto& r : result) seen = seen || r == typed;
        if (!seen) result.push_back(std::move(typed));
    }
    return std::make_shared<AssetsOperation<T>>(std::move(held), std::move(result), std::move(missing),
                                                assets_detail::CompletionFrame() + assets_detail::DelayFrames());
}

} // namespace platform
