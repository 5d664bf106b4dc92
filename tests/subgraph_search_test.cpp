#include "subgraph_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captured_stdout.h"
#include "reference_core.h"

namespace {

using Vertices = std::vector<std::int32_t>;

struct SearchOutcome {
    bool found;
    Vertices vertices;
    std::string printed;
};

// Runs one search the way the driver does: every row labelled by `labels`.
SearchOutcome search(std::int32_t k, const Graph& g, const Vertices& labels) {
    subVertices = labels;
    bool found = false;
    const std::string printed = capturedStdout([&] { found = findSubgraph(k, g); });
    return {found, subVertices, printed};
}

Graph withSelfLoop(Graph g, std::size_t v) {
    g[v][v] = true;
    return g;
}

TEST(VertexDegree, CountsRowBitsOffTheDiagonal) {
    const Graph star = withSelfLoop(graphWithEdges(4, {{0, 1}, {0, 2}, {0, 3}}), 3);
    const struct {
        const char* reason;
        std::int32_t v;
        std::int32_t expected;
    } cases[] = {
        {"centre of the star", 0, 3},
        {"leaf", 1, 1},
        {"leaf with a self-loop: the loop does not count", 3, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, vertexDegree(star, c.v)) << c.reason;
    }
}

TEST(IsComplete, IgnoresTheDiagonal) {
    const struct {
        const char* reason;
        Graph g;
        bool expected;
    } cases[] = {
        {"no vertices", Graph{}, true},
        {"one vertex", completeGraph(1), true},
        {"one vertex with a self-loop", withSelfLoop(completeGraph(1), 0), true},
        {"complete on 5", completeGraph(5), true},
        {"complete on 5 with a self-loop", withSelfLoop(completeGraph(5), 2), true},
        {"complete on 5 less the last pair",
         graphWithEdges(5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}}), false},
        {"two isolated vertices", graphWithEdges(2, {}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, isComplete(c.g)) << c.reason;
    }
}

TEST(InducedSubgraph, KeepsTheListedRowsInOrderDiagonalIncluded) {
    // Path 0-1-2-3 with a self-loop on 3; keep 1, 3 and 2.
    const Graph path = withSelfLoop(graphWithEdges(4, {{0, 1}, {1, 2}, {2, 3}}), 3);
    Graph sub;
    inducedSubgraph({1, 2, 3}, path, sub);
    const Graph expected = withSelfLoop(graphWithEdges(3, {{0, 1}, {1, 2}}), 2);
    EXPECT_EQ(expected, sub);
}

TEST(InducedSubgraph, EmptyKeepGivesAnEmptyMatrix) {
    Graph sub;
    inducedSubgraph({}, completeGraph(4), sub);
    EXPECT_TRUE(sub.empty());
}

const char* const completeOnFiveText =
    "the 4-subgraph:\n"
    "the graph:\n"
    "0, 1, 1, 1, 1, \n"
    "1, 0, 1, 1, 1, \n"
    "1, 1, 0, 1, 1, \n"
    "1, 1, 1, 0, 1, \n"
    "1, 1, 1, 1, 0, \n";

// Complete on 5 less the pair 0-1: every vertex has degree 3 or 4.
Graph completeOnFiveLessOnePair() {
    return graphWithEdges(5, {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}});
}

// The same five plus 5 adjacent to 0 and 1, and an isolated 6: the first
// level keeps 0..4, all of degree 4, and the second finds them incomplete.
Graph failsAtTheSecondLevel() {
    return graphWithEdges(7, {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}, {5, 0}, {5, 1}});
}

// A complete 1, 2, 4, 6, 7 with a tail: 0 is adjacent to 1, 2, 4 and 3, 3 to
// 0 and 5. Level one drops 3 and 5, which leaves 0 with degree 3; level two
// drops 0; level three is the complete 5.
Graph cascadesOverThreeLevels() {
    Graph g = graphWithEdges(8, {{0, 1}, {0, 2}, {0, 4}, {0, 3}, {3, 5}});
    const std::size_t completeFive[] = {1, 2, 4, 6, 7};
    for (const std::size_t a : completeFive) {
        for (const std::size_t b : completeFive) {
            g[a][b] = a != b;
        }
    }
    return g;
}

