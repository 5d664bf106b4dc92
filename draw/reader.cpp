#include "reader.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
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
constexpr std::string_view separator = ", ";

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
    constexpr unsigned char firstPrintable = ' ';
    constexpr unsigned char lastPrintable = '~';
    constexpr unsigned nibbleBits = 4;
    constexpr unsigned nibbleMask = (1U << nibbleBits) - 1U;
    for (std::size_t i = 0; i < line.size() && i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= firstPrintable && byte <= lastPrintable && byte != '"' && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            constexpr std::string_view hex = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> nibbleBits];
            out += hex[byte & nibbleMask];
        }
    }
    out += line.size() > shown ? "\"..." : "\"";
    return out;
}

std::string listed(const std::vector<std::int32_t>& vertices) {
    std::string out;
    for (const std::int32_t v : vertices) {
        if (!out.empty()) {
            out += ", ";
        }
        out += std::to_string(v);
    }
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The text, line by line; a line's \r\n counts as its break.
class Lines {
public:
    Lines(std::string_view text, bool more) : text_(text), more_(more) {}

    // next returns the next line without its break, or refuses, saying that
    // `expected` was due: at the end of the text, or at a line that lacks its
    // break, since every line of a report ends with one.
    std::string_view next(std::string_view expected) {
        const std::size_t line = number_ + 1;
        const std::size_t end = text_.find('\n', offset_);
        if (end == std::string_view::npos) {
            if (more_) {
                refuse(line, "the input is longer than any report (over " + std::to_string(maxReportBytes) + " bytes)");
            }
            if (offset_ == text_.size()) {
                refuse(line, "the report ends early: expected " + std::string(expected));
            }
            refuse(line, "the report is cut short: the line has no line break");
        }
        std::string_view text = text_.substr(offset_, end - offset_);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        offset_ = end + 1;
        number_ = line;
        return text;
    }

    // expectEnd refuses anything after the report's last line.
    void expectEnd() const {
        if (offset_ < text_.size() || more_) {
            refuse(number_ + 1, "text after the report");
        }
    }

    [[nodiscard]] std::size_t number() const { return number_; }

private:
    std::string_view text_;
    bool more_;
    std::size_t offset_ = 0;
    std::size_t number_ = 0;
};

void expectHeading(Lines& lines, std::string_view heading) {
    const std::string_view line = lines.next("\"" + std::string(heading) + "\"");
    if (line != heading) {
        refuse(lines.number(), "expected \"" + std::string(heading) + "\", found " + quoted(line));
    }
}

// parseRow reads a matrix row, "0, " or "1, " per entry. `matrix` names the
// matrix in messages.
std::vector<bool> parseRow(std::string_view line, std::size_t number, std::string_view matrix) {
    if (line.empty()) {
        refuse(number, "expected a row of " + std::string(matrix) + ", found an empty line");
    }
    std::vector<bool> row;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t comma = line.find(separator, at);
        if (comma == std::string_view::npos) {
            refuse(number, "expected a row of " + std::string(matrix) + " (each entry followed by \", \"), found " +
                               quoted(line));
        }
        const std::string_view entry = line.substr(at, comma - at);
        if (entry != "0" && entry != "1") {
            refuse(number, "entry " + quoted(entry) + " of " + std::string(matrix) + " is neither 0 nor 1");
        }
        if (row.size() == graphVertices) {
            refuse(number, "the row has more entries than the graph's " + std::to_string(graphVertices) + " vertices");
        }
        row.push_back(entry == "1");
        at = comma + separator.size();
    }
    return row;
}

// plainDecimal is true for digits as stream insertion writes a number: no
// sign, no leading zero, and here at most `most` of them.
bool plainDecimal(std::string_view digits, std::size_t most) {
    return !digits.empty() && digits.size() <= most && (digits.size() == 1 || digits[0] != '0') &&
           digits.find_first_not_of("0123456789") == std::string_view::npos;
}

std::int64_t decimalValue(std::string_view digits) {
    constexpr std::int64_t base = 10;
    return std::accumulate(digits.begin(), digits.end(), std::int64_t{0},
                           [](std::int64_t sum, char d) { return (sum * base) + (d - '0'); });
}

