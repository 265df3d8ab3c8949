#pragma once
// Random selections over lists: a uniform pick, a weighted pick, and lazy
// sequences of distinct uniform or weighted picks. Every draw goes through the
// shared generator unless the caller passes its own (seeded tests, replays); a
// lazy sequence holds the generator by reference, so it must outlive the walks.
//
// Weighted choice: elements whose weight is 1 or more are the candidates; every weight
// makes up the total. So a negative weight is never picked but shrinks the draw range
// from the top while the candidates keep their weights, and the earlier ones gain:
// (3, 5, -4) draws from 4 (the first for 0..2, the second for 3), (5, -5) gives the
// default. The design data relies on this.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Base/Exceptions.h"
#include "Base/TypeName.h"
#include "Helpers/LazySequence.h"
#include "Random/Random.h"

namespace Helpers {

class RandomLinq {
public:
    struct WeightElement {
        WeightElement(int index, int weight) : Index(index), Weight(weight) {}
        int Index;
        int Weight;
    };

    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list, platform::IRandom& random = platform::Random::Shared()) {
        if (list.empty())
            throw platform::ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        return list[static_cast<size_t>(random.Range(int64_t{0}, static_cast<int64_t>(list.size())))];
    }

    // Default T when no element has a positive weight.
    template <class T, class W>
    static T GetRandomElementByWeight(const std::vector<T>& elements, W&& getWeight,
                                      platform::IRandom& random = platform::Random::Shared()) {
        std::vector<WeightElement> weights;
        int64_t total = TotalWeight(elements, getWeight, weights);
        if (total == 0) return T{};
        int64_t r = random.Range(int64_t{0}, total);
        int64_t sum = 0;
        for (const WeightElement& w : weights) {
            sum += w.Weight;
            if (r < sum) return elements[static_cast<size_t>(w.Index)];
        }
        throw platform::Exception("Can not select random element from " + platform::QualifiedTypeName<std::vector<T>>());
    }

    // Up to count distinct elements in random order; the collection is not changed.
    template <class T>
    static LazySequence<T> GetRandomElements(std::vector<T> collection, int count,
                                             platform::IRandom& random = platform::Random::Shared()) {
        auto source = std::make_shared<const std::vector<T>>(std::move(collection));
        return LazySequence<T>([source, count, &random]() -> typename LazySequence<T>::Step {
            auto copy = std::make_shared<std::vector<T>>(*source);
            size_t m = copy->size();
            size_t n = count <= 0 ? 0 : std::min(m, static_cast<size_t>(count));
            auto i = std::make_shared<size_t>(0);
            return [copy, m, n, i, &random]() -> std::optional<T> {
                if (*i >= n) return std::nullopt;
                size_t last = m - *i - 1;
                auto j = static_cast<size_t>(random.Range(int64_t{0}, static_cast<int64_t>(m - *i)));
                T e = (*copy)[j];
                std::swap((*copy)[j], (*copy)[last]);
                ++*i;
                return e;
            };
        });
    }

    // Up to count distinct elements, each later pick weighted among those left.
    template <class T, class W>
    static LazySequence<T> GetRandomElementsByWeight(std::vector<T> elements, int count, W getWeight,
                                                     platform::IRandom& random = platform::Random::Shared()) {
        auto source = std::make_shared<const std::vector<T>>(std::move(elements));
        return LazySequence<T>([source, count, getWeight, &random]() -> typename LazySequence<T>::Step {
            auto candidates = std::make_shared<std::vector<WeightElement>>();
            auto total = std::make_shared<int64_t>(TotalWeight(*source, getWeight, *candidates));
            size_t n = count <= 0 ? 0 : std::min(candidates->size(), static_cast<size_t>(count));
            auto draws = std::make_shared<size_t>(0);
            return [source, candidates, total, n, draws, &random]() -> std::optional<T> {
                while (*draws < n && *total != 0) {
                    ++*draws;
                    int64_t r = random.Range(int64_t{0}, *total);
                    int64_t sum = 0;
                    for (auto it = candidates->begin(); it != candidates->end(); ++it) {
                        sum += it->Weight;
                        if (r < sum) {
                            *total -= it->Weight;
                            size_t index = static_cast<size_t>(it->Index);
                            candidates->erase(it);
                            return (*source)[index];
                        }
                    }
                }
                return std::nullopt;
            };
        });
    }

    // Calls getWeight exactly once per element, in list order.
    template <class T, class W>
    static int64_t TotalWeight(const std::vector<T>& elements, W&& getWeight, std::vector<WeightElement>& weights) {
        weights.clear();
        weights.reserve(elements.size());
        int64_t total = 0;
        for (size_t index = 0; index < elements.size(); ++index) {
            int w = static_cast<int>(getWeight(elements[index]));
            if (w >= 1) weights.emplace_back(static_cast<int>(index), w);
            total += w;
        }
        return total;
    }
};

} // namespace Helpers
