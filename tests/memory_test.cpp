// Running out of memory: the program says so on standard error and exits
// with 1, whichever allocation fails, and prints nothing of its report.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "process.h"
#include "report.h"
#include "seeded_graph.h"

namespace {

const char* const exhaustedMessage = "ksubgraph: memory exhausted\n";

struct SplitRun {
    int status;
    std::string out;
    std::string err;
};

SplitRun runWithStreamsApart(const std::string& command) {
    const std::string out = outputPath("out");
    const std::string err = outputPath("err");
    const int status = runShell(command + " > " + quoted(out) + " 2> " + quoted(err));
    return {status, readText(out), readText(err)};
}

// A whole report: standard output alone holds a sound report, standard error
// the vertex line's break and the count.
void expectWholeReport(const SplitRun& run, const std::string& where) {
    EXPECT_EQ(0, run.status) << where;
    std::string why;
    const auto report = parseReport(run.out, Streams::outputOnly, why);
    ASSERT_TRUE(report) << where << ": " << why << "\n" << run.out;
    EXPECT_EQ("", reportProblems(*report)) << where;
    EXPECT_TRUE(isBreakThenCount(run.err)) << where << ": " << run.err;
}

void expectExhausted(const SplitRun& run, const std::string& where) {
    EXPECT_EQ(1, run.status) << where;
    EXPECT_EQ(exhaustedMessage, run.err) << where;
    EXPECT_EQ("", run.out) << where;
}

// The program on the scripted tick, with every allocation failing from the
// n-th on, tried for n = 1, 2, ... until a run makes all its allocations.
// Returns how many allocations the run makes.
unsigned long expectEveryFailureExhausted(const std::vector<std::uint32_t>& ticks, const char* reason) {
    const std::string command = programCommand(KSUBGRAPH_FAILING_ALLOCATION) + " < " + quoted(tickScript(ticks));
    // A run of a few attempts makes a few dozen allocations. The bound keeps a
    // program that never stops searching, and so always reaches the failing
    // allocation, from making the sweep run for minutes.
    constexpr unsigned long enough = 1000;
    unsigned long n = 1;
    for (; n < enough; ++n) {
        setEnvironment("KSUBGRAPH_FAIL_ALLOCATION", std::to_string(n));
        const SplitRun run = runWithStreamsApart(command);
        if (run.status == 0) {
            expectWholeReport(run, std::string(reason) + ", no allocation failed");
            break;
        }
        expectExhausted(run, std::string(reason) + ", allocation " + std::to_string(n) + " failed");
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    setEnvironment("KSUBGRAPH_FAIL_ALLOCATION", "");
    EXPECT_LT(n, enough) << reason << ": every run failed";
    return n - 1;
}

TEST(Memory, WhicheverAllocationFailsTheRunPrintsTheMessageAloneAndExitsWithOne) {
    const std::uint32_t lucky = seedsWhere(true, 1).front();
    const std::vector<std::uint32_t> unlucky = seedsWhere(false, 3);
    // Set-up, reading the script and one successful search.
    const unsigned long oneSearch = expectEveryFailureExhausted({lucky}, "the first attempt succeeds");
    // The same, and three failed searches before it.
    const unsigned long fourSearches =
        expectEveryFailureExhausted({unlucky[0], unlucky[1], unlucky[2], lucky}, "three attempts fail first");
    // Failed searches allocate too, so the second sweep also failed
    // allocations in the middle of a search that was still going.
    EXPECT_LT(oneSearch, fourSearches);
}

#ifdef __linux__

#if defined(__SANITIZE_ADDRESS__)
#define KSUBGRAPH_TESTS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KSUBGRAPH_TESTS_ADDRESS_SANITIZER 1
#endif
#endif

// A limit on the address space (RLIMIT_AS) set just above what loading the
// program takes makes the real heap run out, at whatever allocation it may.
TEST(Memory, UnderAnAddressSpaceLimitEveryRunReportsOrSaysMemoryIsExhausted) {
#ifdef KSUBGRAPH_TESTS_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit that lets the program load";
#endif
#ifdef KSUBGRAPH_EMULATOR
    GTEST_SKIP() << "under " << KSUBGRAPH_EMULATOR << " the limit would bind the emulator, not the program";
#endif
    const std::string program = programCommand(KSUBGRAPH_PROGRAM);
    const auto runUnder = [&](long kib) {
        return runWithStreamsApart("ulimit -v " + std::to_string(kib) + " && exec " + program);
    };
    constexpr int loaderFailed = 127;

    // Coarse steps up to where the dynamic loader first gets the program
    // going, then back one step and on a page at a time until runs succeed.
    constexpr long coarse = 256;
    long kib = 1024;
    while (kib < 1024L * 1024L && runUnder(kib).status == loaderFailed) {
        kib += coarse;
    }
    ASSERT_LT(kib, 1024L * 1024L) << "the program did not load under a limit of 1 GiB";

    int exhausted = 0;
    int reports = 0;
    int reportsInARow = 0;
    for (kib -= coarse; reportsInARow < 8 && kib < 1024L * 1024L; kib += 4) {
        const SplitRun run = runUnder(kib);
        const std::string where = "under " + std::to_string(kib) + " KiB";
        if (run.status == loaderFailed) {
            continue;  // the loader's failure, not the program's
        }
        if (run.status == 0) {
            expectWholeReport(run, where);
            ++reports;
            ++reportsInARow;
            continue;
        }
        expectExhausted(run, where);
        ++exhausted;
        reportsInARow = 0;
    }
    EXPECT_LT(0, reports);
    // Between the loader's limit and the program's there is room for the
    // heap to run out; if none of the limits hit it, this test showed nothing.
    EXPECT_LT(0, exhausted);
}

#endif  // __linux__

}  // namespace
