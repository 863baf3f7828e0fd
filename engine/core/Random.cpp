/*
 * Draws integers and floats from one shared Mersenne Twister, seeded from the system's random
 * device on first use; InitState reseeds that same engine, so it fixes every later draw.
 */
#include "engine/core/Random.h"

#include <utility>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both its ends: Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // Draw on a closed grid so both bounds can come out.
    std::uniform_int_distribution<uint32_t> dist(0, 1u << 24);
    float t = static_cast<float>(dist(Engine())) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

} // namespace engine
