/*
 * Tests the random generator and the log, both of which keep static state shared by the whole
 * process. Each test therefore seeds the generator or clears the log before it measures anything.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

TEST(Random, IntegerDrawsExcludeTheUpperBound) {
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(engine::Random::Range(3, 6));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    // An empty range returns its bound instead of failing, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
}

TEST(Random, FloatDrawsIncludeBothBounds) {
    engine::Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        float v = engine::Random::Range(-1.0f, 1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    // Mixes float and integer draws, so both kinds must advance the one seeded sequence in the
    // same way.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(engine::Random::Range(0.0f, 10.0f) + engine::Random::Range(0, 100));
        return v;
    };
    engine::Random::InitState(42);
    auto a = draw();
    engine::Random::InitState(42);
    EXPECT_EQ(a, draw());
}

TEST(Log, KeepsTheNewestLinesInItsRing) {
    engine::Log::Clear();
    // Keeps the flood of Info lines off stderr; the ring still records them.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    for (size_t i = 0; i < engine::Log::capacity + 10; ++i) engine::Log::Info(engine::Str("line ", i));
    engine::Log::Warning("last");
    auto lines = engine::Log::Recent();
    // Restored before the ASSERT, which would leave the test early on failure.
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), engine::Log::capacity);
    EXPECT_EQ(lines.front().text, "line 11");
    EXPECT_EQ(lines.back().text, "last");
    EXPECT_EQ(lines.back().level, engine::LogLevel::Warning);
}

} // namespace
