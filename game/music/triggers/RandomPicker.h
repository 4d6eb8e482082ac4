#pragma once
// One shared random generator for the stage's random picks (the engine's process-wide one:
// the app seeds it, tests reseed it) and the shuffle the triggers use.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/base/Random.h"

namespace bb {

class RandomPicker {
public:
    static eng::Random& Generator() { return eng::Random::Default(); }

    // From the back: each entry swaps with one at random at or before it. Null uses the
    // shared generator.
    template <class T>
    static void Shuffle(std::vector<T>& list, eng::Random* generator = nullptr) {
        eng::Random& random = generator ? *generator : Generator();
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }
};

}  // namespace bb
