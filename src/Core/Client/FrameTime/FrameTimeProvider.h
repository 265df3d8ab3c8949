#pragma once
// The one place per-frame work is driven from: a component on the kept-alive scene
// object "-FrameTimeProvider" that raises OnUpdate every frame. An error escaping a
// subscriber ends that frame's invocation and goes to OnError (or the log), never
// further.
#include <exception>
#include <memory>

#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/FrameTime/ITimeProvider.h"
#include "Scene/GameObject.h"

namespace Core::Client {

class FrameTimeProvider : public platform::Component, public ITimeProvider {
public:
    static constexpr const char* Name = "-FrameTimeProvider";

    // The live provider: the stored one, else one found among the loaded objects,
    // else a new kept-alive object "-FrameTimeProvider" with the component.
    static FrameTimeProvider& Instance();

    float deltaTime() const override;
    float unscaledDeltaTime() const override;
    float fixedDeltaTime() const override;
    GameEvent<>& OnUpdate() override { return _onUpdate; }
    GameEvent<>& OnFixedUpdate() override { return _onFixedUpdate; }
    // Sender (this provider) and the error a subscriber raised.
    GameEvent<FrameTimeProvider*, const std::exception&>& OnError() { return _onError; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Report(const std::exception& error);

    static inline std::weak_ptr<FrameTimeProvider> _instance;
    GameEvent<> _onUpdate;
    GameEvent<> _onFixedUpdate;
    GameEvent<FrameTimeProvider*, const std::exception&> _onError;
};

} // namespace Core::Client
