#pragma once
// The host of routines that must outlive the client's managers (the restart runs on
// it): a component on the kept-alive object "-DebugCoroutineProcessor" that steps
// its own scheduler from its own frame update.
#include <memory>

#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/FrameTime/ITimeProvider.h"
#include "Scene/GameObject.h"

namespace Core::Client {

class DebugCoroutineProcessor : public platform::Component, public ITimeProvider {
public:
    static constexpr const char* Name = "-DebugCoroutineProcessor";

    // The stored host, or a new one when there is none or its object was destroyed.
    static DebugCoroutineProcessor& Instance();

    std::shared_ptr<EnumeratorCoroutineProcessor> StartCoroutine(Routine routine);
    CoroutineManager& Scheduler() { return _scheduler; }

    float deltaTime() const override;
    float unscaledDeltaTime() const override;
    float fixedDeltaTime() const override;
    GameEvent<>& OnUpdate() override { return _onUpdate; }
    GameEvent<>& OnFixedUpdate() override { return _onFixedUpdate; }

    DebugCoroutineProcessor();

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    static inline std::weak_ptr<DebugCoroutineProcessor> _instance;
    GameEvent<> _onUpdate;
    GameEvent<> _onFixedUpdate;
    CoroutineManager _scheduler;
};

} // namespace Core::Client
