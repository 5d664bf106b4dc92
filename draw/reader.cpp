#include "reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "adjacency_matrix.h"
#include "subgraph_search.h"

// The search's process-wide state; in this program the reader is its only
// user.
std::vector<std::int32_t> subVertices;

namespace draw {
namespace {

constexpr std::int32_t searchedCore = 4;
constexpr std::size_t graphVertices = 7;

constexpr std::string_view coreHeading = "the 4-subgraph:";
constexpr std::string_view graphHeading = "the graph:";
constexpr std::string_view vertexPrefix = "sub v: ";

// Thrown inside the reader only: readReport turns it into its answer.
struct Refused {
    Refusal refusal;
};

[[noreturn]] void refuse(std::size_t line, std::string what) {
    throw Refused{{line, std::move(what)}};
}

// quoted shows a line in a message: at most 40 bytes, in quotes, anything
// that is not printable ASCII as \xHH, so that no input can garble the
// terminal that shows the message.
std::string quoted(std::string_view line) {
    constexpr std::size_t shown = 40;
    std::string out = "\"";
    for (const char c : line.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte <= '~' && byte != '"' && byte != '\\') {
            out += c;
        } else {
            std::array<char, sizeof "\\xff"> escaped{};
            static_cast<void>(std::snprintf(escaped.data(), escaped.size(), "\\x%02x", byte));
            out += escaped.data();
        }
    }
    out += line.size() > shown ? "\"..." : "\"";
    return out;
}

// The text's lines, numbered from 1, without their line ends.
struct Lines {
    std::vector<std::string_view> text;
    std::string_view rest;     // after the last line break
    bool more = false;         // the input went on past the text
    bool crlf = false;         // the first line's end is \r\n
    std::size_t otherEnd = 0;  // the first line that ends otherwise, if any
};

// linesOf cuts the text at each \n. A stream ends every line alike, so the
// report's line end is its first line's.
Lines linesOf(std::string_view text, bool more) {
    Lines lines;
    lines.more = more;
    const std::size_t firstEnd = text.find('\n');
    lines.crlf = firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';
    std::size_t start = 0;
    for (std::size_t end = 0; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        const std::string_view line = text.substr(start, end - start);
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr != lines.crlf && lines.otherEnd == 0) {
            lines.otherEnd = lines.text.size() + 1;
        }
        lines.text.push_back(cr ? line.substr(0, line.size() - 1) : line);
    }
    lines.rest = text.substr(start);
    return lines;
}

