#pragma once
// Small blocks kept by size class once freed and handed out again, so objects that come and
// go all the time (routine frames and handles, event handler lists, list nodes) cost no trip
// to the heap once they have run before. Each thread keeps its own free lists; a block may be
// freed on any thread. Blocks of more than MaxBlock bytes go to the heap directly.
//   auto handle = Core::Client::MakePooledShared<Processor>(args...);
//   std::vector<int, Core::Client::SmallBlockAllocator<int>> list;
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Core::Client {

namespace SmallBlockPool {
inline constexpr std::size_t Granule = 64;
inline constexpr std::size_t MaxBlock = 2048;
void* Allocate(std::size_t size);
void Deallocate(void* block, std::size_t size) noexcept;
} // namespace SmallBlockPool

template <class T>
class SmallBlockAllocator {
public:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned types need their own allocator");
    using value_type = T;

    SmallBlockAllocator() noexcept = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(SmallBlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { SmallBlockPool::Deallocate(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const SmallBlockAllocator&, const SmallBlockAllocator<U>&) noexcept {
        return true;
    }
};

// A shared object whose block (control block and object together) comes from the pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooledShared(Args&&... args) {
    return std::allocate_shared<T>(SmallBlockAllocator<T>{}, std::forward<Args>(args)...);
}

} // namespace Core::Client
