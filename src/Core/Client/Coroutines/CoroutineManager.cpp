/*
 * Runs coroutines once a frame in ascending order value. StartCoroutine puts an entry into the
 * sorted list, and each update from the time provider makes OnFrameUpdate run passes over it until
 * one starts nothing new. RunPass steps the entries not yet stamped with this frame's index and
 * erases completed ones; Step deals with what a routine throws. A time provider must be set before
 * anything is started.
 */
#include "Core/Client/Coroutines/CoroutineManager.h"

#include "Base/Exceptions.h"
#include "Core/Client/Coroutines/CoroutineExceptions.h"

namespace Core::Client {

CoroutineManager::~CoroutineManager() {
    SetTimeProvider(nullptr);
    // Routines may still be held elsewhere; with the flag cleared, another manager can start them.
    for (Entry& entry : _coroutines) entry.CoroutineProcessor->Enumerator().Promise().Scheduled = false;
}

void CoroutineManager::SetTimeProvider(ITimeProvider* timeProvider) {
    if (_timeProvider) _timeProvider->OnUpdate().Unsubscribe(this, &CoroutineManager::OnFrameUpdate);
    _timeProvider = timeProvider;
    if (_timeProvider) _timeProvider->OnUpdate().Subscribe(this, &CoroutineManager::OnFrameUpdate);
}

void CoroutineManager::Uninit() {
    SetTimeProvider(nullptr);
    _onError.Clear();
    StopAllCoroutines();
}

std::shared_ptr<EnumeratorCoroutineProcessor> CoroutineManager::StartCoroutine(CoroutineTarget target,
                                                                               Routine enumerator, int order,
                                                                               CoroutineErrorHandler handlerError) {
    if (!_timeProvider) throw platform::NullReferenceException("_timeProvider");
    if (target.IsNull()) throw platform::NullReferenceException("target");
    // Makes a running pass stop after the current entry and begin again, so a routine started from
    // within a step still runs in the same frame, whatever its order.
    _coroutineAdditionDetected = true;
    if (!enumerator) throw platform::NullReferenceException("parameter 'enumerator'");
    if (enumerator.Promise().Scheduled) throw DuplicateEnumeratorException(enumerator);

    auto processor = MakePooledShared<EnumeratorCoroutineProcessor>(_timeProvider, enumerator);
    auto it = _coroutines.end();
    // Searches from the back for the last entry whose order is not higher, so equal orders keep
    // their starting sequence: a new 5 in 0, 5, 10 goes between 5 and 10.
    while (it != _coroutines.begin()) {
        auto previous = std::prev(it);
        if (previous->Order <= order) break;
        it = previous;
    }
    _coroutines.insert(it, Entry{std::move(target), std::move(handlerError), processor, order});
    enumerator.Promise().Scheduled = true;
    return processor;
}

void CoroutineManager::StopAllCoroutinesForTarget(const CoroutineTarget& target) {
    if (target.IsNull()) throw platform::NullReferenceException("target");
    for (Entry& entry : _coroutines)
        if (entry.Target.Identity() == target.Identity()) entry.CoroutineProcessor->Stop();
}

// Erases nothing: entries leave the list in RunPass, so a step may call this during a pass.
void CoroutineManager::StopAllCoroutines() {
    for (Entry& entry : _coroutines) entry.CoroutineProcessor->Stop();
}

void CoroutineManager::OnFrameUpdate() {
    ++_updateIndex;
    // Starts between frames need no restart: every entry is still ahead of this pass.
    _coroutineAdditionDetected = false;
    do {
        _coroutineAdditionDetected = false;
        RunPass();
    } while (_coroutineAdditionDetected);
}

void CoroutineManager::RunPass() {
    for (auto it = _coroutines.begin(); it != _coroutines.end();) {
        Entry& entry = *it;
        // Already stepped in this frame, before the pass was restarted.
        if (entry.UpdateIndex == _updateIndex) {
            ++it;
            continue;
        }
        if (entry.Target.IsAlive())
            Step(entry);
        else
            entry.CoroutineProcessor->SetState(CoroutineState::Completed);
        // Taken before the erase, which invalidates both it and entry.
        auto next = std::next(it);
        if (entry.CoroutineProcessor->State() == CoroutineState::Completed) {
            entry.CoroutineProcessor->Enumerator().Promise().Scheduled = false;
            _coroutines.erase(it);
        }
        it = next;
        if (_coroutineAdditionDetected) return;
    }
}

void CoroutineManager::Step(Entry& entry) {
    try {
        entry.CoroutineProcessor->Update();
        entry.UpdateIndex = _updateIndex;
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        // Keep the processor alive through the handlers: they may drop every other reference.
        auto processor = entry.CoroutineProcessor;
        processor->SetState(CoroutineState::Completed);
        // One receiver gets the error: the entry's own handler, else the shared event. With
        // neither, it leaves through RunPass and OnFrameUpdate, which cuts the pass short.
        if (entry.HandlerError)
            entry.HandlerError(entry.Target.Identity(), error);
        else if (_onError.HasSubscribers())
            _onError.Invoke(entry.Target.Identity(), error);
        else
            throw;
    }
}

} // namespace Core::Client
