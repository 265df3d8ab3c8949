#pragma once
// A routine: a C++20 coroutine that the scheduler steps once per frame.
//   Routine Blink(Lamp& lamp) {
//       co_yield CoroutineSystemWaitForSeconds(1.5f);   // scaled seconds
//       lamp.On();
//       co_yield nullptr;                               // one frame
//       co_yield LoadTexture();                         // another routine, to its end
//       ResultExtractor<int> count(CountCrates());      // its last yielded int
//       co_yield count;
//       co_yield asyncOperation;                        // platform::AsyncOperationPtr
//   }
// Any other yielded value is the routine's current result and waits one frame.
// Routine is a shared handle: copies name the same routine (one schedule at a time).
// Write routines as free or member functions: a capturing lambda's captures die
// with the lambda object, not with the routine.
#include <any>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Assets/AsyncOperation.h"
#include "Base/YieldInstruction.h"

namespace Core::Client {

class ICoroutineProcessor;
class CoroutineManager;
template <class T = void>
class ResultExtractor;

// Waits a number of seconds of the scaled game clock, or of real time when unscaled.
struct CoroutineSystemWaitForSeconds {
    CoroutineSystemWaitForSeconds(double seconds, bool unscaled = false) : Seconds(seconds), Unscaled(unscaled) {}
    double Seconds;
    bool Unscaled;
};

// Waits the seconds, or less when Until turns true first.
struct CoroutineSystemWaitForSecondsOrUntil {
    CoroutineSystemWaitForSecondsOrUntil(double seconds, std::function<bool()> until, bool unscaled = false)
        : Seconds(seconds), Until(std::move(until)), Unscaled(unscaled) {}
    double Seconds;
    std::function<bool()> Until;
    bool Unscaled;
};

namespace detail {
struct RoutinePromise;
}

// What the last advance yielded, sorted once when yielded.
enum class YieldKind : std::uint8_t {
    Value,                 // a plain value (Value; empty for null): one frame
    WaitForSeconds,        // Seconds, Unscaled
    CustomYield,           // Custom
    Routine,               // Nested
    ResultExtractor,       // Extractor
    AsyncOperation,        // Async
    WaitForSecondsOrUntil, // Seconds, Until, Unscaled
    PlatformTimedWait,     // Instruction: the platform's own timed wait, refused
    PlatformInstruction,   // Instruction: any other platform wait, refused
    Processor,             // Processor: a handle, refused
};

class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(const Routine& other);
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_handle, other._handle);
        return *this;
    }
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    friend bool operator==(const Routine& a, const Routine& b) { return a._handle == b._handle; }

    // Runs to the next yield; false once the body has ended. An error raised by the
    // body leaves here (and the routine counts as ended).
    bool MoveNext();
    bool IsDone() const { return !_handle || _handle.done(); }

private:
    friend struct detail::RoutinePromise;
    friend class CoroutineManager;
    friend class EnumeratorCoroutineProcessor;
    explicit Routine(Handle handle);
    promise_type& Promise() const { return _handle.promise(); }

    Handle _handle;
};

// The abstract form: runs Enumerator nested and is offered each of its results.
template <>
class ResultExtractor<void> {
public:
    explicit ResultExtractor(Routine enumerator) : Enumerator(std::move(enumerator)) {}
    virtual ~ResultExtractor() = default;
    virtual void TrySetResult(const std::any& result) = 0;

    Routine Enumerator;
};

// Keeps the nested routine's results that are a T (the last one wins).
template <class T>
class ResultExtractor : public ResultExtractor<void> {
public:
    explicit ResultExtractor(Routine enumerator) : ResultExtractor<void>(std::move(enumerator)) {}
    void TrySetResult(const std::any& result) override {
        if (const T* value = std::any_cast<T>(&result)) Result = *value;
    }

    T Result{};
};

namespace detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

