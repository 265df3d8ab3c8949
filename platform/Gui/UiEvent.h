#pragma once
// The events of controls (a button's click, a slider's value, ...). Listeners are
// called in the order they were added; ones added or removed during Invoke count from
// the next Invoke (the list is copy-on-write, so Invoke allocates nothing).
//   auto l = button->onClick().Subscribe([] { ... });   button->onClick().Unsubscribe(l);
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    // What Subscribe hands back: callable, and what Unsubscribe takes.
    struct Listener {
        std::uint64_t id = 0;
        std::shared_ptr<const Handler> fn;
        void operator()(Args... args) const {
            if (fn && *fn) (*fn)(args...);
        }
        explicit operator bool() const { return fn != nullptr; }
    };

    Listener Subscribe(Handler handler) {
        Listener l{++_nextId, std::make_shared<const Handler>(std::move(handler))};
        auto next = _list ? std::make_shared<std::vector<Listener>>(*_list) : std::make_shared<std::vector<Listener>>();
        next->push_back(l);
        _list = std::move(next);
        return l;
    }
    void Unsubscribe(const Listener& listener) {
        if (!_list) return;
        auto next = std::make_shared<std::vector<Listener>>(*_list);
        std::erase_if(*next, [&](const Listener& l) { return l.id == listener.id; });
        _list = next->empty() ? nullptr : std::move(next);
    }
    void RemoveAllListeners() { _list.reset(); }
    // Expires with this event, so a holder of a listener can tell that the control is
    // gone before it unsubscribes (a copy of the event has a lifetime of its own).
    std::weak_ptr<const void> Lifetime() const {
        if (!_lifetime.token) _lifetime.token = std::make_shared<char>();
        return _lifetime.token;
    }
    size_t listenerCount() const { return _list ? _list->size() : 0; }

    void Invoke(Args... args) const {
        if (!_list) return;
        auto snapshot = _list;
        for (const Listener& l : *snapshot) l(args...);
    }

private:
    struct LifetimeToken {
        std::shared_ptr<char> token;
        LifetimeToken() = default;
        LifetimeToken(const LifetimeToken&) {}
        LifetimeToken& operator=(const LifetimeToken&) { return *this; }
    };

    std::shared_ptr<std::vector<Listener>> _list;
    mutable LifetimeToken _lifetime;
    std::uint64_t _nextId = 0;
};

} // namespace platform::ui