// parseVertex reads a vertex number as the program writes it: plain decimal.
std::int32_t parseVertex(std::string_view token, std::size_t number) {
    constexpr std::size_t mostDigits = 9;  // far past the range, and within 32 bits
    const bool negative = startsWith(token, "-");
    const std::string_view digits = negative ? token.substr(1) : token;
    if (!plainDecimal(digits, mostDigits)) {
        refuse(number, "expected a vertex number, found " + quoted(token));
    }
    const auto value = static_cast<std::int32_t>(decimalValue(digits));
    if (negative || value >= static_cast<std::int32_t>(graphVertices)) {
        refuse(number, "vertex " + std::string(token) + " is out of range: the graph's vertices are 0 to " +
                           std::to_string(graphVertices - 1));
    }
    return value;
}

// parseCount reads "in N search", N the attempts: at least 1, and no more
// than the program's 32-bit counter holds.
std::int32_t parseCount(std::string_view line, std::size_t number) {
    constexpr std::string_view before = "in ";
    constexpr std::string_view after = " search";
    const bool framed = line.size() > before.size() + after.size() && startsWith(line, before) &&
                        line.substr(line.size() - after.size()) == after;
    const std::string_view digits =
        framed ? line.substr(before.size(), line.size() - before.size() - after.size()) : std::string_view{};
    constexpr std::size_t mostDigits = 10;  // as many as 2147483647 has
    if (!plainDecimal(digits, mostDigits)) {
        refuse(number, "expected the count \"in <attempts> search\", found " + quoted(line));
    }
    const std::int64_t value = decimalValue(digits);
    if (value < 1 || value > std::numeric_limits<std::int32_t>::max()) {
        refuse(number, "the count " + std::string(digits) + " is not a number of attempts (1 to " +
                           std::to_string(std::numeric_limits<std::int32_t>::max()) + ")");
    }
    return static_cast<std::int32_t>(value);
}

// A matrix as read, with the line of each row.
struct Rows {
    Graph matrix;
    std::vector<std::size_t> lines;
};

// expectSimple refuses a matrix with a 1 on its diagonal or an entry that its
// mirror image does not match: neither is an undirected graph without loops.
void expectSimple(const Rows& rows, std::string_view matrix) {
    const std::size_t n = rows.matrix.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (rows.matrix[i][i]) {
            refuse(rows.lines[i], std::string(matrix) + " has a 1 on its diagonal, at row " + std::to_string(i));
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            if (rows.matrix[i][j] != rows.matrix[j][i]) {
                refuse(rows.lines[i], std::string(matrix) + " is not symmetric: entry (" + std::to_string(i) + ", " +
                                          std::to_string(j) + ") is " + (rows.matrix[i][j] ? "1" : "0") + ", entry (" +
                                          std::to_string(j) + ", " + std::to_string(i) + ") is " +
                                          (rows.matrix[j][i] ? "1" : "0"));
            }
        }
    }
}

// readFound reads the found matrix's rows up to the vertex line, which it
// returns; the matrix must be square.
std::string_view readFound(Lines& lines, Rows& found) {
    std::string_view line = lines.next("a row of the found matrix");
    while (!startsWith(line, vertexPrefix)) {
        if (found.matrix.size() == graphVertices) {
            refuse(lines.number(), "expected the vertex line \"sub v: ...\", found " + quoted(line));
        }
        found.matrix.push_back(parseRow(line, lines.number(), "the found matrix"));
        found.lines.push_back(lines.number());
        line = lines.next("a row of the found matrix, or the vertex line \"sub v: ...\"");
    }
    const std::size_t m = found.matrix.size();
    if (m == 0) {
        refuse(lines.number(), "the found matrix has no rows");
    }
    const std::size_t columns = found.matrix[0].size();
    for (std::size_t a = 0; a < m; ++a) {
        const std::size_t entries = found.matrix[a].size();
        if (entries != columns) {
            refuse(found.lines[a], "the row has " + std::to_string(entries) + " entries, the found matrix's first " +
                                       std::to_string(columns));
        }
    }
    if (columns != m) {
        refuse(lines.number(), "the found matrix has " + std::to_string(m) + " rows of " + std::to_string(columns) +
                                   " entries: it is not square");
    }
    return line;
}

