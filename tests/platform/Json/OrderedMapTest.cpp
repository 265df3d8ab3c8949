/*
 * Checks a map that iterates in insertion order yet finds entries by key: edits, the stability of
 * entry addresses, and conversion to and from JSON objects. Every test builds its own map, so none
 * relies on another's state. Order is compared through a helper that collects keys as iteration
 * yields them, while values are read back by key, so a lookup that disagreed with the order would
 * show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Json/Json.h"
#include "Json/OrderedMap.h"

namespace {

using Map = platform::OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}

TEST(OrderedMapTest, KeepsInsertionOrderAndFindsEveryKeyAfterEdits) {
    Map map;
    const std::vector<std::string> added{"m", "c", "x", "a", "q", "b", "z", "k"};
    for (size_t i = 0; i < added.size(); ++i) EXPECT_TRUE(map.try_add(added[i], static_cast<int>(i)));
    EXPECT_FALSE(map.try_add("x", 99));
    map.insert_or_assign("c", 50);  // keeps its place
    EXPECT_EQ(Keys(map), added);
    EXPECT_EQ(map.Get("c"), 50);

    // Erasing from the middle shifts the order: x stood third, so a, q, b, z and k each come one
    // place earlier. Erasing it again returns false.
    EXPECT_TRUE(map.erase("x"));
    EXPECT_FALSE(map.erase("x"));
    map["n"] = 7;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"m", "c", "a", "q", "b", "z", "k", "n"}));
    // The index follows the moved positions: every key finds its own value.
    const std::vector<std::pair<std::string, int>> expected{{"m", 0}, {"c", 50}, {"a", 3}, {"q", 4},
                                                            {"b", 5}, {"z", 6},  {"k", 7}, {"n", 7}};
    for (const auto& [k, v] : expected) {
        ASSERT_NE(map.TryGet(k), nullptr) << k;
        EXPECT_EQ(*map.TryGet(k), v) << k;
    }
    EXPECT_EQ(map.TryGet("x"), nullptr);
    EXPECT_THROW(map.Get("x"), platform::KeyNotFoundException);
}

TEST(OrderedMapTest, EntriesKeepTheirAddressWhileKeysAreAdded) {
    Map map;
    int& first = map["first"];
    first = 1;
    // A thousand additions make a plain growing array reallocate several times, which would leave
    // the reference dangling.
    for (int i = 0; i < 1000; ++i) map["k" + std::to_string(i)] = i;
    first = 2;  // under ASan a moved entry is a use after free
    EXPECT_EQ(map.Get("first"), 2);
    EXPECT_EQ(&map.Get("first"), &first);
}

TEST(OrderedMapTest, ReadsAndWritesAsAnObjectInDocumentOrder) {
    auto map = platform::json::FromJson<Map>(platform::json::Parse(R"({"z":1,"a":2,"m":3})"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"z", "a", "m"}));
    // An indent of -1 gives compact text, so the output can be compared whole with the input.
    EXPECT_EQ(platform::json::Dump(platform::json::ToJson(map), -1), R"({"z":1,"a":2,"m":3})");
    // A repeated key in the input keeps its first place and the last value.
    auto repeated = platform::json::FromJson<Map>(platform::json::Parse(R"({"b":1,"a":2,"b":3})"));
    EXPECT_EQ(Keys(repeated), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(repeated.Get("b"), 3);
}

} // namespace
