#include "Core/Client/Coroutines/Routine.h"

#include <array>
#include <new>

namespace Core::Client::detail {

namespace {
// Freed frames are kept by size class and handed out again, so starting a routine
// of a kind that ran before costs no trip to the heap. Main thread only.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 32; // frames up to 2 KiB; larger ones use the heap directly

struct FreeFrame {
    FreeFrame* Next;
};

struct FramePool {
    std::array<FreeFrame*, Classes> Heads{};
    ~FramePool() {
        for (FreeFrame*& head : Heads)
            while (head) ::operator delete(std::exchange(head, head->Next));
    }
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }
} // namespace

void* RoutinePromise::operator new(std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (cls >= Classes) return ::operator new(size);
    FreeFrame*& head = Pool().Heads[cls];
    if (head) return std::exchange(head, head->Next);
    return ::operator new(cls * Granule);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t cls = ClassOf(size);
    if (cls >= Classes) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = Pool().Heads[cls];
    head = new (frame) FreeFrame{head};
}

} // namespace Core::Client::detail
