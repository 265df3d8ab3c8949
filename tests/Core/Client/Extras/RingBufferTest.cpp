/*
 * Exercises a fixed-capacity queue that either refuses new items when full or, if asked at
 * construction, overwrites the oldest one. Reading takes items out in insertion order, and
 * removing a value also gives up its slot.
 */
#include <gtest/gtest.h>

#include "Core/Client/Extras/RingBuffer.h"

using Core::Client::Extras::RingBuffer;

namespace {
std::vector<int> Items(const RingBuffer<int>& b) { return std::vector<int>(b.begin(), b.end()); }

template <class F>
std::string MessageOf(F&& f) {
    // Only InvalidOperationException is turned into text; another exception type escapes and fails
    // the test.
    try {
        f();
    } catch (const platform::InvalidOperationException& e) {
        return e.what();
    }
    return "(no error)";
}
} // namespace

TEST(RingBuffer, FullEmptyAndOverflow) {
    RingBuffer<int> strict(3);
    for (int i = 1; i <= 3; ++i) strict.Put(i);
    EXPECT_EQ(MessageOf([&] { strict.Put(4); }), "The RingBuffer is full");
    EXPECT_EQ(Items(strict), (std::vector<int>{1, 2, 3}));

    RingBuffer<int> wrap(3, true);
    // The fourth item replaces 1, the oldest, which leaves 2, 3, 4.
    for (int i = 1; i <= 4; ++i) wrap.Add(i);
    EXPECT_EQ(Items(wrap), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(wrap.Contains(4));
    EXPECT_FALSE(wrap.Contains(1));
    EXPECT_EQ(wrap.Get(), 2);
    EXPECT_EQ(wrap.Get(), 3);
    EXPECT_EQ(wrap.Get(), 4);
    EXPECT_EQ(MessageOf([&] { wrap.Get(); }), "Buffer is empty.");
    EXPECT_EQ(RingBuffer<int>().Capacity(), 4);
}

TEST(RingBuffer, RemoveShrinksAndClearResets) {
    RingBuffer<int> b(4);
    for (int i = 1; i <= 4; ++i) b.Put(i);
    EXPECT_FALSE(b.Remove(9));
    EXPECT_EQ(b.Capacity(), 4);
    EXPECT_TRUE(b.Remove(2));
    EXPECT_EQ(b.Capacity(), 3);
    // Three items now fill three slots, so removing one made no room.
    EXPECT_EQ(MessageOf([&] { b.Put(5); }), "The RingBuffer is full");
    std::vector<int> copy(4, 0);
    b.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<int>{0, 1, 3, 4}));
    // Three items from index 2 would need five places, and the target has four.
    EXPECT_THROW(b.CopyTo(copy, 2), platform::ArgumentException);
    EXPECT_EQ(b.Get(), 1);
    EXPECT_EQ(b.Get(), 3);
    b.Clear();
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(MessageOf([&] { b.Get(); }), "Buffer is empty.");
    // Removing the last element leaves no slot at all.
    RingBuffer<int> one(1, true);
    one.Put(1);
    // With capacity 0 there is nothing to overwrite, so even the overwriting mode refuses.
    one.Remove(1);
    EXPECT_EQ(MessageOf([&] { one.Put(2); }), "The RingBuffer is full");
}
