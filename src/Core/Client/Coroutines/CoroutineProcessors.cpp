/*
 * Drives a routine by polling: each Update first advances the wait or nested routine that holds it
 * up, and resumes the body only once that has finished. What the body yields is read from its
 * promise and becomes either the current result or a new inner processor, which gets its first
 * update at once. Pause, Resume and Stop share one state setter that raises the events, while
 * errors and refused yields leave through Update to its caller.
 */
#include "Core/Client/Coroutines/CoroutineProcessors.h"

#include "Base/TypeName.h"
#include "Core/Client/Coroutines/CoroutineExceptions.h"
#include "Core/Client/Extras/SmallBlockPool.h"

namespace Core::Client {

const char* CoroutineStateName(CoroutineState state) {
    switch (state) {
    case CoroutineState::NotStarted: return "NotStarted";
    case CoroutineState::InProgress: return "InProgress";
    case CoroutineState::Paused: return "Paused";
    case CoroutineState::Completed: return "Completed";
    }
    return "Unknown";
}

// The base message is built before Instruction takes over the pointer, so the type name is read
// while the parameter still holds it.
YieldInstructionNotSupportedException::YieldInstructionNotSupportedException(
    std::shared_ptr<const platform::YieldInstruction> instruction, const std::string& replacement)
    : platform::Exception("Coroutine manager doesn't support: " +
                          (instruction ? platform::QualifiedTypeNameOf(*instruction) : std::string()) +
                          ". Use CoroutineManager analogue " + replacement),
      Instruction(std::move(instruction)) {}

std::string WaitProcessorBase::ToString() const { return platform::QualifiedTypeNameOf(*this) + "  " + _debugId; }

std::string EnumeratorCoroutineProcessor::ToString() const {
    return platform::QualifiedTypeNameOf(*this) + "  " + _debugId;
}

void EnumeratorCoroutineProcessor::SetState(CoroutineState state) {
    if (_state == state || _state == CoroutineState::Completed) return;
    _state = state;
    _onStateChange.Invoke(state);
    // Handlers may have stopped it meanwhile; the completion is announced once.
    if (_state == CoroutineState::Completed && !_completeRaised) {
        // If a state handler calls Stop during Pause, the nested call raises OnComplete and sets
        // this flag. Back in the outer call _state is Completed as well, and only the flag
        // prevents a second announcement.
        _completeRaised = true;
        _onComplete.Invoke(this);
    }
}

void EnumeratorCoroutineProcessor::Pause() {
    // SetState would drop the change silently, so a late call is reported here.
    if (_state == CoroutineState::Completed)
        throw CoroutineWrongStateException(CoroutineState::Completed, CoroutineState::Paused);
    SetState(CoroutineState::Paused);
}

void EnumeratorCoroutineProcessor::Resume() {
    if (_state == CoroutineState::Completed)
        throw CoroutineWrongStateException(CoroutineState::Completed, CoroutineState::InProgress);
    SetState(CoroutineState::InProgress);
}

void EnumeratorCoroutineProcessor::Update() {
    // A paused routine returns before its wait is touched: a timer with 0.5 seconds left still has
    // 0.5 after the pause.
    if (_state == CoroutineState::Paused || _state == CoroutineState::Completed) return;
    // Written directly, so the first step raises no OnStateChange.
    if (_state == CoroutineState::NotStarted) _state = CoroutineState::InProgress;
    if (_innerCoroutineProcessor && !UpdateInner()) return;
    Advance();
}

// Returns true once the inner processor has finished and been dropped, which lets Update resume
// the body in the same frame.
bool EnumeratorCoroutineProcessor::UpdateInner() {
    _innerCoroutineProcessor->Update();
    // Copied before DropInner destroys the source. A wait's result is empty, so waiting clears the
    // routine's previous one.
    _result = _innerCoroutineProcessor->Result();
    if (_resultExtractor) _resultExtractor->TrySetResult(_result);
    if (!_innerCoroutineProcessor->IsCompleted()) return false;
    DropInner();
    return true;
}

void EnumeratorCoroutineProcessor::DropInner() {
    _innerCoroutineProcessor = nullptr;
    // The extractor belongs to the yielding side and may die when the body resumes, so the pointer
    // has to be gone before Advance.
    _resultExtractor = nullptr;
    _innerStorage.emplace<std::monostate>();
}

void EnumeratorCoroutineProcessor::StartInner(ICoroutineProcessor* inner) {
    _innerCoroutineProcessor = inner;
    // The first tick belongs to the yielding frame; the routine goes on at the
    // earliest in the next one.
    _innerCoroutineProcessor->Update();
    _result = _innerCoroutineProcessor->Result();
    if (_resultExtractor) _resultExtractor->TrySetResult(_result);
}

void EnumeratorCoroutineProcessor::Advance() {
    // An error in the body leaves through this call. From a nested routine it passes on through
    // the outer Update and is not raised inside the body that yielded it.
    if (!_enumerator.MoveNext()) {
        SetState(CoroutineState::Completed);
        return;
    }
    detail::RoutinePromise& yielded = _enumerator.Promise();
    switch (yielded.Kind) {
    case YieldKind::Value:
        _result = std::move(yielded.Value);
        return;
    case YieldKind::WaitForSeconds:
        StartInner(&_innerStorage.emplace<WaitForSecondsCoroutineProcessor>(yielded.Seconds, _timeProvider,
                                                                             yielded.Unscaled));
        return;
    case YieldKind::CustomYield:
        StartInner(&_innerStorage.emplace<CustomYieldCoroutineProcessor>(std::move(yielded.Custom)));
        return;
    case YieldKind::Routine: {
        auto& nested = _innerStorage.emplace<std::shared_ptr<EnumeratorCoroutineProcessor>>(
            MakePooledShared<EnumeratorCoroutineProcessor>(_timeProvider, std::move(yielded.Nested)));
        StartInner(nested.get());
        return;
    }
    case YieldKind::ResultExtractor: {
        ResultExtractor<>* extractor = yielded.Extractor;
        auto& nested = _innerStorage.emplace<std::shared_ptr<EnumeratorCoroutineProcessor>>(
            MakePooledShared<EnumeratorCoroutineProcessor>(_timeProvider, extractor->Enumerator));
        // Set before StartInner, whose update may already produce a value the next step would
        // replace.
        _resultExtractor = extractor;
        StartInner(nested.get());
        return;
    }
    case YieldKind::AsyncOperation:
        StartInner(&_innerStorage.emplace<AsyncOperationProcessor>(std::move(yielded.Async)));
        return;
    case YieldKind::WaitForSecondsOrUntil:
        StartInner(&_innerStorage.emplace<WaitForSecondsOrUntilCoroutineProcessor>(
            yielded.Seconds, std::move(yielded.Until), _timeProvider, yielded.Unscaled));
        return;
    case YieldKind::PlatformTimedWait:
        // Raised after the body has suspended, so the body cannot catch the refusal itself.
        throw YieldInstructionNotSupportedException(std::move(yielded.Instruction),
                                                    platform::QualifiedTypeName<CoroutineSystemWaitForSeconds>());
    case YieldKind::PlatformInstruction:
        throw YieldInstructionNotSupportedException(std::move(yielded.Instruction), std::string());
    case YieldKind::Processor:
        // A routine that yielded its own handle would otherwise own itself: processor, frame,
        // promise, processor.
        yielded.Processor.reset();
        throw UsingCoroutineProcessorInYieldingException();
    }
}

} // namespace Core::Client
