/*
 * Gives timers, conditions, asynchronous operations and routines one polling protocol, in which
 * Update moves time or the body forward and IsCompleted tests for the end. A wait latches its end
 * and raises its event from inside IsCompleted, so that query has side effects. The routine
 * processor keeps its current wait in a variant and reaches it through the common interface,
 * calling Update before IsCompleted in each step.
 */
#pragma once
// The processors behind handles: one per routine, one per wait it yields.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "Assets/AsyncOperation.h"
#include "Base/YieldInstruction.h"
#include "Core/Client/Coroutines/ICoroutineProcessor.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/FrameTime/ITimeProvider.h"

namespace Core::Client {

// Waits hold no result and cannot be stopped, paused or resumed by themselves:
// they belong to the routine that yielded them.
class WaitProcessorBase : public ICoroutineProcessor {
public:
    // Stays empty, as nothing here assigns it; the routine processor copies it as its own result
    // while waiting.
    const std::any& Result() const override { return _result; }
    GameEvent<ICoroutineProcessor*>& OnComplete() override { return _onComplete; }
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void SetDebugId(std::string debugId) override { _debugId = std::move(debugId); }
    std::string ToString() const override;

protected:
    // Latches completion and raises OnComplete on the first finding only.
    bool MarkComplete() {
        if (!_isComplete) {
            // Set before the event, so a handler that asks IsCompleted gets true at once and does
            // not enter here again.
            _isComplete = true;
            _onComplete.Invoke(this);
        }
        // Constant, so that IsCompleted can end its condition chain with this call.
        return true;
    }
    bool _isComplete = false;

private:
    std::any _result;
    std::string _debugId;
    GameEvent<ICoroutineProcessor*> _onComplete;
};

class WaitForSecondsCoroutineProcessor : public WaitProcessorBase {
public:
    WaitForSecondsCoroutineProcessor(double seconds, ITimeProvider* timeProvider, bool unscaled)
        : _currentTimer(seconds), _timeProvider(timeProvider), _unscaled(unscaled) {}
    void Update() override {
        // The rest is not carried over: 1.0 second at 0.4 per frame goes 0.6, 0.2, -0.2 and ends
        // on the third update, 0.2 late.
        _currentTimer -= static_cast<double>(_unscaled ? _timeProvider->unscaledDeltaTime() : _timeProvider->deltaTime());
    }
    // Zero or negative seconds are over at the first query, yet the body still resumes no earlier
    // than the frame after the yield, because StartInner does not ask.
    bool IsCompleted() override { return _isComplete || (_currentTimer <= 0 && MarkComplete()); }
    double CurrentTimer() const { return _currentTimer; }

protected:
    double _currentTimer;
    // Not owned and read on each Update, so it must outlive the wait.
    ITimeProvider* _timeProvider;
    bool _unscaled;
};

class WaitForSecondsOrUntilCoroutineProcessor : public WaitForSecondsCoroutineProcessor {
public:
    WaitForSecondsOrUntilCoroutineProcessor(double seconds, std::function<bool()> until, ITimeProvider* timeProvider,
                                            bool unscaled)
        : WaitForSecondsCoroutineProcessor(seconds, timeProvider, unscaled), _until(std::move(until)) {}
    bool IsCompleted() override {
        // Time is tested first, so the predicate is not called once the timer has run out, nor
        // again after it has returned true. An empty predicate leaves a plain timed wait.
        return _isComplete || ((_currentTimer <= 0 || (_until && _until())) && MarkComplete());
    }

private:
    std::function<bool()> _until;
};

class CustomYieldCoroutineProcessor : public WaitProcessorBase {
public:
    explicit CustomYieldCoroutineProcessor(std::shared_ptr<const platform::CustomYieldInstruction> wait)
        : _wait(std::move(wait)) {
        // Latches a condition that is already met when yielded: if keepWaiting turns true again
        // before the next frame, the wait is over all the same.
        IsCompleted();
    }
    void Update() override {}
    // A null instruction counts as finished, so yielding one costs a single frame.
    bool IsCompleted() override { return _isComplete || ((!_wait || !_wait->keepWaiting()) && MarkComplete()); }

private:
    std::shared_ptr<const platform::CustomYieldInstruction> _wait;
};

class AsyncOperationProcessor : public WaitProcessorBase {
public:
    explicit AsyncOperationProcessor(std::shared_ptr<const platform::AsyncOperation> operation)
        : _operation(std::move(operation)) {
        // An operation already done is latched here; the body still goes on in the next frame.
        IsCompleted();
    }
    void Update() override {}
    // A null operation counts as done. After the first true answer the operation is not queried
    // again.
    bool IsCompleted() override { return _isComplete || ((!_operation || _operation->IsDone()) && MarkComplete()); }

private:
    std::shared_ptr<const platform::AsyncOperation> _operation;
};

// Steps one routine and the wait or nested routine it is waiting on.
class EnumeratorCoroutineProcessor final : public ICoroutineProcessor {
public:
    // Runs nothing: the body starts suspended and takes its first step in the first Update.
    EnumeratorCoroutineProcessor(ITimeProvider* timeProvider, Routine enumerator)
        : _timeProvider(timeProvider), _enumerator(std::move(enumerator)) {}

    bool IsCompleted() override { return _state == CoroutineState::Completed; }
    const std::any& Result() const override { return _result; }
    GameEvent<ICoroutineProcessor*>& OnComplete() override { return _onComplete; }
    GameEvent<CoroutineState>& OnStateChange() { return _onStateChange; }
    void Update() override;
    // Changes the state only. The body is not resumed, and its locals live until the last Routine
    // handle to the frame is gone.
    void Stop() override { SetState(CoroutineState::Completed); }
    void SetDebugId(std::string debugId) override { _debugId = std::move(debugId); }
    // Raise CoroutineWrongStateException on a completed routine.
    void Pause() override;
    void Resume() override;
    std::string ToString() const override;

    CoroutineState State() const { return _state; }
    // Completed is final: later changes are ignored.
    void SetState(CoroutineState state);
    const Routine& Enumerator() const { return _enumerator; }

private:
    using Inner = std::variant<std::monostate, WaitForSecondsCoroutineProcessor, WaitForSecondsOrUntilCoroutineProcessor,
                               CustomYieldCoroutineProcessor, AsyncOperationProcessor,
                               std::shared_ptr<EnumeratorCoroutineProcessor>>;

    bool UpdateInner();
    void Advance();
    void StartInner(ICoroutineProcessor* inner);
    void DropInner();

    // Not owned; handed on to timed waits and nested routines.
    ITimeProvider* _timeProvider;
    Routine _enumerator;
    CoroutineState _state = CoroutineState::NotStarted;
    bool _completeRaised = false;
    // The wait lives here, so yielding one allocates nothing beyond a nested routine.
    Inner _innerStorage;
    // Points into _innerStorage, or at the nested processor that the storage owns, so the two
    // change together and this object must not be moved while it waits.
    ICoroutineProcessor* _innerCoroutineProcessor = nullptr;
    // Not owned and null unless the inner routine came from an extractor, which has to stay alive
    // until that routine ends.
    ResultExtractor<>* _resultExtractor = nullptr;
    std::any _result;
    std::string _debugId;
    GameEvent<CoroutineState> _onStateChange;
    GameEvent<ICoroutineProcessor*> _onComplete;
};

} // namespace Core::Client
