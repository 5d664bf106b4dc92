#ifndef KSUBGRAPH_REPORT_H
#define KSUBGRAPH_REPORT_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "adjacency_matrix.h"

// A report as the program prints it, read back from its text.
struct Report {
    Graph found;
    std::vector<std::int32_t> vertices;
    Graph generated;
    std::optional<std::int64_t> searches;  // none when only standard output was read
};

enum class Streams {
    merged,      // both streams into one file, or a console
    outputOnly,  // standard output alone: no count, and no break after the vertex list
};

// parseReport reads the exact line layout of a report and returns nothing,
// saying why in `why`, when the text strays from it in any byte.
std::optional<Report> parseReport(const std::string& text, Streams streams, std::string& why);

// reportProblems checks a report against itself: the generated graph is a
// simple graph on 7 vertices, the listed vertices are exactly its 4-core (by
// the reference peeling), the found matrix is the subgraph they induce, and
// the count is at least 1 where it is known. Empty when all holds.
std::string reportProblems(const Report& report);

// isBreakThenCount is true when `text` is what standard error holds after a
// report: the vertex line's break, then "in N search" with N a positive count,
// then `rest`.
bool isBreakThenCount(const std::string& text, const std::string& rest = "");

#endif  // KSUBGRAPH_REPORT_H
