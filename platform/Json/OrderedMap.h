#pragma once
// A dictionary that keeps the order its keys were added in (and read in: a document's
// key order), for tables whose order decides results: update order, event order,
// weighted picks. Saved and read as a JSON object, like std::map.
//  - Entries keep their address while keys are added (never when one is erased), so
//    owners may hold an entry by address.
//  - clear() keeps the storage, so a dictionary filled and emptied every frame does not
//    allocate once it has held its largest load.
//  - Lookups go through a sorted index of positions (binary search).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Base/Exceptions.h"
#include "Json/Reflect.h"

namespace platform {

template <class K, class V>
class OrderedMap {
    using Storage = std::deque<std::pair<K, V>>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& [k, v] : items) insert_or_assign(k, v);
    }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    void clear() {
        _items.clear();
        _sorted.clear();
    }
    // Room in the index for `n` keys.
    void reserve(size_t n) { _sorted.reserve(n); }

    iterator find(const K& key) {
        auto slot = Slot(key);
        return slot.second ? _items.begin() + static_cast<std::ptrdiff_t>(*slot.first) : _items.end();
    }
    const_iterator find(const K& key) const {
        auto slot = Slot(key);
        return slot.second ? _items.begin() + static_cast<std::ptrdiff_t>(*slot.first) : _items.end();
    }
    bool contains(const K& key) const { return Slot(key).second; }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    const V* TryGet(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    V* TryGet(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    // KeyNotFoundException naming the key when it is missing.
    const V& Get(const K& key) const {
        if (const V* value = TryGet(key)) return *value;
        ThrowMissing(key);
    }
    V& Get(const K& key) {
        if (V* value = TryGet(key)) return *value;
        ThrowMissing(key);
    }
    const V& at(const K& key) const { return Get(key); }
    V& at(const K& key) { return Get(key); }

    // A new key goes last; a key already present keeps its place and value.
    std::pair<iterator, bool> try_emplace(const K& key, V value = V{}) {
        auto slot = Slot(key);
        if (slot.second) return {_items.begin() + static_cast<std::ptrdiff_t>(*slot.first), false};
        _sorted.insert(slot.first, static_cast<uint32_t>(_items.size()));
        _items.emplace_back(key, std::move(value));
        return {std::prev(_items.end()), true};
    }
    // A key already present keeps its place and takes the new value.
    void insert_or_assign(const K& key, V value) {
        auto [it, added] = try_emplace(key);
        it->second = std::move(value);
        (void)added;
    }
    // False, changing nothing, when the key is present.
    bool try_add(const K& key, V value) { return try_emplace(key, std::move(value)).second; }
    // A new key gets a default value, last.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // The entries after the erased one move up a place (and change address).
    bool erase(const K& key) {
        auto slot = Slot(key);
        if (!slot.second) return false;
        const uint32_t position = *slot.first;
        _sorted.erase(slot.first);
        for (uint32_t& p : _sorted)
            if (p > position) --p;
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(position));
        return true;
    }

    bool operator==(const OrderedMap& other) const { return _items == other._items; }

private:
    // The index entry where the key is or would go, and whether it is there.
    std::pair<std::vector<uint32_t>::const_iterator, bool> Slot(const K& key) const {
        auto it = std::lower_bound(_sorted.begin(), _sorted.end(), key,
                                   [this](uint32_t p, const K& k) { return _items[p].first < k; });
        return {it, it != _sorted.end() && !(key < _items[*it].first)};
    }
    [[noreturn]] static void ThrowMissing(const K& key) {
        throw KeyNotFoundException("The given key '" + json::detail::KeyToString(key) +
                                   "' was not present in the dictionary.");
    }

    Storage _items;
    std::vector<uint32_t> _sorted;  // positions in _items, by key
};

} // namespace platform

namespace platform::json::detail {
template <class K, class V>
struct IsMap<::platform::OrderedMap<K, V>> : std::true_type {};
} // namespace platform::json::detail