// readVertices reads the vertex line's list, one vertex per row of the found
// matrix. It returns true where standard output alone ran the line into the
// next heading.
bool readVertices(std::string_view line, std::size_t number, std::size_t rows, std::vector<std::int32_t>& core) {
    std::string_view rest = line.substr(vertexPrefix.size());
    bool headingJoined = false;
    while (!rest.empty() && !headingJoined) {
        if (rest == graphHeading) {
            headingJoined = true;
            continue;
        }
        const std::size_t comma = rest.find(separator);
        if (comma == std::string_view::npos) {
            refuse(number, "expected a vertex number followed by \", \", found " + quoted(rest));
        }
        const std::int32_t v = parseVertex(rest.substr(0, comma), number);
        if (!core.empty() && v <= core.back()) {
            refuse(number, "vertex " + std::to_string(v) + " follows " + std::to_string(core.back()) +
                               ": the list does not ascend");
        }
        core.push_back(v);
        rest.remove_prefix(comma + separator.size());
    }
    if (core.size() != rows) {
        refuse(number, "the line lists " + std::to_string(core.size()) + " vertices, the found matrix has " +
                           std::to_string(rows) + " rows");
    }
    return headingJoined;
}

// readGraph reads the whole graph's 7 rows of 7.
Rows readGraph(Lines& lines) {
    Rows graph;
    for (std::size_t i = 0; i < graphVertices; ++i) {
        const std::string_view row = lines.next("row " + std::to_string(i) + " of the graph");
        graph.matrix.push_back(parseRow(row, lines.number(), "the graph"));
        graph.lines.push_back(lines.number());
        if (graph.matrix.back().size() != graphVertices) {
            refuse(lines.number(), "the row has " + std::to_string(graph.matrix.back().size()) +
                                       " entries, the graph " + std::to_string(graphVertices) + " vertices");
        }
    }
    return graph;
}

// expectSubgraph refuses a found matrix that is not the graph's subgraph on
// the listed vertices.
void expectSubgraph(const Rows& found, const Graph& graph, const std::vector<std::int32_t>& core) {
    const std::size_t m = core.size();
    for (std::size_t a = 0; a < m; ++a) {
        for (std::size_t b = 0; b < m; ++b) {
            const auto u = static_cast<std::size_t>(core[a]);
            const auto v = static_cast<std::size_t>(core[b]);
            if (found.matrix[a][b] != graph[u][v]) {
                refuse(found.lines[a],
                       "the found matrix is not the graph's subgraph on the listed vertices: its entry (" +
                           std::to_string(a) + ", " + std::to_string(b) + ") is " + (found.matrix[a][b] ? "1" : "0") +
                           ", the graph's (" + std::to_string(u) + ", " + std::to_string(v) + ") " +
                           (graph[u][v] ? "1" : "0"));
            }
        }
    }
}

// expectCore refuses listed vertices that are not the graph's 4-core, as
// the program's own search finds it.
void expectCore(const Graph& graph, const std::vector<std::int32_t>& core, std::size_t vertexLine) {
    subVertices.resize(graphVertices);
    std::iota(subVertices.begin(), subVertices.end(), 0);
    if (!findCore(searchedCore, graph)) {
        refuse(vertexLine, "the graph has no 4-core, yet the line lists vertices " + listed(core));
    }
    if (subVertices != core) {
        refuse(vertexLine, "vertices " + listed(core) + " are not the graph's 4-core, which is " + listed(subVertices));
    }
}

Report readSound(std::string_view text, bool more) {
    Lines lines(text, more);
    expectHeading(lines, coreHeading);
    expectHeading(lines, graphHeading);
    Rows found;
    const std::string_view vertexText = readFound(lines, found);
    const std::size_t vertexLine = lines.number();
    Report report;
    const bool headingJoined = readVertices(vertexText, vertexLine, found.matrix.size(), report.core);
    if (!headingJoined) {
        expectHeading(lines, graphHeading);
    }
    Rows graph = readGraph(lines);
    // The count goes to standard error with the vertex line's break: both or
    // neither are there.
    if (!headingJoined) {
        const std::string_view count = lines.next("the count \"in <attempts> search\"");
        report.attempts = parseCount(count, lines.number());
    }
    lines.expectEnd();

    // What the lines say must hold together.
    expectSimple(found, "the found matrix");
    expectSimple(graph, "the graph");
    expectSubgraph(found, graph.matrix, report.core);
    expectCore(graph.matrix, report.core, vertexLine);
    report.graph = std::move(graph.matrix);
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