// lineAt is line `number`, or a refusal: of the first line that ends
// otherwise, where it is no later than `number`, or, past the last line
// break, saying that `expected` was due.
std::string_view lineAt(const Lines& lines, std::size_t number, const std::string& expected) {
    if (lines.otherEnd != 0 && number >= lines.otherEnd) {
        refuse(lines.otherEnd, lines.crlf ? R"(the line ends in \n, the report's first line in \r\n)"
                                          : R"(the line ends in \r\n, the report's first line in \n)");
    }
    if (number <= lines.text.size()) {
        return lines.text[number - 1];
    }
    number = lines.text.size() + 1;
    if (lines.more) {
        refuse(number, "the input is longer than any report (over " + std::to_string(maxReportBytes) + " bytes)");
    }
    if (!lines.rest.empty()) {
        refuse(number, "the report is cut short: the line has no line break");
    }
    refuse(number, "the report ends early: expected " + expected);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

void expectLine(const Lines& lines, std::size_t number, std::string_view expected) {
    const std::string_view found = lineAt(lines, number, quoted(expected));
    if (found != expected) {
        refuse(number, "expected " + quoted(expected) + ", found " + quoted(found));
    }
}

// readGraph reads the graph's rows from line `first` on: 7 entries, each 0 or
// 1 and followed by ", ". How each is written is left to the comparison.
Graph readGraph(const Lines& lines, std::size_t first) {
    Graph graph(graphVertices);
    for (std::size_t i = 0; i < graphVertices; ++i) {
        const std::string row = "row " + std::to_string(i) + " of the graph";
        const std::string_view line = lineAt(lines, first + i, row);
        const char* at = line.data();
        const char* const end = at + line.size();
        for (std::size_t j = 0; j < graphVertices; ++j) {
            int entry = -1;
            const std::from_chars_result read = std::from_chars(at, end, entry);
            if (read.ec != std::errc{} || (entry != 0 && entry != 1) || end - read.ptr < 2 || read.ptr[0] != ',' ||
                read.ptr[1] != ' ') {
                refuse(first + i,
                       "expected " + row + R"( (7 entries of 0 or 1, each followed by ", "), found )" + quoted(line));
            }
            graph[i].push_back(entry == 1);
            at = read.ptr + 2;
        }
    }
    return graph;
}

// readCount reads the count "in N search", N the attempts: at least 1, and no
// more than the program's 32-bit counter holds.
std::int32_t readCount(const Lines& lines, std::size_t number) {
    const std::string form = R"(the count "in <attempts> search")";
    const std::string_view line = lineAt(lines, number, form);
    constexpr std::string_view before = "in ";
    const char* const digits = line.data() + std::min(before.size(), line.size());
    std::int32_t count = 0;
    const std::from_chars_result read = std::from_chars(digits, line.data() + line.size(), count);
    if (!startsWith(line, before) || read.ec == std::errc::invalid_argument) {
        refuse(number, "expected " + form + ", found " + quoted(line));
    }
    if (read.ec != std::errc{} || count < 1) {
        refuse(number, "the count " + std::string(digits, read.ptr) + " is not a number of attempts (1 to " +
                           std::to_string(std::numeric_limits<std::int32_t>::max()) + ")");
    }
    return count;
}

// expectSimple refuses a graph with a 1 on its diagonal or an entry that its
// mirror image does not match, neither of which the program makes: the
// comparison cannot see them, since it writes the graph back as read.
void expectSimple(const Graph& graph, std::size_t first) {
    for (std::size_t i = 0; i < graphVertices; ++i) {
        if (graph[i][i]) {
            refuse(first + i, "the graph has a 1 on its diagonal, at row " + std::to_string(i));
        }
        for (std::size_t j = i + 1; j < graphVertices; ++j) {
            if (graph[i][j] != graph[j][i]) {
                refuse(first + i, "the graph is not symmetric: entry (" + std::to_string(i) + ", " + std::to_string(j) +
                                      ") is " + (graph[i][j] ? "1" : "0") + ", entry (" + std::to_string(j) + ", " +
                                      std::to_string(i) + ") is " + (graph[j][i] ? "1" : "0"));
            }
        }
    }
}

// reportFor is what ksubgraph writes once its search found `core` in `graph`,
// in its words and by its own matrix writer; the vertex line's break and the
// count, which go to standard error, only where both streams were kept.
std::string reportFor(const Graph& graph, const std::vector<std::int32_t>& core, std::optional<std::int32_t> attempts) {
    Graph found;
    inducedSubgraph(core, graph, found);
    std::string out(coreHeading);
    out += '\n';
    printGraph(found, out);
    out += vertexPrefix;
    for (const std::int32_t v : core) {
        out += std::to_string(v) + ", ";
    }
    if (attempts) {
        out += '\n';
    }
    printGraph(graph, out);
    if (attempts) {
        out += "in " + std::to_string(*attempts) + " search\n";
    }
    return out;
}

// expectReport refuses the first line that is not the expected report's,
// except that a vertex line that lists other vertices is named before the
// found matrix, whose rows follow from that list.
void expectReport(const Lines& lines, const std::string& report, std::size_t vertexLine) {
    std::vector<std::string_view> expected;
    for (std::size_t start = 0, end = 0; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
        expected.emplace_back(report.data() + start, end - start);
    }
    for (std::size_t n = 1; n <= expected.size(); ++n) {
        if (lineAt(lines, n, quoted(expected[n - 1])) != expected[n - 1] && n < vertexLine &&
            vertexLine <= lines.text.size() && startsWith(lines.text[vertexLine - 1], vertexPrefix)) {
            expectLine(lines, vertexLine, expected[vertexLine - 1]);
        }
        expectLine(lines, n, expected[n - 1]);
    }
    if (lines.text.size() > expected.size() || !lines.rest.empty() || lines.more) {
        refuse(expected.size() + 1, "text after the report");
    }
}

Report readSound(std::string_view text, bool more) {
    const Lines lines = linesOf(text, more);
    // Every report opens alike. Past that, the first line that ends in the
    // graph's heading starts the graph, which decides the rest: that heading
    // has a line of its own where both streams were kept, and ends the vertex
    // line where standard output alone was.
    expectLine(lines, 1, coreHeading);
    expectLine(lines, 2, graphHeading);
    std::size_t heading = 3;
    while (!endsWith(lineAt(lines, heading, "the graph"), graphHeading)) {
        ++heading;
    }
    const bool bothStreams = lines.text[heading - 1] == graphHeading;

    Report report;
    report.graph = readGraph(lines, heading + 1);
    if (bothStreams) {
        report.attempts = readCount(lines, heading + 1 + graphVertices);
    }
    expectSimple(report.graph, heading + 1);
    subVertices.resize(graphVertices);
    std::iota(subVertices.begin(), subVertices.end(), 0);
    if (!findCore(searchedCore, report.graph)) {
        refuse(bothStreams ? heading - 1 : heading, "the graph has no 4-core, and ksubgraph reports none");
    }
    report.core = subVertices;
    // The headings and the found matrix before the vertex line.
    const std::size_t vertexLine = report.core.size() + 3;
    expectReport(lines, reportFor(report.graph, report.core, report.attempts), vertexLine);
    return report;
}

}  // namespace

std::optional<Report> readReport(std::string_view text, bool more, Refusal& refusal) {
    try {
        return readSound(text, more);
    } catch (const Refused& refused) {
        refusal = refused.refusal;
        return std::nullopt;
    }
}

}  // namespace draw
