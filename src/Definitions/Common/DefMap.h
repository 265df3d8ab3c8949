#pragma once
// The map of the definitions document: keeps the document's key order (the game walks
// these maps in that order, e.g. for weighted picks). Lookups of a key that may be
// missing go through Get (KeyNotFoundException naming the key) or TryGet (null).
#include "Json/OrderedMap.h"

namespace Definitions {

template <class K, class V>
using DefMap = platform::OrderedMap<K, V>;

} // namespace Definitions
