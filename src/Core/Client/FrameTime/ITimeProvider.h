#pragma once
#include "Core/Client/Events/GameEvent.h"

namespace Core::Client {

// Per-frame delta times and the update events that drive all per-frame work.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual float deltaTime() const = 0;          // scaled, seconds
    virtual float unscaledDeltaTime() const = 0;  // real, seconds
    virtual float fixedDeltaTime() const = 0;     // fixed physics step, seconds
    virtual GameEvent<>& OnUpdate() = 0;
    virtual GameEvent<>& OnFixedUpdate() = 0;
};

} // namespace Core::Client
