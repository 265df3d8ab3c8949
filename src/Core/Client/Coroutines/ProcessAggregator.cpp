/*
 * Keeps a list of the routines started for one owner, so that they can be stopped together.
 * Registering starts a routine in the manager and subscribes to its completion, which takes the
 * handle off the list again. Delayed callbacks are small routines that go the same way.
 */
#include "Core/Client/Coroutines/ProcessAggregator.h"

#include <algorithm>

namespace Core::Client {

namespace {
// The callback is taken by value and so lives in the routine's frame, beyond the caller's scope.
// With frames = 2 the first and second steps yield and the third calls it; zero or less calls it
// in the first.
Routine FireAfterFrames(std::function<void()> callback, int frames) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    callback();
}

Routine FireAfterSeconds(std::function<void()> callback, float delay) {
    co_yield CoroutineSystemWaitForSeconds(delay);
    callback();
}
} // namespace

CoroutineProcessorPtr ProcessAggregator::RegisterCoroutine(Routine enumerator, int order) {
    // The target is this aggregator by identity only, which always counts as alive, so the manager
    // does not end these routines by itself; Uninit has to.
    CoroutineProcessorPtr processor = _coroutineManager->StartCoroutine(this, std::move(enumerator), order);
    processor->OnComplete().Subscribe(this, &ProcessAggregator::OnProcessorComplete);
    _processors.push_back(processor);
    return processor;
}

void ProcessAggregator::OnProcessorComplete(ICoroutineProcessor* processor) { Unregister(processor); }

bool ProcessAggregator::UnregisterCoroutineProcessor(const CoroutineProcessorPtr& processor) {
    // Unregister dereferences its argument, so null must end here.
    if (!processor) return false;
    return Unregister(processor.get());
}

bool ProcessAggregator::Unregister(ICoroutineProcessor* processor) {
    auto it = std::find_if(_processors.begin(), _processors.end(),
                           [processor](const CoroutineProcessorPtr& p) { return p.get() == processor; });
    // Taken before the erase, which invalidates the iterator.
    bool held = it != _processors.end();
    // Hold it while stopping: the completion handler runs again and finds nothing.
    CoroutineProcessorPtr keep;
    if (held) {
        keep = std::move(*it);
        _processors.erase(it);
    }
    // Also stops a running processor that was not in the list, though the answer is then false.
    if (!processor->IsCompleted()) processor->Stop();
    return held;
}

CoroutineProcessorPtr ProcessAggregator::FireOnNextFrame(std::function<void()> callback, int frames, int order) {
    return RegisterCoroutine(FireAfterFrames(std::move(callback), frames), order);
}

CoroutineProcessorPtr ProcessAggregator::FireAfterDelay(std::function<void()> callback, float delay, int order) {
    return RegisterCoroutine(FireAfterSeconds(std::move(callback), delay), order);
}

void ProcessAggregator::Uninit() {
    // Handlers come off first, so stopping does not change the list being walked.
    std::vector<CoroutineProcessorPtr> processors = std::move(_processors);
    // A second call, such as the destructor's after an explicit Uninit, finds an empty list and
    // does nothing.
    _processors.clear();
    for (const CoroutineProcessorPtr& processor : processors) {
        processor->OnComplete().Unsubscribe(this, &ProcessAggregator::OnProcessorComplete);
        if (!processor->IsCompleted()) processor->Stop();
    }
}

std::string ProcessAggregator::GetDebugInfo() const {
    std::string info;
    for (const CoroutineProcessorPtr& processor : _processors) info += processor->ToString() + "\n";
    return info;
}

} // namespace Core::Client
