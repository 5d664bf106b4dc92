/*
 * Turns a printed report back into matrices, a vertex list and a count, then checks that these
 * agree with each other. parseReport moves a Lines cursor forward through heading, found matrix,
 * vertex line, generated matrix and, for merged streams, the count; each step must succeed before
 * the next one reads. reportProblems takes the parsed result and recomputes the core from the
 * generated matrix, so a well-formed report can still be rejected there. isBreakThenCount stands
 * apart and matches the text of standard error directly.
 */
#include "report.h"

#include <cctype>
#include <cstddef>
#include <sstream>

#include "reference_core.h"

namespace {

// Cursor over the split text: next is the line to read, and peek is valid only while done() is
// false, so callers test done() first.
struct Lines {
    std::vector<std::string> lines;
    std::size_t next = 0;

    bool done() const { return next == lines.size(); }
    const std::string& peek() const { return lines[next]; }
};

Lines splitLines(const std::string& text) {
    Lines result;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        result.lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Text that ends in a line break adds no empty last line: "a\nb\n" gives two lines, and "a\nb"
    // gives the same two.
    if (start != text.size()) {
        result.lines.push_back(text.substr(start));  // an unterminated last line
    }
    return result;
}

// A matrix line of width n is n entries, each "0, " or "1, ".
bool parseMatrixLine(const std::string& line, std::vector<bool>& row) {
    if (line.empty() || line.size() % 3 != 0) {
        return false;
    }
    row.clear();
    // Entries are three characters wide, so "0, 1, 1, " is 9 long and yields three; the length
    // check above keeps line[at] and the two characters after it in range.
    for (std::size_t at = 0; at < line.size(); at += 3) {
        const char digit = line[at];
        if ((digit != '0' && digit != '1') || line.compare(at + 1, 2, ", ") != 0) {
            return false;
        }
        row.push_back(digit == '1');
    }
    return true;
}

// "the graph:" then as many matrix lines as the first one has entries.
bool parseMatrix(Lines& in, Graph& g, std::string& why) {
    if (in.done() || in.peek() != "the graph:") {
        why = "expected \"the graph:\" at line " + std::to_string(in.next + 1);
        return false;
    }
    ++in.next;
    g.clear();
    std::vector<bool> row;
    // The first row fixes the size, so it has to be read before the condition can call g.front():
    // a first line of 7 entries demands 7 rows, each 7 wide. The result is therefore square and
    // never empty.
    do {
        if (in.done() || !parseMatrixLine(in.peek(), row) || (!g.empty() && row.size() != g.front().size())) {
            why = "expected a matrix line at line " + std::to_string(in.next + 1);
            return false;
        }
        g.push_back(row);
        ++in.next;
    } while (g.size() < g.front().size());
    return true;
}

// "sub v: " and then "<number>, " for each vertex; returns what follows.
bool parseVertexLine(const std::string& line, std::vector<std::int32_t>& vertices, std::string& rest) {
    const std::string heading = "sub v: ";
    if (line.compare(0, heading.size(), heading) != 0) {
        return false;
    }
    std::size_t at = heading.size();
    // Stops at the first character that does not start a number, leaving it for the caller: "sub
    // v: 0, 12, the graph:" stores 0 and 12 and leaves "the graph:" in rest.
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) != 0) {
        std::size_t end = at;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])) != 0) {
            ++end;
        }
        if (line.compare(end, 2, ", ") != 0) {
            return false;
        }
        vertices.push_back(std::stoi(line.substr(at, end - at)));
        at = end + 2;
    }
    rest = line.substr(at);
    return true;
}

}  // namespace

