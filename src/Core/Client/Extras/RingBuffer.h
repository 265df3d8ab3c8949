/*
 * Uses a vector as a circle: _head marks the oldest element and _tail the next slot to write. Both
 * are equal when the buffer is empty and when it is full, so _size tells the two apart. Put writes
 * at the tail, Get takes from the head, and iteration runs from oldest to newest for Contains,
 * Remove and CopyTo.
 */
#pragma once
// Fixed-capacity first-in first-out buffer that may overwrite its oldest element.
#include <algorithm>
#include <iterator>
#include <vector>

#include "Base/Exceptions.h"

namespace Core::Client::Extras {

template <class T>
class RingBuffer {
public:
    RingBuffer() : RingBuffer(4) {}
    // A negative capacity gives zero slots, and Put then throws even with overflow allowed.
    explicit RingBuffer(int capacity, bool overflow = false)
        : AllowOverflow(overflow), _buffer(static_cast<size_t>(std::max(capacity, 0))) {}

    const bool AllowOverflow;

    int Capacity() const { return static_cast<int>(_buffer.size()); }
    int Size() const { return _size; }
    int Count() const { return _size; }
    bool IsReadOnly() const { return false; }
    bool IsSynchronized() const { return false; }

    void Put(const T& item) {
        bool full = _size > 0 && _head == _tail;
        // A buffer left with no slot (all removed) can take nothing.
        if (_buffer.empty() || (full && !AllowOverflow)) throw platform::InvalidOperationException("The RingBuffer is full");
        // Drops the oldest element: with capacity 3 and both indexes at 1, _head moves to 2, the
        // item lands in slot 1 and _size stays 3.
        if (full) _head = Next(_head);
        else ++_size;
        _buffer[static_cast<size_t>(_tail)] = item;
        _tail = Next(_tail);
    }
    void Add(const T& item) { Put(item); }

    T Get() {
        if (_size == 0) throw platform::InvalidOperationException("Buffer is empty.");
        T item = _buffer[static_cast<size_t>(_head)];
        _head = Next(_head);
        --_size;
        return item;
    }

    bool Contains(const T& item) const {
        for (const T& v : *this)
            if (v == item) return true;
        return false;
    }

    bool Remove(const T& item) {
        std::vector<T> rest;
        bool found = false;
        for (const T& v : *this) {
            if (!found && v == item) found = true;
            else rest.push_back(v);
        }
        if (!found) return false;
        _buffer = std::move(rest);
        _head = 0;
        // The rebuilt vector has exactly as many slots as elements left, packed from slot 0, so
        // the next write position wraps to 0. Removing one of 3 elements from 4 slots leaves size
        // 2 and capacity 2.
        _tail = 0;
        --_size;
        return true;
    }

    void Clear() {
        std::fill(_buffer.begin(), _buffer.end(), T{});
        _head = _tail = _size = 0;
    }

    void CopyTo(std::vector<T>& array, int arrayIndex) const {
        size_t at = static_cast<size_t>(arrayIndex);
        // A negative index makes a huge offset above, but the first test rejects it before the
        // offset is used.
        if (arrayIndex < 0 || at + static_cast<size_t>(_size) > array.size())
            throw platform::ArgumentException("Destination array was not long enough.");
        for (const T& v : *this) array[at++] = v;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator(const RingBuffer* owner, int done) : _owner(owner), _done(done) {}
        const T& operator*() const {
            // Counts steps from _head and wraps: with _head 2 and capacity 3, step 1 reads slot 0.
            return _owner->_buffer[static_cast<size_t>((_owner->_head + _done) % _owner->Capacity())];
        }
        const_iterator& operator++() {
            ++_done;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return _done == o._done; }

    private:
        const RingBuffer* _owner;
        int _done;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _size); }

private:
    // Needs a capacity above zero; Put and Get throw before calling it on a buffer without slots.
    int Next(int i) const { return (i + 1) % Capacity(); }

    std::vector<T> _buffer;
    int _head = 0;
    int _tail = 0;
    int _size = 0;
};

} // namespace Core::Client::Extras
