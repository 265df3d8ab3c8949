#pragma once
// Counts every heap allocation of the program through replaced global operator new,
// so a benchmark can report the heap traffic of a steady step. Replacements exist
// once per program: include this from one file only (each benchmark is a program).
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
}

// The replacements pair malloc with free; the compiler cannot see that through new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
