#include "Core/Client/Coroutines/Routine.h"

#include "Core/Client/Extras/SmallBlockPool.h"

namespace Core::Client::detail {

// Freed frames are handed out again, so starting a routine of a kind that ran before costs no
// trip to the heap.
void* RoutinePromise::operator new(std::size_t size) { return SmallBlockPool::Allocate(size); }

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept { SmallBlockPool::Deallocate(frame, size); }

} // namespace Core::Client::detail
