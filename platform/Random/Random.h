#pragma once
// The engine's shared pseudo-random generator: a uniform integer in a half-open
// range. Seedable, so that tests and simulations can replay draws.
#include <cstdint>
#include <memory>

namespace platform {

class IRandom {
public:
    virtual ~IRandom() = default;
    // Uniform in [minInclusive, maxExclusive); a range with nothing in it gives minInclusive.
    virtual int64_t Range(int64_t minInclusive, int64_t maxExclusive) = 0;
    int Range(int minInclusive, int maxExclusive) {
        return static_cast<int>(Range(static_cast<int64_t>(minInclusive), static_cast<int64_t>(maxExclusive)));
    }
};

class Random : public IRandom {
public:
    // Seeded from the clock and a per-process counter: two generators made at once differ.
    Random();
    explicit Random(uint64_t seed) : _state(seed) {}

    using IRandom::Range;
    int64_t Range(int64_t minInclusive, int64_t maxExclusive) override;
    uint64_t NextUInt64();

    // The generator every caller shares unless given its own.
    static IRandom& Shared();
    // Replaces the shared generator (tests, replays); null restores a clock-seeded one.
    static void SetShared(std::shared_ptr<IRandom> random);

private:
    uint64_t _state;
};

} // namespace platform
