// The search checked against the reference peeling on every graph on 7
// vertices, and on random matrices of other sizes and other k; its silent
// entry, findCore, against the search.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "captured_stdout.h"
#include "reference_core.h"
#include "subgraph_search.h"

namespace {

using Vertices = std::vector<std::int32_t>;

constexpr std::int32_t pairsOnSeven = 21;

// Sets g to the graph on 7 vertices whose pair number p (0-1, 0-2, ..., 5-6)
// is an edge when bit p of `edges` is set.
void setGraphOnSeven(std::uint32_t edges, Graph& g) {
    std::uint32_t pair = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        for (std::size_t j = i + 1; j < 7; ++j, ++pair) {
            const bool adjacent = ((edges >> pair) & 1U) != 0;
            g[i][j] = adjacent;
            g[j][i] = adjacent;
        }
    }
}

// firstDifference is empty when the texts are equal, or shows both around the
// first byte where they part: a whole batch is too long to print.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) {
        return "";
    }
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
        ++at;
    }
    const std::size_t from = at < 120 ? 0 : at - 120;
    return "texts part at byte " + std::to_string(at) + "\nexpected: ..." + expected.substr(from, 240) +
           "\nprinted:  ..." + actual.substr(from, 240);
}

struct Checked {
    std::string expectedText;
    std::string firstMismatch;
};

// Searches g and compares the flag and the labels with the reference; the
// printed text is compared in batches by the callers, so this returns what
// should have been printed.
// Returns the number of vertices in the core that the search found, 0 when
// it found none.
std::size_t checkOne(std::int32_t k, const Graph& g, const Vertices& labels, const std::string& name,
                     Checked& checked) {
    const Vertices coreRows = reference::coreOf(g, k);
    Vertices expectedLabels;
    for (const std::int32_t row : coreRows) {
        expectedLabels.push_back(labels[static_cast<std::size_t>(row)]);
    }

    // findCore must find the same and print nothing: the batch's text holds
    // findSubgraph's announcements alone.
    subVertices = labels;
    const bool foundSilently = findCore(k, g);
    const Vertices silentLabels = subVertices;

    subVertices = labels;
    const bool found = findSubgraph(k, g);
    checked.expectedText += reference::searchText(g, k, coreRows);
    if (checked.firstMismatch.empty() && (found != !coreRows.empty() || subVertices != expectedLabels)) {
        std::ostringstream why;
        why << name << ": found " << found << ", " << subVertices.size() << " labels; expected " << !coreRows.empty()
            << ", " << expectedLabels.size() << " labels";
        checked.firstMismatch = why.str();
    }
    if (checked.firstMismatch.empty() && (foundSilently != found || silentLabels != subVertices)) {
        checked.firstMismatch = name + ": findCore and findSubgraph disagree";
    }
    return found ? subVertices.size() : 0;
}

TEST(Exhaustive, EveryGraphOnSevenVerticesMatchesTheReference) {
    constexpr std::uint32_t graphs = 1U << pairsOnSeven;
    constexpr std::uint32_t batch = 1U << 14;  // keeps each captured text small
    Graph g(7, std::vector<bool>(7, false));
    std::vector<std::uint32_t> graphsByCoreSize(8, 0);

    for (std::uint32_t first = 0; first < graphs; first += batch) {
        Checked checked;
        const std::string printed = capturedStdout([&] {
            for (std::uint32_t edges = first; edges < first + batch; ++edges) {
                setGraphOnSeven(edges, g);
                ++graphsByCoreSize[checkOne(4, g, firstVertices(7), "edge set " + std::to_string(edges), checked)];
            }
        });
        ASSERT_EQ("", checked.firstMismatch);
        ASSERT_EQ("", firstDifference(checked.expectedText, printed)) << "in the batch from edge set " << first;
    }

    // How many graphs have a 4-core of each size, as computed apart from this
    // code base: the figures behind what doc/odds.md says of a run's length.
    const std::vector<std::uint32_t> expected = {
        2097152 - 64432, 0, 0, 0, 0,  // no core; a non-empty one has at least 5 vertices
        26292,                        // 5 vertices
        22344,                        // 6
        15796,                        // 7
    };
    EXPECT_EQ(expected, graphsByCoreSize);
}

TEST(Exhaustive, RandomMatricesOfOtherSizesAndBoundsMatchTheReference) {
    std::mt19937 random(20261222);  // fixed, so a failure can be replayed
    std::uniform_int_distribution<std::int32_t> sizes(0, 40);
    std::uniform_real_distribution<double> densities(0.0, 1.0);

    Checked checked;
    const std::string printed = capturedStdout([&] {
        for (int round = 0; round < 3000; ++round) {
            const std::int32_t n = sizes(random);
            const double density = densities(random);
            std::bernoulli_distribution edge(density);
            std::bernoulli_distribution selfLoop(0.1);
            const auto size = static_cast<std::size_t>(n);
            Graph g(size, std::vector<bool>(size, false));
            for (std::size_t i = 0; i < size; ++i) {
                g[i][i] = selfLoop(random);
                for (std::size_t j = i + 1; j < size; ++j) {
                    const bool adjacent = edge(random);
                    g[i][j] = adjacent;
                    g[j][i] = adjacent;
                }
            }
            // Around the expected degree, where cores are neither trivial nor
            // always empty, and down to k <= 0.
            const auto typicalDegree = static_cast<std::int32_t>(density * n);
            const std::int32_t k = std::uniform_int_distribution<std::int32_t>(-2, typicalDegree + 2)(random);
            // Labels as rows of some larger graph, ascending with gaps.
            Vertices labels;
            for (std::int32_t v = 0; v < n; ++v) {
                labels.push_back(3 * v + 1);
            }
            std::ostringstream name;
            name << "round " << round << " (n = " << n << ", k = " << k << ")";
            checkOne(k, g, labels, name.str(), checked);
        }
    });
    ASSERT_EQ("", checked.firstMismatch);
    EXPECT_EQ("", firstDifference(checked.expectedText, printed));
}

}  // namespace
