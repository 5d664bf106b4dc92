// How long a run waits for its lucky tick, a tick whose graph has a 4-core,
// depends on the platform's rand and on how often the tick advances. These are
// the figures that doc/odds.md and the manual give for the Windows C runtime,
// checked with its own rand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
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

// Which ticks of the cycle give a graph with a 4-core.
std::vector<bool> luckyTicksOfTheCycle() {
    std::vector<bool> lucky(windowsCycle);
    for (std::uint32_t tick = 0; tick < windowsCycle; ++tick) {
        lucky[tick] = hasFourCore(graphFromSeed(tick));
    }
    return lucky;
}

// What runs meet on a timer that moves the tick on by `eighths` / 8 ms at each
// update: update n reads floor(n * eighths / 8) modulo the cycle, and the reads
// repeat after `updates` updates. A run that starts during update n ends at
// the first lucky update from n on; totalWait adds up, over one cycle of
// updates, how many updates each start sees, the lucky one included. That is
// how a run's mean wait is counted everywhere: for ticks that are lucky at
// random with chance p, as glibc's are, it is 1 / p.
struct Waits {
    std::uint64_t updates;
    std::uint64_t luckyUpdates;
    std::uint64_t longestGap;  // in updates, from one lucky update to the next
    std::uint64_t totalWait;
};

Waits waitsOnATimerOf(const std::vector<bool>& luckyTick, std::uint64_t eighths) {
    const std::uint64_t eighthsPerCycle = 8ULL * windowsCycle;
    const std::uint64_t updates = eighthsPerCycle / std::gcd(eighths, eighthsPerCycle);
    std::vector<std::uint64_t> lucky;
    for (std::uint64_t n = 0; n < updates; ++n) {
        if (luckyTick[n * eighths / 8 % windowsCycle]) {
            lucky.push_back(n);
        }
    }
    Waits waits{updates, lucky.size(), 0, 0};
    for (std::size_t i = 0; i < lucky.size(); ++i) {
        // The last gap runs on into the next cycle of updates.
        const std::uint64_t next = i + 1 < lucky.size() ? lucky[i + 1] : lucky.front() + updates;
        const std::uint64_t gap = next - lucky[i];
        waits.longestGap = std::max(waits.longestGap, gap);
        waits.totalWait += gap * (gap + 1) / 2;  // starts in the gap see gap, ..., 2, 1 updates
    }
    return waits;
}

TEST(LuckyTicks, OnWindowsHowLongARunWaitsAtEachTimerResolution) {
#ifndef _WIN32
    GTEST_SKIP() << "the cycle is the Windows C runtime's rand";
#endif
    const std::vector<bool> lucky = luckyTicksOfTheCycle();
    // doc/odds.md's and the manual's figures follow from these: the fraction
    // of lucky updates, the mean wait totalWait / updates and the longest
    // gap, in updates and times the step in milliseconds.
    const struct {
        const char* reason;
        std::uint64_t eighths;
        Waits expected;
    } cases[] = {
        // 4,069 lucky ticks (3.10 %), at most 272 ms apart, 30.7 ms on average
        {"the generator's cycle read once a millisecond, as no real timer moves", 8, {131072, 4069, 272, 4023101}},
        // 32,552 lucky updates (3.10 %), at most 303 updates (4.73 s) apart,
        // 32.6 updates (509 ms) on average
        {"Windows' default timer, 64 updates a second", 125, {1048576, 32552, 303, 34177753}},
    };
    for (const auto& c : cases) {
        const Waits waits = waitsOnATimerOf(lucky, c.eighths);
        EXPECT_EQ(c.expected.updates, waits.updates) << c.reason;
        EXPECT_EQ(c.expected.luckyUpdates, waits.luckyUpdates) << c.reason;
        EXPECT_EQ(c.expected.longestGap, waits.longestGap) << c.reason;
        EXPECT_EQ(c.expected.totalWait, waits.totalWait) << c.reason;
    }
}

}  // namespace
