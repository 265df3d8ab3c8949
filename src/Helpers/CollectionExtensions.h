#pragma once
// A uniform random element of any sequence, several distinct ones, and an in-place
// shuffle of a list.
#include <iterator>
#include <utility>
#include <vector>

#include "Helpers/LazySequence.h"
#include "Helpers/RandomLinq.h"
#include "Random/Random.h"

namespace Helpers {

class EnumerableExtensions {
public:
    // The default value for an empty sequence; a new generator per call.
    template <class Range, class T = std::decay_t<decltype(*std::begin(std::declval<const Range&>()))>>
    static T GetRandomElement(const Range& source) {
        std::vector<T> items(std::begin(source), std::end(source));
        if (items.empty()) return T{};
        platform::Random random;
        return items[static_cast<size_t>(random.Range(int64_t{0}, static_cast<int64_t>(items.size())))];
    }

    template <class Range, class T = std::decay_t<decltype(*std::begin(std::declval<const Range&>()))>>
    static LazySequence<T> GetRandomElements(const Range& source, int maxCount) {
        auto random = std::make_shared<platform::Random>();
        std::vector<T> items(std::begin(source), std::end(source));
        auto inner = RandomLinq::GetRandomElements(std::move(items), maxCount, *random);
        // The sequence keeps its generator alive.
        return LazySequence<T>([inner, random]() {
            auto it = std::make_shared<typename LazySequence<T>::iterator>(inner.begin());
            return typename LazySequence<T>::Step([it, random]() -> std::optional<T> {
                if (*it == typename LazySequence<T>::iterator()) return std::nullopt;
                T v = **it;
                ++*it;
                return v;
            });
        });
    }
};

class IListExtensions {
public:
    // Fisher-Yates from the back.
    template <class List>
    static void Shuffle(List& list, platform::IRandom& random = platform::Random::Shared()) {
        for (size_t k = list.size(); k >= 2; --k) {
            auto j = static_cast<size_t>(random.Range(int64_t{0}, static_cast<int64_t>(k)));
            using std::swap;
            swap(list[k - 1], list[j]);
        }
    }
};

} // namespace Helpers
