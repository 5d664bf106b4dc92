// The report reader on a table of reports, sound and unsound: what it reads
// from each, or the line and the reason it gives for refusing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"
#include "reader.h"

namespace {

// The README's example, as a console shows it: 17 lines.
const std::vector<std::string> example = {
    "the 4-subgraph:",
    "the graph:",
    "0, 1, 1, 1, 1, ",
    "1, 0, 1, 1, 1, ",
    "1, 1, 0, 1, 1, ",
    "1, 1, 1, 0, 1, ",
    "1, 1, 1, 1, 0, ",
    "sub v: 0, 1, 2, 3, 6, ",
    "the graph:",
    "0, 1, 1, 1, 1, 0, 1, ",
    "1, 0, 1, 1, 1, 1, 1, ",
    "1, 1, 0, 1, 0, 1, 1, ",
    "1, 1, 1, 0, 0, 1, 1, ",
    "1, 1, 0, 0, 0, 1, 0, ",
    "0, 1, 1, 1, 1, 0, 0, ",
    "1, 1, 1, 1, 0, 0, 0, ",
    "in 34466 search",
};

// Puts `end` after each line, the last one included, as a whole report has it; an empty list gives
// an empty text. Cases that need the final break gone, or one break of another kind, cut it out of
// the result afterwards.
std::string joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// The example with `replaced` lines from line `number` (1-based) on replaced
// by `lines`.
std::string edited(std::size_t number, const std::vector<std::string>& lines, std::size_t replaced = 1) {
    std::vector<std::string> text(example.begin(), example.begin() + static_cast<std::ptrdiff_t>(number - 1));
    text.insert(text.end(), lines.begin(), lines.end());
    text.insert(text.end(), example.begin() + static_cast<std::ptrdiff_t>(number - 1 + replaced), example.end());
    return joined(text);
}

// Standard output alone: the vertex line runs into the next heading, and
// the count is missing.
std::vector<std::string> outputOnly() {
    std::vector<std::string> lines = example;
    lines[7] += "the graph:";
    lines.erase(lines.begin() + 16);
    lines.erase(lines.begin() + 8);
    return lines;
}

// A graph on 7 vertices with every edge: its core is all 7.
std::string complete() {
    std::vector<std::string> lines = {"the 4-subgraph:", "the graph:"};
    // The rows are built once and used twice, since a core of all 7 vertices has the whole graph
    // as its matrix. Each vertex has 6 neighbours, more than the 4 needed. The report comes to 19
    // lines, two more than the example.
    std::vector<std::string> rows;
    for (int i = 0; i < 7; ++i) {
        std::string row;
        for (int j = 0; j < 7; ++j) {
            // The separator follows the last entry too, as in the example; the reader refuses a
            // row without it.
            row += i == j ? "0, " : "1, ";
        }
        rows.push_back(row);
    }
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.emplace_back("sub v: 0, 1, 2, 3, 4, 5, 6, ");
    lines.emplace_back("the graph:");
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.emplace_back("in 1 search");
    return joined(lines);
}

// A report to be accepted, with the values to be read from it. `why` is shown when its case fails.
struct Sound {
    const char* why;
    std::string text;
    std::vector<std::int32_t> core;
    // Empty when the text has no count line, which is not the same as a count of 0.
    std::optional<std::int32_t> attempts;
    std::vector<bool> rowFour;  // the graph's row of vertex 4
};

// Each case goes through readReport with `more` false, so the text is the whole input. Core, count
// and graph are then compared separately.
TEST(DrawReport, ReadsEveryFormThatTheProgramLeaves) {
    // The 4-core of the example's graph: vertex 4 has only the neighbours 0, 1 and 5 and drops
    // out; that leaves vertex 5 with 1, 2 and 3, so it drops out as well. The five left are all
    // joined to each other, 4 neighbours each.
    const std::vector<std::int32_t> core = {0, 1, 2, 3, 6};
    const std::vector<bool> four = {true, true, false, false, false, true, false};
    // 2147483647, the most a std::int32_t holds, is accepted here, and the next test refuses
    // 2147483648; together they pin the upper bound from both sides.
    const std::vector<Sound> cases = {
        {"a console, or 2>&1", joined(example), core, 34466, four},
        {"Windows line ends", joined(example, "\r\n"), core, 34466, four},
        {"standard output alone", joined(outputOnly()), core, std::nullopt, four},
        {"standard output alone, Windows line ends", joined(outputOnly(), "\r\n"), core, std::nullopt, four},
        {"the largest count the program's counter holds", edited(17, {"in 2147483647 search"}), core, 2147483647, four},
        {"a core of all 7 vertices, found at the first attempt",
         complete(),
         {0, 1, 2, 3, 4, 5, 6},
         1,
         {true, true, true, true, false, true, true}},
    };
    for (const Sound& c : cases) {
        SCOPED_TRACE(c.why);
        draw::Refusal refusal;
        const std::optional<draw::Report> report = draw::readReport(c.text, false, refusal);
        // An assertion, because the lines below dereference the report. A failure here ends the
        // whole test, so the cases after it are not run.
        ASSERT_TRUE(report) << refusal.line << ": " << refusal.what;
        EXPECT_EQ(c.core, report->core);
        // Compares two optionals: an empty one equals only another empty one, so a reader that
        // filled in 0 for a missing count would fail.
        EXPECT_EQ(c.attempts, report->attempts);
        // Has to hold before row 4 is indexed, hence an assertion and not an expectation.
        ASSERT_EQ(7U, report->graph.size());
        EXPECT_EQ(c.rowFour, report->graph[4]);
    }
}

// A text to be refused, with the refusal expected in full: the line and the complete message, not
// just a part of it.
struct Unsound {
    const char* why;
    std::string text;
    bool more;  // the input went on past the text
    std::size_t line;
    std::string what;
};

TEST(DrawReport, RefusesWhatIsNotASoundReportNamingTheLine) {
    const std::string report = joined(example);
    const std::string notTheCore = edited(3,
                                          {"0, 1, 1, 1, 0, ", "1, 0, 1, 1, 1, ", "1, 1, 0, 1, 1, ", "1, 1, 1, 0, 1, ",
                                           "0, 1, 1, 1, 0, ", "sub v: 0, 1, 2, 3, 5, "},
                                          6);
    // A report of the usual 17 lines in which each line parses and the graph, having no edges, is
    // symmetric and free of loops. What remains to refuse is the missing core, named at the vertex
    // line, 8.
    std::string noCore = "the 4-subgraph:\nthe graph:\n";
    for (int i = 0; i < 5; ++i) {
        noCore += "0, 0, 0, 0, 0, \n";
    }
    noCore += "sub v: 0, 1, 2, 3, 4, \nthe graph:\n";
    for (int i = 0; i < 7; ++i) {
        noCore += "0, 0, 0, 0, 0, 0, 0, \n";
    }
    noCore += "in 5 search\n";
    // The parts of messages that several cases share. `rowOf` goes after "expected row N of the
    // graph ", and the offending line follows each of them in quotes. `vertices` holds the list
    // that the example's graph calls for, so it suits only cases that leave that graph as it is.
    const std::string count = "expected the count \"in <attempts> search\", found ";
    const std::string rowOf = "(7 entries of 0 or 1, each followed by \", \"), found ";
    const std::string vertices = "expected \"sub v: 0, 1, 2, 3, 6, \", found ";
    const std::vector<Unsound> cases = {
        // what does not parse, or is cut short
        {"nothing", "", false, 1, "the report ends early: expected \"the 4-subgraph:\""},
        {"yes | ksubgraph-draw", std::string(4096, 'y'), true, 1,
         "the input is longer than any report (over 4096 bytes)"},
        {"yes, cut at the limit",
         [] {
             std::string y;
             // Two bytes a turn reach 4096 exactly, after 2048 lines. The input goes on here as in
             // the case above, but its first line is complete, so that line is named and not the
             // length.
             while (y.size() < 4096) {
                 y += "y\n";
             }
             return y;
         }(),
         true, 1, "expected \"the 4-subgraph:\", found \"y\""},
        {"another k", edited(1, {"the 5-subgraph:"}), false, 1,
         "expected \"the 4-subgraph:\", found \"the 5-subgraph:\""},
        {"a backslash, shown escaped", edited(2, {"the graph:\\"}), false, 2,
         "expected \"the graph:\", found \"the graph:\\x5c\""},
        {"a tilde, the last printable byte, shown as it is", edited(2, {"the graph:~"}), false, 2,
         "expected \"the graph:\", found \"the graph:~\""},
        {"a line of 40 bytes, shown whole", edited(1, {std::string(40, 'x')}), false, 1,
         "expected \"the 4-subgraph:\", found \"" + std::string(40, 'x') + "\""},
        {"a line of 41 bytes, shown cut", edited(1, {std::string(41, 'x')}), false, 1,
         "expected \"the 4-subgraph:\", found \"" + std::string(40, 'x') + "\"..."},
        {"no graph after the found matrix", "the 4-subgraph:\nthe graph:\n0, 1, 2, \n", false, 4,
         "the report ends early: expected the graph"},
        {"a merged report under Wine 10 without a runtime folder",
         "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n" + report, false, 1,
         "expected \"the 4-subgraph:\", found \"error: XDG_RUNTIME_DIR is invalid or not\"..."},
        {"cut after line 12", report.substr(0, report.find("1, 1, 1, 0, 0")), false, 13,
         "the report ends early: expected row 3 of the graph"},
        {"the last line's break missing", report.substr(0, report.size() - 1), false, 17,
         "the report is cut short: the line has no line break"},
        {"2>&1 | head -n 16: no count", joined({example.begin(), example.end() - 1}), false, 17,
         "the report ends early: expected the count \"in <attempts> search\""},
        {"a line after the count", report + "\n", false, 18, "text after the report"},
        {"a sound report, but the input goes on", report, true, 18, "text after the report"},
        {"two reports", report + report, false, 18, "text after the report"},
        {"a line after the report, ended otherwise", report + "x\r\n", false, 18, "text after the report"},
        {"a count, yet the vertex line ran into the heading", joined(outputOnly()) + "in 5 search\n", false, 16,
         "text after the report"},
        {"one line end \\n among \\r\\n",
         [] {
             std::string text = joined(example, "\r\n");
             return text.erase(text.find("\r\nsub v"), 1);
         }(),
         false, 7, "the line ends in \\n, the report's first line in \\r\\n"},
        {"the last line alone ends in \\n among \\r\\n",
         [] {
             std::string text = joined(example, "\r\n");
             return text.erase(text.size() - 2, 1);
         }(),
         false, 17, "the line ends in \\n, the report's first line in \\r\\n"},
        {"one line end \\r\\n among \\n", edited(12, {"1, 1, 0, 1, 0, 1, 1, \r"}), false, 12,
         "the line ends in \\r\\n, the report's first line in \\n"},
        {"a bare carriage return", edited(10, {"0, 1, 1,\r1, 1, 0, 1, "}), false, 10,
         "expected row 0 of the graph " + rowOf + "\"0, 1, 1,\\x0d1, 1, 0, 1, \""},
        {"no separator after the last entry", edited(10, {"0, 1, 1, 1, 1, 0, 1"}), false, 10,
         "expected row 0 of the graph " + rowOf + "\"0, 1, 1, 1, 1, 0, 1\""},
        {"an entry of the graph written 01", edited(10, {"0, 1, 1, 1, 1, 0, 01, "}), false, 10,
         "expected \"0, 1, 1, 1, 1, 0, 1, \", found \"0, 1, 1, 1, 1, 0, 01, \""},
        {"an empty row", edited(4, {""}), false, 4, "expected \"1, 0, 1, 1, 1, \", found \"\""},
        {"no vertex line", edited(8, {}), false, 8, vertices + "\"the graph:\""},
        {"the count's zero padding", edited(17, {"in 034466 search"}), false, 17,
         "expected \"in 34466 search\", found \"in 034466 search\""},
        {"the count's word", edited(17, {"in 34466 searches"}), false, 17,
         "expected \"in 34466 search\", found \"in 34466 searches\""},
        {"no count", edited(17, {"in many search"}), false, 17, count + "\"in many search\""},
        // entries and row lengths
        {"an entry 2", edited(11, {"1, 0, 2, 1, 1, 1, 1, "}), false, 11,
         "expected row 1 of the graph " + rowOf + "\"1, 0, 2, 1, 1, 1, 1, \""},
        // -1 where the graph has 0: read as 0, it would leave the example's
        // graph, and the comparison would name the found matrix's line 3
        {"a negative entry, named before an earlier wrong line",
         [] {
             std::vector<std::string> lines = example;
             lines[2] = "0, 1, 1, 1, 0, ";
             lines[9] = "0, 1, 1, 1, 1, -1, 1, ";
             return joined(lines);
         }(),
         false, 10, "expected row 0 of the graph " + rowOf + "\"0, 1, 1, 1, 1, -1, 1, \""},
        {"a row of the graph too short", edited(12, {"1, 1, 0, 1, 0, 1, "}), false, 12,
         "expected row 2 of the graph " + rowOf + "\"1, 1, 0, 1, 0, 1, \""},
        {"a row of the graph too long", edited(12, {"1, 1, 0, 1, 0, 1, 1, 0, "}), false, 12,
         "expected \"1, 1, 0, 1, 0, 1, 1, \", found \"1, 1, 0, 1, 0, 1, 1, 0, \""},
        {"a row of the found matrix too short", edited(5, {"1, 1, 0, 1, "}), false, 5,
         "expected \"1, 1, 0, 1, 1, \", found \"1, 1, 0, 1, \""},
        {"a row of the found matrix missing", edited(7, {}), false, 7,
         "expected \"1, 1, 1, 1, 0, \", found \"sub v: 0, 1, 2, 3, 6, \""},
        {"no found matrix", edited(3, {"sub v: 0, 1, 2, 3, 6, "}), false, 3,
         "expected \"0, 1, 1, 1, 1, \", found \"sub v: 0, 1, 2, 3, 6, \""},
        {"a count of 0", edited(17, {"in 0 search"}), false, 17,
         "the count 0 is not a number of attempts (1 to 2147483647)"},
        {"a negative count", edited(17, {"in -5 search"}), false, 17,
         "the count -5 is not a number of attempts (1 to 2147483647)"},
        {"a count past the program's counter", edited(17, {"in 2147483648 search"}), false, 17,
         "the count 2147483648 is not a number of attempts (1 to 2147483647)"},
        // the vertex list
        {"not ascending", edited(8, {"sub v: 0, 2, 1, 3, 6, "}), false, 8, vertices + "\"sub v: 0, 2, 1, 3, 6, \""},
        {"a vertex twice", edited(8, {"sub v: 0, 1, 2, 2, 6, "}), false, 8, vertices + "\"sub v: 0, 1, 2, 2, 6, \""},
        {"vertex 7", edited(8, {"sub v: 0, 1, 2, 3, 7, "}), false, 8, vertices + "\"sub v: 0, 1, 2, 3, 7, \""},
        {"a negative vertex", edited(8, {"sub v: -1, 1, 2, 3, 6, "}), false, 8,
         vertices + "\"sub v: -1, 1, 2, 3, 6, \""},
        {"not a number", edited(8, {"sub v: 0, 1, x, 3, 6, "}), false, 8, vertices + "\"sub v: 0, 1, x, 3, 6, \""},
        {"too few vertices", edited(8, {"sub v: 0, 1, 2, 3, "}), false, 8, vertices + "\"sub v: 0, 1, 2, 3, \""},
        {"the last vertex without its separator", edited(8, {"sub v: 0, 1, 2, 3, 6"}), false, 8,
         vertices + "\"sub v: 0, 1, 2, 3, 6\""},
        // what the matrices say
        {"the graph not symmetric", edited(10, {"0, 1, 1, 1, 1, 1, 1, "}), false, 10,
         "the graph is not symmetric: entry (0, 5) is 1, entry (5, 0) is 0"},
        {"a loop in the graph", edited(14, {"1, 1, 0, 0, 1, 1, 0, "}), false, 14,
         "the graph has a 1 on its diagonal, at row 4"},
        {"the found matrix not symmetric", edited(3, {"0, 1, 1, 1, 0, "}), false, 3,
         "expected \"0, 1, 1, 1, 1, \", found \"0, 1, 1, 1, 0, \""},
        {"a loop in the found matrix", edited(3, {"1, 1, 1, 1, 1, "}), false, 3,
         "expected \"0, 1, 1, 1, 1, \", found \"1, 1, 1, 1, 1, \""},
        {"the found matrix not the graph's subgraph", edited(3, {"0, 0, 1, 1, 1, ", "0, 0, 1, 1, 1, "}, 2), false, 3,
         "expected \"0, 1, 1, 1, 1, \", found \"0, 0, 1, 1, 1, \""},
        {"a subgraph that is not the core, named at its vertex line", notTheCore, false, 8,
         vertices + "\"sub v: 0, 1, 2, 3, 5, \""},
        {"a graph without a core", noCore, false, 8, "the graph has no 4-core, and ksubgraph reports none"},
    };
    for (const Unsound& c : cases) {
        SCOPED_TRACE(c.why);
        // New for each case, so that a line or message left from the case before cannot pass for
        // this one's.
        draw::Refusal refusal;
        // Expectations throughout: a case that fails is reported with its `why`, and the rest of
        // the table still runs.
        EXPECT_FALSE(draw::readReport(c.text, c.more, refusal));
        EXPECT_EQ(c.line, refusal.line);
        EXPECT_EQ(c.what, refusal.what);
    }
}

// Each entry of the graph flipped alone leaves a loop, or an edge one way
// only, which the comparison cannot see: the graph's lines are written back
// as read. Each is refused at the upper row of the pair.
TEST(DrawReport, RefusesTheGraphWithAnyOneEntryFlipped) {
    for (std::size_t i = 0; i < 7; ++i) {
        for (std::size_t j = 0; j < 7; ++j) {
            std::vector<std::string> lines = example;
            // Each entry takes three characters, digit, comma and space, so entry j stands at 3 *
            // j; row i of the graph is at index 9 + i. The reference points into this turn's copy,
            // and the example stays unchanged for the next flip.
            char& entry = lines[9 + i][3 * j];
            entry = entry == '0' ? '1' : '0';
            const std::size_t upper = std::min(i, j);
            const std::size_t lower = std::max(i, j);
            const std::string pair = "(" + std::to_string(upper) + ", " + std::to_string(lower) + ")";
            SCOPED_TRACE("entry (" + std::to_string(i) + ", " + std::to_string(j) + ")");
            draw::Refusal refusal;
            EXPECT_FALSE(draw::readReport(joined(lines), false, refusal));
            EXPECT_EQ(10 + upper, refusal.line);
            // Position 0 means that the message begins with this text. The rest is left open,
            // since the two values it goes on to give depend on which entry of the pair was
            // flipped.
            EXPECT_EQ(0U, refusal.what.find(i == j ? "the graph has a 1 on its diagonal, at row " + std::to_string(i)
                                                   : "the graph is not symmetric: entry " + pair))
                << refusal.what;
        }
    }
}

// Follows the count from the report's text through readReport into both drawings, SVG and DOT, and
// checks that a report without a count yields no caption about attempts in either.
TEST(DrawPicture, TheCaptionHasTheCountWhereTheReportHasIt) {
    struct Case {
        const char* why;
        std::string text;
        std::string attempts;  // empty: no count line
    };
    // The count 1 is here for its singular, "1 attempt"; the other count takes the plural.
    const std::vector<Case> cases = {
        {"both streams", joined(example), "found after 34466 attempts"},
        {"standard output alone", joined(outputOnly()), ""},
        {"the first attempt", complete(), "found after 1 attempt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        draw::Refusal refusal;
        const std::optional<draw::Report> report = draw::readReport(c.text, false, refusal);
        // Both drawings dereference the report, so the test stops here if it was refused.
        ASSERT_TRUE(report);
        const std::string svg = draw::svgPicture(*report);
        const std::string dot = draw::dotGraph(*report);
        if (c.attempts.empty()) {
            // Searches for the caption's opening words, so that a caption with a made-up number
            // would be caught too.
            EXPECT_EQ(std::string::npos, svg.find("found after")) << svg;
            EXPECT_EQ(std::string::npos, dot.find("found after")) << dot;
        } else {
            // The closing tag right after the caption makes the match exact at its end: "1
            // attempts" would not pass for "1 attempt".
            EXPECT_NE(std::string::npos, svg.find(">" + c.attempts + "</text>")) << svg;
            // In the DOT text the caption follows a backslash and an n, the two characters that
            // break a line within a label, and the closing quote and semicolon come straight after
            // it. The caption is thus the label's last line.
            EXPECT_NE(std::string::npos, dot.find("\\n" + c.attempts + "\";")) << dot;
        }
    }
}

}  // namespace
