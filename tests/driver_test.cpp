// The driver, run as the program built on a scripted tick: the same entry
// point, generator and search, with every attempt's seed read from standard
// input. Expectations come from the platform's own srand/rand, so they hold
// on any C runtime.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "process.h"
#include "reference_core.h"
#include "report.h"
#include "seeded_graph.h"

namespace {

using Ticks = std::vector<std::uint32_t>;

std::vector<std::int32_t> fourCoreOf(const Graph& g) {
    return reference::coreOf(g, 4);
}

struct ScriptedRun {
    int status;
    std::string out;     // standard output alone
    std::string err;     // standard error alone
    std::string merged;  // both into one file, as on a console
};

ScriptedRun runScripted(const Ticks& ticks) {
    const std::string scriptFile = tickScript(ticks);
    const std::string out = outputPath("out");
    const std::string err = outputPath("err");
    const std::string merged = outputPath("merged");

    const std::string program = programCommand(KSUBGRAPH_SCRIPTED) + " < " + quoted(scriptFile);
    ScriptedRun run{};
    run.status = runShell(program + " > " + quoted(out) + " 2> " + quoted(err));
    const int mergedStatus = runShell(program + " > " + quoted(merged) + " 2>&1");
    EXPECT_EQ(run.status, mergedStatus) << "the two runs of one script ended differently";
    run.out = readText(out);
    run.err = readText(err);
    run.merged = readText(merged);
    return run;
}

std::string vertexList(const std::vector<std::int32_t>& vertices) {
    std::string text = "sub v: ";
    for (const std::int32_t v : vertices) {
        text += std::to_string(v) + ", ";
    }
    return text;
}

TEST(Driver, GeneratesTheGraphThatTheSeedsDrawsDecide) {
    for (const std::uint32_t seed : seedsWhere(true, 8)) {
        const ScriptedRun run = runScripted({seed});
        std::string why;
        const auto report = parseReport(run.merged, Streams::merged, why);
        ASSERT_TRUE(report) << "seed " << seed << ": " << why << "\n" << run.merged;
        EXPECT_EQ(graphFromSeed(seed), report->generated) << "seed " << seed;
        EXPECT_EQ("", reportProblems(*report)) << "seed " << seed;
    }
}

TEST(Driver, ExactReportOnEachStreamForAKnownTickSequence) {
    const Ticks failing = seedsWhere(false, 2);
    const std::uint32_t succeeding = seedsWhere(true, 1).front();
    const ScriptedRun run = runScripted({failing[0], failing[0], failing[1], succeeding});

    const Graph g = graphFromSeed(succeeding);
    const std::vector<std::int32_t> core = fourCoreOf(g);
    const std::string found = reference::searchText(g, 4, core);
    const std::string whole = reference::matrixText(g, firstVertices(7));

    EXPECT_EQ(0, run.status);
    EXPECT_EQ(found + vertexList(core) + whole, run.out);
    EXPECT_EQ("\nin 4 search\n", run.err);
    EXPECT_EQ(found + vertexList(core) + "\n" + whole + "in 4 search\n", run.merged);
}

TEST(Driver, CountsEveryAttemptIncludingRepeatsOfOneTick) {
    const Ticks failing = seedsWhere(false, 3);
    const std::uint32_t succeeding = seedsWhere(true, 1).front();
    const struct {
        const char* reason;
        Ticks ticks;
        const char* lastLine;
    } cases[] = {
        {"the first attempt succeeds", {succeeding}, "in 1 search\n"},
        {"a repeated failing tick fails again each time",
         {failing[0], failing[0], failing[0], succeeding},
         "in 4 search\n"},
        {"distinct failing ticks", {failing[0], failing[1], failing[2], succeeding}, "in 4 search\n"},
        {"a succeeding tick ends the run; later ticks are never read",
         {failing[1], succeeding, succeeding},
         "in 2 search\n"},
    };
    for (const auto& c : cases) {
        const ScriptedRun run = runScripted(c.ticks);
        EXPECT_EQ(0, run.status) << c.reason;
        EXPECT_EQ(std::string("\n") + c.lastLine, run.err) << c.reason;
    }
}

TEST(Driver, ReseedsAtEveryAttemptEvenWhenTheTickRepeats) {
    // A seed without a core whose next 49 draws, were the generator left
    // unseeded, would make a graph with one: a run that reseeded only when the
    // tick changed would end at the second attempt, with that other graph.
    std::uint32_t repeated = 1;
    while (hasFourCore(graphFromSeed(repeated)) || !hasFourCore(graphFromNextDraws())) {
        ++repeated;
    }
    const std::uint32_t succeeding = seedsWhere(true, 1).front();

    const ScriptedRun run = runScripted({repeated, repeated, succeeding});
    EXPECT_EQ("\nin 3 search\n", run.err) << "seed " << repeated << " twice, then " << succeeding;
    std::string why;
    const auto report = parseReport(run.merged, Streams::merged, why);
    ASSERT_TRUE(report) << why << "\n" << run.merged;
    EXPECT_EQ(graphFromSeed(succeeding), report->generated);
}

TEST(Driver, SeedsAcrossTheTickWrapAreUsedAsTheyCome) {
    // The tick runs through 2^32 - 2 and 2^32 - 1, wraps to 0 and counts on;
    // the run ends at the first of these seeds that this platform's rand
    // turns into a graph with a core.
    const std::uint32_t last = std::numeric_limits<std::uint32_t>::max();
    Ticks ticks{last - 1};
    while (!hasFourCore(graphFromSeed(ticks.back()))) {
        ticks.push_back(ticks.back() + 1);
    }

    // A script that goes on past the succeeding seed, whose rest is never read.
    Ticks script = ticks;
    script.push_back(ticks.back() + 1);
    const ScriptedRun run = runScripted(script);
    std::string why;
    const auto report = parseReport(run.merged, Streams::merged, why);
    ASSERT_TRUE(report) << why << "\n" << run.merged;
    EXPECT_EQ(graphFromSeed(ticks.back()), report->generated);
    EXPECT_EQ(static_cast<std::int64_t>(ticks.size()), report->searches);
}

}  // namespace
