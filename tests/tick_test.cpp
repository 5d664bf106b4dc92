// The real millisecond tick that the program links, read as the program
// reads it. The other tests run the program on a scripted tick, so these are
// what would notice a tick of the wrong unit or from the wrong clock.

#include "tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>

#include "process.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

using std::chrono::milliseconds;

// How far the tick moved between two readings, across a wrap at 2^32 too.
std::int64_t ticksBetween(std::uint32_t earlier, std::uint32_t later) {
    const std::uint32_t step = later - earlier;  // modulo 2^32
    return step;
}

// How far apart two readings of one instant may be: the largest step by
// which the tick moves, seen in 100 ms of readings. It is 1 ms on Linux;
// Windows advances its tick at each timer interrupt, by 15 or 16 ms at the
// default 15.625 ms, and Wine 8.0 by 16 or 17 ms. Only readings less than a
// millisecond apart count: a thread that lost the processor between two
// readings sees a larger step that is no step of the timer, and would widen
// the bounds until a wrong tick passed.
std::int64_t resolutionMs() {
    const auto end = std::chrono::steady_clock::now() + milliseconds(100);
    std::int64_t largest = 1;
    std::uint32_t previous = tickCount();
    auto previousAt = std::chrono::steady_clock::now();
    while (previousAt < end) {
        const std::uint32_t now = tickCount();
        const auto nowAt = std::chrono::steady_clock::now();
        if (nowAt - previousAt < milliseconds(1)) {
            largest = std::max(largest, ticksBetween(previous, now));
        }
        previous = now;
        previousAt = nowAt;
    }
    return largest;
}

std::int64_t millisecondsBetween(std::chrono::steady_clock::time_point earlier,
                                 std::chrono::steady_clock::time_point later) {
    return std::chrono::duration_cast<milliseconds>(later - earlier).count();
}

TEST(Tick, ASleepAdvancesItByAboutAsManyMilliseconds) {
    const std::int64_t resolution = resolutionMs();
    for (const milliseconds sleep : {milliseconds(50), milliseconds(250)}) {
        // The steady clock brackets the two readings of the tick, so that a
        // sleep that overran on a busy machine still gives a sharp bound.
        const auto outerStart = std::chrono::steady_clock::now();
        const std::uint32_t before = tickCount();
        const auto innerStart = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(sleep);
        const auto innerEnd = std::chrono::steady_clock::now();
        const std::uint32_t after = tickCount();
        const auto outerEnd = std::chrono::steady_clock::now();

        // Each clock counts whole milliseconds of its own, so two readings
        // of one may differ from the other's by up to a millisecond more
        // than the time between them: under Wine, 67 ticks were read across
        // 66 ms of the steady clock.
        const std::int64_t advanced = ticksBetween(before, after);
        EXPECT_LE(millisecondsBetween(innerStart, innerEnd) - resolution - 1, advanced)
            << "slept " << sleep.count() << " ms, the tick's step " << resolution << " ms";
        EXPECT_GE(millisecondsBetween(outerStart, outerEnd) + resolution + 1, advanced)
            << "slept " << sleep.count() << " ms, the tick's step " << resolution << " ms";
    }
}

TEST(Tick, NeverGoesBack) {
    const auto end = std::chrono::steady_clock::now() + milliseconds(100);
    std::uint32_t previous = tickCount();
    while (std::chrono::steady_clock::now() < end) {
        const std::uint32_t now = tickCount();
        // A step back shows as a huge step forward once the difference wraps.
        ASSERT_LE(ticksBetween(previous, now), 1000) << previous << " then " << now;
        previous = now;
    }
}

#ifdef _WIN32

// The milliseconds since the system started, truncated to 32 bits.
std::uint32_t systemMilliseconds() {
    return static_cast<std::uint32_t>(GetTickCount64());
}

TEST(Tick, IsTheMillisecondsSinceTheSystemStartedTruncatedTo32Bits) {
#else

// The monotonic clock's milliseconds, truncated to 32 bits, read directly.
std::uint32_t systemMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000U + static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
    return static_cast<std::uint32_t>(ms);
}

