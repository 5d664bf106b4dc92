#ifndef KSUBGRAPH_DRAW_READER_H
#define KSUBGRAPH_DRAW_READER_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adjacency_matrix.h"

namespace draw {

// A sound report of ksubgraph, as read back from its text.
struct Report {
    Graph graph;                           // the whole graph, 7 vertices
    std::vector<std::int32_t> core;        // its 4-core's vertices, ascending
    std::optional<std::int32_t> attempts;  // none in the standard-output-only form
};

// Why a report was refused: the 1-based line, and what is wrong there.
struct Refusal {
    std::size_t line = 0;
    std::string what;
};

// maxReportBytes bounds what is read: the longest report ksubgraph writes,
// with Windows line ends, is under 500 bytes.
constexpr std::size_t maxReportBytes = 4096;

// readReport reads one report in any form the program leaves: both streams
// merged (a console, 2>&1), standard output alone (the vertex line runs into
// the next heading, no count), with \n or \r\n line ends. It returns nothing,
// saying why in `refusal`, unless the text is exactly such a report and the
// report is sound: both matrices square, 0/1, symmetric, zero on the
// diagonal; the vertex list ascending and in range; the found matrix the
// graph's subgraph on those vertices; those vertices the graph's 4-core.
//
// `more` says that the input goes on past `text` (it was cut at
// maxReportBytes): a report that would need that rest is refused as too long.
std::optional<Report> readReport(std::string_view text, bool more, Refusal& refusal);

}  // namespace draw

#endif  // KSUBGRAPH_DRAW_READER_H
