#pragma once
// The handle of a running routine or wait.
#include <any>
#include <memory>
#include <string>

#include "Core/Client/Events/GameEvent.h"

namespace Core::Client {

enum class CoroutineState { NotStarted = 0, InProgress = 1, Paused = 2, Completed = 3 };

const char* CoroutineStateName(CoroutineState state);

// Order values of the frame: game logic, then the camera, then what follows the camera.
struct CoroutineOrder {
    static constexpr int Default = 0;
    static constexpr int MoveCamera = 500;
    static constexpr int MoveUi = 1000;
};

class ICoroutineProcessor {
public:
    virtual ~ICoroutineProcessor() = default;
    // Queries of waits read their source (predicate, operation), hence not const.
    virtual bool IsCompleted() = 0;
    virtual const std::any& Result() const = 0;
    // Raised once, with the handle, when it completes.
    virtual GameEvent<ICoroutineProcessor*>& OnComplete() = 0;
    virtual void Update() = 0;
    virtual void Stop() = 0;
    virtual void SetDebugId(std::string debugId) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Qualified type name, two spaces, the debug id.
    virtual std::string ToString() const = 0;
};

using CoroutineProcessorPtr = std::shared_ptr<ICoroutineProcessor>;

} // namespace Core::Client
