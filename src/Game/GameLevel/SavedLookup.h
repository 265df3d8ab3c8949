#pragma once
// Lookups in saved dictionaries whose entries must exist (they are created at the
// manager's start): a missing one is a data or programming error that names the key.
#include <string>

#include "Base/Exceptions.h"

namespace Game {

template <class Map>
auto& GetSavedEntry(Map& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end())
        throw platform::KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    return it->second;
}

} // namespace Game
