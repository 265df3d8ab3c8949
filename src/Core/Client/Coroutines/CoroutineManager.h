#pragma once
// Steps every live routine once per frame (the time provider's update event), in
// ascending order value and, for equal values, in start order. A routine started
// during a frame takes its first step in that frame.
//   auto handle = manager.StartCoroutine(owner, Blink(lamp), CoroutineOrder::MoveUi);
//   handle->Pause(); handle->Resume(); handle->Stop();
// An error escaping a routine completes it and goes to its own handler, else to
// OnError, else out of the frame update.
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>

#include "Core/Client/Coroutines/CoroutineProcessors.h"
#include "Core/Client/Coroutines/CoroutineTarget.h"
#include "Core/Client/Coroutines/ICoroutineProcessor.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Extras/SmallBlockPool.h"
#include "Core/Client/FrameTime/ITimeProvider.h"
#include "Core/Client/Managers/BaseManager.h"

namespace Core::Client {

// (owner identity, error)
using CoroutineErrorHandler = std::function<void(const void*, std::exception_ptr)>;

class CoroutineManager : public BaseManager {
public:
    CoroutineManager() = default;
    ~CoroutineManager() override;
    CoroutineManager(const CoroutineManager&) = delete;
    CoroutineManager& operator=(const CoroutineManager&) = delete;

    // Raises a null-reference error "_timeProvider" (no provider), "target" (no
    // owner) or "parameter 'enumerator'" (no routine), and
    // DuplicateEnumeratorException for a routine still in the list.
    std::shared_ptr<EnumeratorCoroutineProcessor> StartCoroutine(CoroutineTarget target, Routine enumerator,
                                                                 int order = CoroutineOrder::Default,
                                                                 CoroutineErrorHandler handlerError = {});
    // Completes every routine of that owner (same identity); they leave the list at the next pass.
    void StopAllCoroutinesForTarget(const CoroutineTarget& target);
    void StopAllCoroutines();

    ITimeProvider* TimeProvider() const { return _timeProvider; }
    void SetTimeProvider(ITimeProvider* timeProvider);
    GameEvent<const void*, std::exception_ptr>& OnError() { return _onError; }

    // Listed routines, completed ones not yet removed included.
    std::size_t Count() const { return _coroutines.size(); }

protected:
    void Init() override {}
    void Uninit() override;

private:
    struct Entry {
        CoroutineTarget Target;
        CoroutineErrorHandler HandlerError;
        std::shared_ptr<EnumeratorCoroutineProcessor> CoroutineProcessor;
        int Order;
        std::int64_t UpdateIndex = -1;
    };

    void OnFrameUpdate();
    void RunPass();
    void Step(Entry& entry);

    ITimeProvider* _timeProvider = nullptr;
    // Pooled nodes: starting a routine allocates nothing once routines have run.
    std::list<Entry, SmallBlockAllocator<Entry>> _coroutines;
    std::int64_t _updateIndex = 0;
    bool _coroutineAdditionDetected = false;
    GameEvent<const void*, std::exception_ptr> _onError;
};

} // namespace Core::Client