std::optional<Report> parseReport(const std::string& text, Streams streams, std::string& why) {
    Report report;
    Lines in = splitLines(text);
    // splitLines accepts an unterminated last line, so a missing final line break has to be caught
    // on the text itself.
    if (text.empty() || text.back() != '\n') {
        why = "the report does not end with a line break";
        return std::nullopt;
    }
    if (in.done() || in.peek() != "the 4-subgraph:") {
        why = "expected \"the 4-subgraph:\" on line 1";
        return std::nullopt;
    }
    ++in.next;
    if (!parseMatrix(in, report.found, why)) {
        return std::nullopt;
    }

    std::string rest;
    if (in.done() || !parseVertexLine(in.peek(), report.vertices, rest)) {
        why = "expected the vertex line at line " + std::to_string(in.next + 1);
        return std::nullopt;
    }
    if (streams == Streams::outputOnly) {
        // Without standard error, the next heading shares the vertex line.
        if (rest.empty()) {
            why = "standard output alone broke the vertex line";
            return std::nullopt;
        }
        // The cursor stays on this line, now cut down to what followed the last vertex, so
        // parseMatrix finds its "the graph:" heading there.
        in.lines[in.next] = rest;
    } else {
        if (!rest.empty()) {
            why = "the vertex line goes on after its last vertex: \"" + rest + "\"";
            return std::nullopt;
        }
        ++in.next;
    }
    if (!parseMatrix(in, report.generated, why)) {
        return std::nullopt;
    }

    if (streams == Streams::merged) {
        const std::string prefix = "in ";
        const std::string suffix = " search";
        const std::string line = in.done() ? "" : in.peek();
        // The strict comparison leaves at least one character between prefix and suffix, which
        // also keeps the substr length below from wrapping: "in 12 search" has 12 characters, 3 +
        // 7 of them fixed, leaving "12".
        const bool framed = line.size() > prefix.size() + suffix.size() &&
                            line.compare(0, prefix.size(), prefix) == 0 &&
                            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
        const std::string count = framed ? line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()) : "";
        if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) {
            why = "expected \"in N search\" at line " + std::to_string(in.next + 1);
            return std::nullopt;
        }
        report.searches = std::stoll(count);
        ++in.next;
    }
    if (!in.done()) {
        why = "unexpected text after the report at line " + std::to_string(in.next + 1);
        return std::nullopt;
    }
    return report;
}

std::string reportProblems(const Report& report) {
    std::ostringstream problems;
    const Graph& g = report.generated;
    const std::size_t n = g.size();
    if (n != 7) {
        problems << "the generated graph has " << n << " vertices; ";
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (g[i][i]) {
            problems << "vertex " << i << " has a self-loop; ";
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (g[i][j] != g[j][i]) {
                problems << "entries [" << i << "][" << j << "] and [" << j << "][" << i << "] differ; ";
            }
        }
    }
    // A non-zero write position means a problem was recorded. Returning here also keeps coreOf
    // within the 64 vertices that its masks can hold.
    if (problems.tellp() != 0) {
        return problems.str();  // nothing further is meaningful
    }

    const auto core = reference::coreOf(g, 4);
    if (report.vertices != core) {
        // The two matrices number their rows differently: with vertices 1, 2, 4, 5, 6, row 0 of
        // the found matrix is vertex 1 of the generated one. Rendering g by the core rows and
        // found by 0..m-1 lines them up by position.
        problems << "the vertex line is not the 4-core of the generated graph; ";
    } else if (reference::matrixText(g, core) !=
               reference::matrixText(report.found, firstVertices(static_cast<std::int32_t>(report.found.size())))) {
        problems << "the found matrix is not the subgraph its vertices induce; ";
    }
    const std::size_t m = report.found.size();
    // Each member of a 4-core needs four neighbours inside it, so a non-empty core has at least 5
    // vertices, and the generated graph has only 7.
    if (m < 5 || m > 7) {
        problems << "the found subgraph has " << m << " vertices; ";
    }
    if (report.searches && *report.searches < 1) {
        problems << "the count is " << *report.searches << "; ";
    }
    return problems.str();
}

bool isBreakThenCount(const std::string& text, const std::string& rest) {
    const std::string head = "\nin ";
    // Refusing a leading '0' rules out a zero count and padded ones such as "07" in one test.
    if (text.compare(0, head.size(), head) != 0 || text.size() == head.size() || text[head.size()] == '0') {
        return false;
    }
    // For "\nin 12 search\n" the digits start at 4 and digitsEnd is 6. Equal to head.size() means
    // no digits at all, and npos means the text ends inside the number.
    const std::size_t digitsEnd = text.find_first_not_of("0123456789", head.size());
    return digitsEnd != head.size() && digitsEnd != std::string::npos &&
           text.compare(digitsEnd, std::string::npos, " search\n" + rest) == 0;
}
