#include "Random/Random.h"

#include <atomic>
#include <chrono>

namespace platform {

namespace {
std::atomic<uint64_t> counter{0};

std::shared_ptr<IRandom>& SharedSlot() {
    static std::shared_ptr<IRandom> shared = std::make_shared<Random>();
    return shared;
}
} // namespace

Random::Random()
    : _state(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
             (++counter * 0x9E3779B97F4A7C15ull)) {}

// splitmix64: small state, good spread for seeds that differ in few bits.
uint64_t Random::NextUInt64() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int64_t Random::Range(int64_t minInclusive, int64_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(minInclusive);
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const uint64_t excess = (UINT64_MAX % span + 1) % span;  // 2^64 mod span
    uint64_t x;
    do x = NextUInt64();
    while (excess != 0 && x > UINT64_MAX - excess);
    return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + x % span);
}

IRandom& Random::Shared() { return *SharedSlot(); }

void Random::SetShared(std::shared_ptr<IRandom> random) {
    SharedSlot() = random ? std::move(random) : std::make_shared<Random>();
}

} // namespace platform
