#pragma once
// Multicast events held by their publisher. A handler is a Delegate: a callable
// with an identity (target object + function), so it can be removed again.
//   ev.Subscribe(this, &Foo::OnChanged);   ev.Unsubscribe(this, &Foo::OnChanged);
//   auto d = ev.Subscribe([](int v) {...}); ev.Unsubscribe(d);
// Invoke calls the list as it was when Invoke started; changes made by handlers
// count from the next Invoke. A throwing handler stops the rest and the error goes
// to the caller.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Core/Client/Extras/SmallBlockPool.h"

namespace Core::Client {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // A free callable; its identity is fresh, so keep the delegate to remove it.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& f) : _fn(std::forward<F>(f)), _target(nullptr) {
        std::uint64_t id = NextId();
        std::memcpy(_function.data(), &id, sizeof(id));
    }

    // A member function of an object: equal to any other delegate of the same pair.
    template <class T>
    static Delegate Member(T* object, void (T::*method)(Args...)) {
        Delegate d;
        // The callable holds two pointers, small enough to live inside the std::function.
        const auto* interned = Interned(method);
        d._fn = [object, interned](Args... args) { (object->*(*interned))(std::forward<Args>(args)...); };
        d._target = object;
        static_assert(sizeof(method) <= sizeof(d._function), "member pointer too large");
        std::memcpy(d._function.data(), &method, sizeof(method));
        d._function[sizeof(d._function) - 1] = 1; // tells member identities from free ones
        return d;
    }

    // A callable bound to an explicit identity (owner and key), e.g. for wrappers.
    template <class F>
    static Delegate WithIdentity(const void* target, std::uint64_t key, F&& f) {
        Delegate d;
        d._fn = std::forward<F>(f);
        d._target = target;
        std::memcpy(d._function.data(), &key, sizeof(key));
        d._function[sizeof(d._function) - 1] = 2;
        return d;
    }

    void operator()(Args... args) const { _fn(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }

    // The identity alone, for records that keep handlers of several signatures.
    struct Identity {
        const void* Target = nullptr;
        std::array<unsigned char, 24> Function{};
        bool Empty = true;
        // An empty identity matches nothing, not even another empty one.
        friend bool operator==(const Identity& a, const Identity& b) {
            return !a.Empty && !b.Empty && a.Target == b.Target && a.Function == b.Function;
        }
    };
    Identity GetIdentity() const { return Identity{_target, _function, !_fn}; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._target == b._target && a._function == b._function;
    }
    const void* Target() const { return _target; }

private:
    // One stored copy per member function, at a stable address for the program's life.
    template <class M>
    static const M* Interned(M method) {
        static std::mutex mutex;
        static auto* methods = new std::deque<M>();
        std::lock_guard<std::mutex> lock(mutex);
        for (const M& m : *methods)
            if (m == method) return &m;
        return &methods->emplace_back(method);
    }
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }
    std::function<void(Args...)> _fn;
    const void* _target = nullptr;
    std::array<unsigned char, 24> _function{};
};

class GameEventBase {
public:
    virtual ~GameEventBase() = default;
    virtual void Clear() = 0;
    virtual bool HasSubscribers() const = 0;
};

template <class... Args>
class GameEvent : public GameEventBase {
public:
    using Handler = Delegate<Args...>;

    // An empty handler is not added (and the empty delegate comes back).
    Handler Subscribe(const Handler& handler) {
        if (!handler) return handler;
        WritableList().push_back(handler);
        return _list->back();
    }
    template <class T>
    Handler Subscribe(T* object, void (T::*method)(Args...)) { return Subscribe(Handler::Member(object, method)); }

    // Removes the last occurrence of an equal handler; an unknown one changes nothing.
    void Unsubscribe(const Handler& handler) {
        if (!_list) return;
        for (size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i] == handler) {
                List& list = WritableList();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) { Unsubscribe(Handler::Member(object, method)); }

    void Clear() override { _list.reset(); }
    bool HasSubscribers() const override { return _list && !_list->empty(); }
    size_t SubscriberCount() const { return _list ? _list->size() : 0; }

    void Invoke(Args... args) const {
        if (!_list) return;
        auto snapshot = _list; // the list in force when Invoke starts
        for (const Handler& h : *snapshot) h(args...);
    }

private:
    using List = std::vector<Handler, SmallBlockAllocator<Handler>>;
    // The list to change: this one while no Invoke walks it (only Invoke's snapshot shares
    // it), else a copy; either way from the pool and keeping its capacity.
    List& WritableList() {
        if (_list && _list.use_count() == 1) return *_list;
        auto next = MakePooledShared<List>();
        if (_list) {
            next->reserve(_list->size() + 1);
            next->assign(_list->begin(), _list->end());
        }
        _list = std::move(next);
        return *_list;
    }
    std::shared_ptr<List> _list;
};

} // namespace Core::Client
