/*
 * Compares the text that the matrix printer writes, in both its forms, with literal expected
 * strings. One helper catches standard output and the other appends to a string that already holds
 * a line, so every printed matrix takes both routes and a form that overwrote its string would
 * fail. The last test covers the growth of a bit row on which building a matrix rests.
 */
#include "adjacency_matrix.h"

#include <gtest/gtest.h>

#include <string>

#include "captured_stdout.h"

namespace {

std::string printed(const Graph& g) {
    return capturedStdout([&] { printGraph(g); });
}

// What printGraph appends to a string that already holds a line: the same
// text after it, for a report's reader.
const std::string before = "the 4-subgraph:\n";
std::string appended(const Graph& g) {
    std::string out = before;
    printGraph(g, out);
    return out;
}

// The rows exist but are still empty after the first resize, so an entry may be written only once
// the loop has widened them.
Graph sizedGraph(std::size_t n) {
    Graph g;
    g.resize(n);
    for (auto& row : g) {
        row.resize(n);
    }
    return g;
}

TEST(PrintGraph, WritesHeadingAndEveryRowEndingInCommaBlank) {
    Graph onlyZeroAndTwoAdjacent = sizedGraph(3);
    onlyZeroAndTwoAdjacent[0][2] = true;
    onlyZeroAndTwoAdjacent[2][0] = true;

    const struct {
        const char* reason;
        Graph g;
        std::string expected;
    } cases[] = {
        {"no rows: the heading alone", Graph{}, "the graph:\n"},
        {"one vertex: a single 0", sizedGraph(1), "the graph:\n0, \n"},
        {"three vertices, 0 and 2 adjacent", onlyZeroAndTwoAdjacent,
         "the graph:\n"
         "0, 0, 1, \n"
         "0, 0, 0, \n"
         "1, 0, 0, \n"},
        {"a fresh 7 x 7 is all zeros", sizedGraph(7),
         "the graph:\n"
         "0, 0, 0, 0, 0, 0, 0, \n"
         "0, 0, 0, 0, 0, 0, 0, \n"
         "0, 0, 0, 0, 0, 0, 0, \n"
         "0, 0, 0, 0, 0, 0, 0, \n"
         "0, 0, 0, 0, 0, 0, 0, \n"
         "0, 0, 0, 0, 0, 0, 0, \n"
         "0, 0, 0, 0, 0, 0, 0, \n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, printed(c.g)) << c.reason;
        EXPECT_EQ(before + c.expected, appended(c.g)) << c.reason << ", appended to a string";
    }
}

TEST(PrintGraph, PrintsTheDiagonalAsStored) {
    Graph selfLoop = sizedGraph(2);
    // The program's own matrices keep the diagonal zero; a set bit here shows that the printer
    // neither skips nor clears it.
    selfLoop[1][1] = true;
    EXPECT_EQ("the graph:\n0, 0, \n0, 1, \n", printed(selfLoop));
    EXPECT_EQ(before + "the graph:\n0, 0, \n0, 1, \n", appended(selfLoop));
}

TEST(Graph, GrowingAWrittenRowKeepsItsBitsAndAppendsZeros) {
    std::vector<bool> row(3, false);
    row[0] = true;
    row[2] = true;
    row.resize(6);
    EXPECT_EQ((std::vector<bool>{true, false, true, false, false, false}), row);
}

}  // namespace
