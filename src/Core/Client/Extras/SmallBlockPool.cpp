#include "Core/Client/Extras/SmallBlockPool.h"

#include <array>
#include <utility>

namespace Core::Client::SmallBlockPool {

namespace {
constexpr std::size_t Classes = MaxBlock / Granule + 1;

struct FreeBlock {
    FreeBlock* Next;
};

struct Pool {
    std::array<FreeBlock*, Classes> Heads{};
    ~Pool();
};

// Trivially destructible, so it still answers while the thread's objects are destroyed:
// blocks freed after the pool itself go straight back to the heap.
thread_local bool t_poolGone = false;

Pool::~Pool() {
    t_poolGone = true;
    for (FreeBlock*& head : Heads)
        while (head) ::operator delete(std::exchange(head, head->Next));
}

Pool& LocalPool() {
    thread_local Pool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }
} // namespace

void* Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size ? size : 1);
    if (cls >= Classes || t_poolGone) return ::operator new(cls * Granule);
    FreeBlock*& head = LocalPool().Heads[cls];
    if (head) return std::exchange(head, head->Next);
    return ::operator new(cls * Granule);
}

void Deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(size ? size : 1);
    if (cls >= Classes || t_poolGone) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = LocalPool().Heads[cls];
    head = new (block) FreeBlock{head};
}

} // namespace Core::Client::SmallBlockPool
