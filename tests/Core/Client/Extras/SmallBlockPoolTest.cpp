#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <thread>
#include <vector>

#include "Core/Client/Extras/SmallBlockPool.h"

using namespace Core::Client;

TEST(SmallBlockPoolTest, AFreedBlockComesBackForItsSizeClassOnly) {
    struct Case {
        std::size_t freed, asked;
        int same; // 1 the same block, 0 another, -1 the heap decides
    };
    const Case cases[] = {
        {24, 24, 1},     // the same size
        {1, 64, 1},      // one granule
        {65, 128, 1},    // two granules
        {64, 65, 0},     // the next class
        {2048, 2048, 1}, // the largest class
        {4096, 4096, -1}, // beyond it: the heap's own
    };
    for (const Case& c : cases) {
        void* first = SmallBlockPool::Allocate(c.freed);
        SmallBlockPool::Deallocate(first, c.freed);
        void* second = SmallBlockPool::Allocate(c.asked);
        if (c.same == 1) {
            EXPECT_EQ(first, second) << c.freed << " then " << c.asked;
        } else if (c.same == 0) {
            EXPECT_NE(first, second) << c.freed << " then " << c.asked;
        }
        // Writing the whole block must stay inside it (ASan checks).
        std::memset(second, 0xAB, c.asked);
        SmallBlockPool::Deallocate(second, c.asked);
        if (c.same == 0) SmallBlockPool::Deallocate(SmallBlockPool::Allocate(c.freed), c.freed);
    }
}

TEST(SmallBlockPoolTest, AFreedBlockStaysWithThePoolNotTheHeap) {
    void* block = SmallBlockPool::Allocate(100);
    SmallBlockPool::Deallocate(block, 100);
    // The heap would hand a block it got back out for the same size right away.
    void* fromHeap = ::operator new(128);
    EXPECT_NE(fromHeap, block);
    void* again = SmallBlockPool::Allocate(100);
    EXPECT_EQ(again, block);
    ::operator delete(fromHeap);
    SmallBlockPool::Deallocate(again, 100);
}

TEST(SmallBlockPoolTest, ContainersAndSharedObjectsRecycleTheirBlocks) {
    std::list<int, SmallBlockAllocator<int>> list{1, 2, 3};
    const int* node = &list.back();
    list.pop_back();
    list.push_back(4);
    EXPECT_EQ(node, &list.back());

    auto shared = MakePooledShared<std::vector<int>>(3, 7);
    const void* block = shared.get();
    shared.reset();
    shared = MakePooledShared<std::vector<int>>(2, 9);
    EXPECT_EQ(block, shared.get());
    EXPECT_EQ(*shared, (std::vector<int>{9, 9}));
}

TEST(SmallBlockPoolTest, BlocksMayBeFreedOnAnotherThreadAndThreadsEndCleanly) {
    std::vector<void*> blocks;
    std::thread maker([&] {
        for (int i = 0; i < 100; ++i) blocks.push_back(SmallBlockPool::Allocate(200));
        // Some freed here stay in this thread's lists until it ends.
        for (int i = 0; i < 50; ++i) {
            SmallBlockPool::Deallocate(blocks.back(), 200);
            blocks.pop_back();
        }
    });
    maker.join();
    for (void* b : blocks) SmallBlockPool::Deallocate(b, 200);
    void* again = SmallBlockPool::Allocate(200);
    EXPECT_EQ(again, blocks.back());
    SmallBlockPool::Deallocate(again, 200);
}
