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
// the next heading, no count), with \n or \r\n line ends. It reads only what
// varies, the graph's rows and the count, and refuses a graph that is not
// symmetric with a zero diagonal, or has no 4-core. It then writes the report
// that ksubgraph writes for that graph, in the form found (its core by the
// program's own search, its matrices by the program's own writer), and
// returns nothing unless the text is exactly that report.
//
// A refusal, in `refusal`, names the first line that differs, what was
// expected there and what was found; a vertex line that lists other vertices
// is named before the found matrix, whose rows follow from the list. The
// graph's rows and the count are read first, so a line there that is no row
// or count is named before any line above it.
//
// `more` says that the input goes on past `text` (it was cut at
// maxReportBytes): a report that would need that rest is refused as too long.
std::optional<Report> readReport(std::string_view text, bool more, Refusal& refusal);

}  // namespace draw

#endif  // KSUBGRAPH_DRAW_READER_H
