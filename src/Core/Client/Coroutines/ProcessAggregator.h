#pragma once
// Starts routines on behalf of one object and stops them all at once: the object
// calls Uninit in its own shut-down, so nothing it started outlives it.
//   _processes.RegisterCoroutine(Produce(), CoroutineOrder::Default);
//   _processes.FireAfterDelay([this] { Refresh(); }, 1.0f);
//   _processes.Uninit();
#include <functional>
#include <string>
#include <vector>

#include "Core/Client/Coroutines/CoroutineManager.h"

namespace Core::Client {

class ProcessAggregator {
public:
    explicit ProcessAggregator(CoroutineManager* coroutineManager) : _coroutineManager(coroutineManager) {}
    // Stops what is still running: its routines may refer to the owner.
    ~ProcessAggregator() { Uninit(); }
    ProcessAggregator(const ProcessAggregator&) = delete;
    ProcessAggregator& operator=(const ProcessAggregator&) = delete;

    // Owned by this aggregator, no error handler of its own (errors go to OnError).
    CoroutineProcessorPtr RegisterCoroutine(Routine enumerator, int order = CoroutineOrder::Default);
    // Forgets the handle and stops it if it still runs; false when it was not held.
    bool UnregisterCoroutineProcessor(const CoroutineProcessorPtr& processor);
    // The callback runs `frames` frames after the routine's first step (0: in it).
    CoroutineProcessorPtr FireOnNextFrame(std::function<void()> callback, int frames = 1,
                                          int order = CoroutineOrder::Default);
    // The callback runs once `delay` scaled seconds have passed.
    CoroutineProcessorPtr FireAfterDelay(std::function<void()> callback, float delay,
                                         int order = CoroutineOrder::Default);
    void Uninit();
    // Each held handle's text form and a line feed.
    std::string GetDebugInfo() const;

    size_t Count() const { return _processors.size(); }

private:
    void OnProcessorComplete(ICoroutineProcessor* processor);
    bool Unregister(ICoroutineProcessor* processor);

    CoroutineManager* _coroutineManager;
    std::vector<CoroutineProcessorPtr> _processors;
};

} // namespace Core::Client
