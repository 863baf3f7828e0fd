#pragma once
// Random numbers: integer draws exclude the upper bound, float draws include both bounds; seedable.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    /// An integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }
    static void InitState(uint32_t seed);

private:
    static std::mt19937& Engine();
};

} // namespace engine