TEST(Tick, IsTheMonotonicClocksMillisecondsTruncatedTo32Bits) {
#endif
    // Readings over 100 ms, so over many of the clock's steps: a tick of a
    // coarser step agrees with the clock only at the multiples of its step,
    // where readings all made within one millisecond can happen to fall.
    const auto end = std::chrono::steady_clock::now() + milliseconds(100);
    while (std::chrono::steady_clock::now() < end) {
        const std::uint32_t before = systemMilliseconds();
        const std::uint32_t tick = tickCount();
        const std::uint32_t after = systemMilliseconds();
        ASSERT_LE(ticksBetween(before, tick), ticksBetween(before, after))
            << "tick " << tick << " outside [" << before << ", " << after << "]";
    }
}

#ifdef __linux__

// Past 2^32 ms (49.7 days) of uptime the tick starts again from 0, which no
// machine's clock shows a test run that is not up that long. A time
// namespace can: unshare starts a program in one whose monotonic clock runs
// ahead by a whole number of seconds, chosen here so that it starts 2 to 3 s
// before a wrap, which leaves a busy machine time to start it. This build's
// tick tests, run six times there (at least 3.6 s, since they sleep that
// long), then see the clock pass the wrap, and read the tick on both sides
// of it. The tick read there before and after them shows that the
// clock did pass it: without that, a wrong offset would make this a plain
// rerun, and a tick that stops at 2^32 - 1 would pass it.
TEST(Tick, WrapsAfter2To32MillisecondsOfTheMonotonicClock) {
    // Making a time namespace takes root, or a user namespace to be root in,
    // and Linux 5.6 or later; containers often forbid both. Moving its clock
    // also takes a /proc that can be written (a chroot's may be read-only),
    // so the trial moves it too.
    const std::string refusal = outputPath("unshare");
    std::string unshare;
    for (const char* options : {"--time", "--user --map-root-user --time"}) {
        if (runShell(std::string("unshare ") + options + " --monotonic=1 true 2> " + quoted(refusal)) == 0) {
            unshare = std::string("unshare ") + options;
            break;
        }
    }
    if (unshare.empty()) {
        GTEST_SKIP() << "no time namespace can be made here (unshare --time, of util-linux): " << readText(refusal);
    }

    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t nowMs = std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    constexpr std::int64_t wrapMs = std::int64_t{1} << 32;
    const std::int64_t nextWrapMs = ((nowMs + 3000) / wrapMs + 1) * wrapMs;
    const std::int64_t offsetSeconds = (nextWrapMs - 3000 - nowMs + 999) / 1000;

    const std::string log = outputPath("log");
    const std::string ticks = outputPath("ticks");
    const std::string printTick = programCommand(KSUBGRAPH_PRINT_TICK) + " >> " + quoted(ticks);
    writeText(ticks, "");
    const std::string inner = printTick + "; " + programCommand(KSUBGRAPH_TESTS) + " " +
                              quoted("--gtest_filter=Tick.*-Tick.Wraps*") + " --gtest_repeat=6 > " + quoted(log) +
                              " 2>&1; status=$?; " + printTick + "; exit $status";
    const std::string command = unshare + " --monotonic=" + std::to_string(offsetSeconds) + " sh -c " + quoted(inner);
    EXPECT_EQ(0, runShell(command)) << "the tick tests fail on a monotonic clock that passes " << nextWrapMs << " ms:\n"
                                    << command << "\n"
                                    << readText(log);

    // Before the wrap the tick is within its last seconds, after it within
    // its first: a run of seconds whose tick went down went round.
    std::istringstream read(readText(ticks));
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    ASSERT_TRUE(read >> first >> last) << "no tick before and after the tests in the namespace:\n" << readText(ticks);
    constexpr std::uint64_t roundMs = std::uint64_t{1} << 32;
    constexpr std::uint64_t marginMs = 60000;
    EXPECT_TRUE(first >= roundMs - marginMs && last < marginMs)
        << "the clock did not pass 2^32 ms while the tests ran, or the tick did not wrap with it: it read " << first
        << " before them and " << last << " after them, on a clock set " << offsetSeconds
        << " s ahead to start 2 to 3 s before " << nextWrapMs << " ms\n"
        << command;
}

#endif

}  // namespace
