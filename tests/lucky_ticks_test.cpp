// How long a run waits for its lucky tick, a tick whose graph has a 4-core,
// depends on the platform's rand. These are the figures that the README and
// the manual give for the Windows C runtime, checked with its own rand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "seeded_graph.h"

namespace {

// The runtime's generator keeps a 32-bit state that it steps as
// state * 214013 + 2531011 and draws bits 16 to 30 of. The lowest bit of a draw
// is bit 16 of the state, which the lower 17 bits of the seed alone decide.
constexpr std::uint32_t windowsCycle = 1U << 17;

TEST(LuckyTicks, OnWindowsAGraphDependsOnlyOnTheTickModulo131072) {
#ifndef _WIN32
    GTEST_SKIP() << "the cycle is the Windows C runtime's rand";
#endif
    for (std::uint32_t tick = 0; tick < windowsCycle; tick += 97) {
        for (const std::uint32_t cycles : {1U, 12345U, 32767U}) {
            const std::uint32_t later = tick + cycles * windowsCycle;
            ASSERT_EQ(graphFromSeed(tick), graphFromSeed(later)) << "ticks " << tick << " and " << later;
        }
    }
}

TEST(LuckyTicks, OnWindows4069TicksOfTheCycleAreLuckyAndAtMost272msApart) {
#ifndef _WIN32
    GTEST_SKIP() << "the cycle is the Windows C runtime's rand";
#endif
    std::vector<std::uint32_t> luckyTicks;
    for (std::uint32_t tick = 0; tick < windowsCycle; ++tick) {
        if (hasFourCore(graphFromSeed(tick))) {
            luckyTicks.push_back(tick);
        }
    }
    ASSERT_FALSE(luckyTicks.empty());
    // The gap from the last lucky tick of one cycle to the first of the next.
    std::uint32_t longestGap = luckyTicks.front() + windowsCycle - luckyTicks.back();
    for (std::size_t i = 1; i < luckyTicks.size(); ++i) {
        longestGap = std::max(longestGap, luckyTicks[i] - luckyTicks[i - 1]);
    }
    EXPECT_EQ(4069U, luckyTicks.size());
    EXPECT_EQ(272U, longestGap);
}

}  // namespace