TEST(FindSubgraph, DecidesTheFourCoreAndPrintsOnlyOnSuccess) {
    const struct {
        const char* reason;
        Graph g;
        bool found;
        Vertices vertices;
        std::string printed;
    } cases[] = {
        {"fewer than k vertices", completeGraph(3), false, {}, ""},
        {"k vertices cannot give anyone k neighbours", completeGraph(4), false, {}, ""},
        {"complete on k + 1", completeGraph(5), true, {0, 1, 2, 3, 4}, completeOnFiveText},
        {"k + 1 not complete fails without pruning", completeOnFiveLessOnePair(), false, {}, ""},
        {"fails at the second level", failsAtTheSecondLevel(), false, {}, ""},
        {"complete on 7: the whole graph at the first level",
         completeGraph(7),
         true,
         {0, 1, 2, 3, 4, 5, 6},
         "the 4-subgraph:\n"
         "the graph:\n"
         "0, 1, 1, 1, 1, 1, 1, \n"
         "1, 0, 1, 1, 1, 1, 1, \n"
         "1, 1, 0, 1, 1, 1, 1, \n"
         "1, 1, 1, 0, 1, 1, 1, \n"
         "1, 1, 1, 1, 0, 1, 1, \n"
         "1, 1, 1, 1, 1, 0, 1, \n"
         "1, 1, 1, 1, 1, 1, 0, \n"},
        {"cascade: only the deciding level prints",
         cascadesOverThreeLevels(),
         true,
         {1, 2, 4, 6, 7},
         completeOnFiveText},
        {"no edges: everyone dropped, then the empty level fails", graphWithEdges(7, {}), false, {}, ""},
    };
    for (const auto& c : cases) {
        const SearchOutcome outcome = search(4, c.g, firstVertices(static_cast<std::int32_t>(c.g.size())));
        EXPECT_EQ(c.found, outcome.found) << c.reason;
        EXPECT_EQ(c.vertices, outcome.vertices) << c.reason;
        EXPECT_EQ(c.printed, outcome.printed) << c.reason;
    }
}

TEST(FindSubgraph, SelfLoopsNeitherCountNorDisappear) {
    // Triangle 0-1-2 with a self-loop on 0, and 3 adjacent to 0 with a
    // self-loop: counted, the loop would give 3 the two neighbours that k = 2
    // asks for. The printed core keeps the loop on 0 as it was.
    const Graph g = withSelfLoop(withSelfLoop(graphWithEdges(4, {{0, 1}, {0, 2}, {1, 2}, {0, 3}}), 0), 3);
    const SearchOutcome outcome = search(2, g, firstVertices(4));
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ((Vertices{0, 1, 2}), outcome.vertices);
    EXPECT_EQ("the 2-subgraph:\nthe graph:\n1, 1, 1, \n1, 0, 1, \n1, 1, 0, \n", outcome.printed);
}

TEST(FindSubgraph, CarriesTheCallersLabelsThroughEveryLevel) {
    // The cascade again, its rows labelled as rows of some larger graph.
    const SearchOutcome outcome = search(4, cascadesOverThreeLevels(), {3, 5, 8, 13, 21, 34, 55, 89});
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ((Vertices{5, 8, 21, 55, 89}), outcome.vertices);
}

TEST(FindSubgraph, NoCoreInAnEmptyMatrixWhateverK) {
    // Regression: k = 0 and k = -1 used to report the empty matrix as a found
    // subgraph (through "nothing dropped" and through the k + 1 check).
    for (const std::int32_t k : {-1, 0, 1, 4}) {
        const SearchOutcome outcome = search(k, Graph{}, {});
        EXPECT_FALSE(outcome.found) << "k = " << k;
        EXPECT_EQ(Vertices{}, outcome.vertices) << "k = " << k;
        EXPECT_EQ("", outcome.printed) << "k = " << k;
    }
}

TEST(FindSubgraph, NonPositiveKKeepsEveryVertex) {
    const struct {
        const char* reason;
        std::int32_t k;
        Graph g;
        std::string printed;
    } cases[] = {
        {"k = 0, one vertex: the k + 1 case", 0, completeGraph(1), "the 0-subgraph:\nthe graph:\n0, \n"},
        {"k = 0, isolated vertices", 0, graphWithEdges(2, {}), "the 0-subgraph:\nthe graph:\n0, 0, \n0, 0, \n"},
        {"k = -3, isolated vertices", -3, graphWithEdges(2, {}), "the -3-subgraph:\nthe graph:\n0, 0, \n0, 0, \n"},
    };
    for (const auto& c : cases) {
        const auto n = static_cast<std::int32_t>(c.g.size());
        const SearchOutcome outcome = search(c.k, c.g, firstVertices(n));
        EXPECT_TRUE(outcome.found) << c.reason;
        EXPECT_EQ(firstVertices(n), outcome.vertices) << c.reason;
        EXPECT_EQ(c.printed, outcome.printed) << c.reason;
    }
}

}  // namespace
