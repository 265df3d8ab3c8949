/*
 * Turns a function that makes step functions into a range: begin() makes a fresh step and pulls
 * the first value at once, each increment pulls the next, and an empty optional ends the walk.
 */
#pragma once
// A sequence computed as it is walked: nothing runs until the first element is
// asked for, and every walk starts afresh from its own state.
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace Helpers {

template <class T>
class LazySequence {
public:
    using Step = std::function<std::optional<T>()>;
    explicit LazySequence(std::function<Step()> start) : _start(std::move(start)) {}

    // Copies share one step, so advancing one takes values away from the others: a walk is single
    // pass.
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        explicit iterator(std::shared_ptr<Step> step) : _step(std::move(step)) { Advance(); }
        const T& operator*() const { return *_current; }
        const T* operator->() const { return &*_current; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        // Equal only when both are finished, which is all a loop against end() needs.
        bool operator==(const iterator& other) const { return !_current && !other._current; }

    private:
        void Advance() {
            _current = (*_step)();
            // Frees the walk's state at its end; a finished iterator must not be advanced, as its
            // step is null.
            if (!_current) _step.reset();
        }
        std::shared_ptr<Step> _step;
        std::optional<T> _current;
    };

    iterator begin() const { return iterator(std::make_shared<Step>(_start())); }
    iterator end() const { return iterator(); }

    std::vector<T> ToVector() const {
        std::vector<T> out;
        for (const T& v : *this) out.push_back(v);
        return out;
    }

private:
    std::function<Step()> _start;
};

} // namespace Helpers
