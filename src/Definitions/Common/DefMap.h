#pragma once
// The map of the definitions document: keeps the document's key order (the game walks
// these maps in that order, e.g. for weighted picks) and looks keys up by index.
// Lookups of a key that may be missing go through Get (KeyNotFoundException naming the
// key) or TryGet (null).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Base/Exceptions.h"
#include "Json/Json.h"

namespace Definitions {

template <class K, class V>
class DefMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    DefMap() = default;
    DefMap(std::initializer_list<value_type> items) {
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
        _index.clear();
    }

    bool contains(const K& key) const { return _index.count(key) != 0; }

    const V* TryGet(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_items[it->second].second;
    }
    V* TryGet(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_items[it->second].second;
    }

    const V& Get(const K& key) const {
        if (const V* value = TryGet(key)) return *value;
        throw platform::KeyNotFoundException("The given key '" + platform::json::detail::KeyToString(key) +
                                             "' was not present in the dictionary.");
    }

    // A key already present keeps its place and takes the new value.
    void insert_or_assign(K key, V value) {
        auto it = _index.find(key);
        if (it != _index.end()) {
            _items[it->second].second = std::move(value);
            return;
        }
        _index.emplace(key, _items.size());
        _items.emplace_back(std::move(key), std::move(value));
    }

    // For building maps in code; inserts a default value for a new key.
    V& operator[](const K& key) {
        if (V* value = TryGet(key)) return *value;
        insert_or_assign(key, V{});
        return _items.back().second;
    }

    bool operator==(const DefMap& other) const { return _items == other._items; }

private:
    std::vector<value_type> _items;
    std::map<K, size_t> _index;
};

} // namespace Definitions

namespace platform::json::detail {
template <class K, class V>
struct IsMap<::Definitions::DefMap<K, V>> : std::true_type {};
} // namespace platform::json::detail