// The frame's state beside the body: what was yielded, how many handles share it,
// whether the scheduler lists it.
struct RoutinePromise {
    YieldKind Kind = YieldKind::Value;
    bool Scheduled = false;
    std::uint32_t References = 0;
    double Seconds = 0;
    bool Unscaled = false;
    std::any Value;
    std::function<bool()> Until;
    Routine Nested;
    ResultExtractor<>* Extractor = nullptr;
    std::shared_ptr<const platform::CustomYieldInstruction> Custom;
    std::shared_ptr<const platform::AsyncOperation> Async;
    std::shared_ptr<const platform::YieldInstruction> Instruction;
    std::shared_ptr<ICoroutineProcessor> Processor;
    std::exception_ptr Error;

    // Frames come from a pool of freed frames of the same size class.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { Error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept {
        Kind = YieldKind::Value;
        Value.reset();
        return {};
    }
    template <class V>
    std::suspend_always yield_value(V&& value) {
        using D = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<D, CoroutineSystemWaitForSeconds>) {
            Kind = YieldKind::WaitForSeconds;
            Seconds = value.Seconds;
            Unscaled = value.Unscaled;
        } else if constexpr (std::is_same_v<D, CoroutineSystemWaitForSecondsOrUntil>) {
            Kind = YieldKind::WaitForSecondsOrUntil;
            Seconds = value.Seconds;
            Until = std::forward<V>(value).Until;
            Unscaled = value.Unscaled;
        } else if constexpr (std::is_same_v<D, Routine>) {
            Kind = YieldKind::Routine;
            Nested = std::forward<V>(value);
        } else if constexpr (IsSharedPtr<D>::value) {
            using E = std::remove_cv_t<typename IsSharedPtr<D>::Element>;
            if constexpr (std::is_base_of_v<platform::CustomYieldInstruction, E>) {
                Kind = YieldKind::CustomYield;
                Custom = value;
            } else if constexpr (std::is_base_of_v<platform::AsyncOperation, E>) {
                Kind = YieldKind::AsyncOperation;
                Async = value;
            } else if constexpr (std::is_base_of_v<platform::YieldInstruction, E>) {
                SetInstruction(value);
            } else if constexpr (std::is_base_of_v<ICoroutineProcessor, E>) {
                Kind = YieldKind::Processor;
                Processor = value;
            } else {
                Kind = YieldKind::Value;
                Value = std::forward<V>(value);
            }
        } else if constexpr (std::is_base_of_v<platform::YieldInstruction, D>) {
            SetInstruction(std::make_shared<D>(std::forward<V>(value)));
        } else if constexpr (std::is_base_of_v<ResultExtractor<>, D>) {
            static_assert(std::is_lvalue_reference_v<V> && !std::is_const_v<std::remove_reference_t<V>>,
                          "yield a named ResultExtractor to read its Result");
            Kind = YieldKind::ResultExtractor;
            Extractor = &value;
        } else {
            Kind = YieldKind::Value;
            Value = std::forward<V>(value);
        }
        return {};
    }

private:
    void SetInstruction(std::shared_ptr<const platform::YieldInstruction> instruction) {
        const platform::YieldInstruction* given = instruction.get();
        const bool timed = given && typeid(*given) == typeid(platform::WaitForSeconds);
        Kind = timed ? YieldKind::PlatformTimedWait : YieldKind::PlatformInstruction;
        Instruction = std::move(instruction);
    }
};

} // namespace detail

inline Routine::Routine(Handle handle) : _handle(handle) { ++_handle.promise().References; }
inline Routine::Routine(const Routine& other) : _handle(other._handle) {
    if (_handle) ++_handle.promise().References;
}
inline Routine::~Routine() {
    if (_handle && --_handle.promise().References == 0) _handle.destroy();
}
inline bool Routine::MoveNext() {
    if (!_handle || _handle.done()) return false;
    _handle.resume();
    promise_type& p = _handle.promise();
    if (p.Error) std::rethrow_exception(std::exchange(p.Error, nullptr));
    return !_handle.done();
}

} // namespace Core::Client
