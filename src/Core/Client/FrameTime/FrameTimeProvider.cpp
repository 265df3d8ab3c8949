/*
 * Passes on the engine's delta times and turns its frame callbacks into events, behind a provider
 * that is found or created on first use. Update hands what a subscriber throws to Report, which
 * tries the error event first and falls back to the log.
 */
#include "Core/Client/FrameTime/FrameTimeProvider.h"

#include "App/Time.h"
#include "Base/Exceptions.h"
#include "Log/Log.h"

namespace Core::Client {

FrameTimeProvider& FrameTimeProvider::Instance() {
    // A weak reference can still lock after the scene object was destroyed, so the destroyed state
    // is tested too.
    if (auto stored = _instance.lock(); stored && !stored->gameObject().IsDestroyed()) return *stored;
    FrameTimeProvider* provider = nullptr;
    for (FrameTimeProvider* found : platform::GameObject::FindObjectsOfType<FrameTimeProvider>()) {
        provider = found;
        break;
    }
    if (!provider) {
        auto object = platform::GameObject::Create(Name);
        platform::GameObject::DontDestroyOnLoad(object.get());
        provider = object->AddComponent<FrameTimeProvider>();
    }
    _instance = provider->gameObject().ComponentRef(provider);
    return *provider;
}

float FrameTimeProvider::deltaTime() const { return platform::Time::deltaTime(); }
float FrameTimeProvider::unscaledDeltaTime() const { return platform::Time::unscaledDeltaTime(); }
float FrameTimeProvider::fixedDeltaTime() const { return platform::Time::fixedDeltaTime(); }

void FrameTimeProvider::Update() {
    if (!_onUpdate.HasSubscribers()) return;
    try {
        _onUpdate.Invoke();
    } catch (const std::exception& e) {
        Report(e);
    } catch (...) {
        Report(platform::Exception("Unknown error in a frame update subscriber"));
    }
}

void FrameTimeProvider::Report(const std::exception& error) {
    if (_onError.HasSubscribers()) {
        try {
            _onError.Invoke(this, error);
            // A handler that completes has dealt with the error; without this return it would be
            // logged as well.
            return;
        } catch (const std::exception& inner) {
            // An error handler that fails must not take the frame down with it.
            platform::Log::ForContext<FrameTimeProvider>().Error(inner, "Exception in an error handler");
        }
    }
    // Reached without handlers, or after one threw; then both errors are logged, the handler's
    // first.
    platform::Log::ForContext<FrameTimeProvider>().Error(error, "Exception");
}

void FrameTimeProvider::FixedUpdate() {
    if (_onFixedUpdate.HasSubscribers()) _onFixedUpdate.Invoke();
}

void FrameTimeProvider::OnDestroy() {
    // A provider that isn't the stored one must leave the reference alone.
    if (_instance.lock().get() == this) _instance.reset();
}

} // namespace Core::Client
