/*
 * Feeds the engine's frame callbacks to a private scheduler, so its routines advance without the
 * client's managers. Instance finds or creates the host, StartCoroutine queues a routine with the
 * host as its target, and Update raises the event of the time provider given to the scheduler.
 */
#include "Core/Client/Tools/DebugCoroutineProcessor.h"

#include "App/Time.h"

namespace Core::Client {

// Done on construction, so a routine can be started as soon as Instance returns.
DebugCoroutineProcessor::DebugCoroutineProcessor() { _scheduler.SetTimeProvider(this); }

DebugCoroutineProcessor& DebugCoroutineProcessor::Instance() {
    auto stored = _instance.lock();
    // A destroyed object may still be referenced, so a successful lock is not enough.
    if (!stored || stored->gameObject().IsDestroyed()) {
        auto go = platform::GameObject::Create(Name);
        platform::GameObject::DontDestroyOnLoad(go.get());
        auto* host = go->AddComponent<DebugCoroutineProcessor>();
        _instance = go->ComponentRef(host);
        return *host;
    }
    return *stored;
}

std::shared_ptr<EnumeratorCoroutineProcessor> DebugCoroutineProcessor::StartCoroutine(Routine routine) {
    return _scheduler.StartCoroutine(CoroutineTarget(static_cast<platform::Component*>(this)), std::move(routine));
}

float DebugCoroutineProcessor::deltaTime() const { return platform::Time::deltaTime(); }
float DebugCoroutineProcessor::unscaledDeltaTime() const { return platform::Time::unscaledDeltaTime(); }
float DebugCoroutineProcessor::fixedDeltaTime() const { return platform::Time::fixedDeltaTime(); }

void DebugCoroutineProcessor::Update() { _onUpdate.Invoke(); }
void DebugCoroutineProcessor::FixedUpdate() { _onFixedUpdate.Invoke(); }

} // namespace Core::Client
