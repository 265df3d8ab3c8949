#pragma once
// A saved dictionary that keeps the order its keys were added in (and read in), for
// tables whose order decides results. Small: lookups walk the entries.
#include <algorithm>
#include <utility>
#include <vector>

#include "Json/Json.h"

namespace Game {

template <class K, class V>
class InsertionOrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    void clear() { _items.clear(); }

    iterator find(const K& key) {
        return std::find_if(_items.begin(), _items.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(_items.begin(), _items.end(), [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }

    // A key already present keeps its place and takes the new value.
    void insert_or_assign(K key, V value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::move(value);
            return;
        }
        _items.emplace_back(std::move(key), std::move(value));
    }
    // False, changing nothing, when the key is present.
    bool try_add(K key, V value) {
        if (contains(key)) return false;
        _items.emplace_back(std::move(key), std::move(value));
        return true;
    }
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        _items.erase(it);
        return true;
    }

    bool operator==(const InsertionOrderedMap& other) const { return _items == other._items; }

private:
    std::vector<value_type> _items;
};

} // namespace Game

namespace platform::json::detail {
template <class K, class V>
struct IsMap<::Game::InsertionOrderedMap<K, V>> : std::true_type {};
} // namespace platform::json::detail
