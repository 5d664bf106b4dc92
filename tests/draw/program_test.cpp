// The built ksubgraph-draw run as a user runs it: real reports of ksubgraph
// piped or handed in, refused input, the command line, and its failures.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "process.h"
#include "report.h"  // tests/support's reader, apart from the program's

namespace {

// Both commands go into the shell lines below as they are, while file names pass through quoted()
// first.
const std::string program = programCommand(KSUBGRAPH_PROGRAM);
const std::string drawer = programCommand(KSUBGRAPH_DRAW);

// Each search resumes one character after the last hit, so overlapping matches would count
// separately: "aa" occurs twice in "aaa". The two parts counted in this file cannot overlap
// themselves, so their counts are exact.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

std::string inWords(const std::vector<std::int32_t>& core) {
    std::string out;
    for (std::size_t i = 0; i < core.size(); ++i) {
        // The test for the first entry comes before the test for the last, so a list of one gets
        // no "and". The core 0, 2, 3, 5, 6 becomes "0, 2, 3, 5 and 6".
        out += i == 0 ? "" : i + 1 == core.size() ? " and " : ", ";
        out += std::to_string(core[i]);
    }
    return out;
}

// Under Wine, cmd's "2>&1 |" once in ten runs here left standard error on
// the console, so there the merged report goes through a file into the pipe.
TEST(DrawProgram, RealRunsPipedInAreDrawn) {
    const std::string svg = outputPath("svg");
    const std::string dot = outputPath("dot");
#ifdef _WIN32
    const std::string merged = outputPath("merged");
    // The pipe added in the loop binds tighter than &&, so the drawer reads what type prints, and
    // only if the program succeeded.
    const std::string mergedRun = program + " > " + quoted(merged) + " 2>&1 && type " + quoted(merged);
#else
    const std::string mergedRun = program + " 2>&1";
#endif
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // A pipeline's status is that of its last command, so the 0 speaks for the drawer, not for
        // the program that feeds it.
        ASSERT_EQ(0, runShell(mergedRun + " | " + drawer + " > " + quoted(svg)));
        const std::string picture = readText(svg);
        EXPECT_EQ(0U, picture.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << picture;
        EXPECT_NE(std::string::npos, picture.find(">found after ")) << picture;
        // Dropping standard error takes away the count and the line break after the vertex
        // numbers, which leaves the standard-output-only form. The drawing then has no count to
        // show, hence the check that "found after" is absent.
        ASSERT_EQ(0, runShell(program + " 2> " + nullDevice() + " | " + drawer + " --format=dot > " + quoted(dot)));
        const std::string graph = readText(dot);
        EXPECT_EQ(0U, graph.find("graph ksubgraph {\n")) << graph;
        EXPECT_EQ(std::string::npos, graph.find("found after")) << graph;
    }
}

// A report file of this platform (Windows line ends on Windows) is drawn as
// its graph: the caption names its core and count, and there is a line for
// each of its edges, the core's heavy.
TEST(DrawProgram, AReportFileIsDrawnAsItsGraph) {
    const std::string text = outputPath("report");
    const std::string svg = outputPath("svg");
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The order of the redirections matters: 2>&1 copies wherever standard output points at
        // that moment, so it has to follow the file's redirection for both streams to land in the
        // file.
        ASSERT_EQ(0, runShell(program + " > " + quoted(text) + " 2>&1"));
        std::string why;
        const auto report = parseReport(readText(text), Streams::merged, why);
        ASSERT_TRUE(report) << why;
        ASSERT_EQ(0, runShell(drawer + " " + quoted(text) + " > " + quoted(svg)));
        const std::string picture = readText(svg);
        std::size_t edges = 0;
        std::size_t coreEdges = 0;
        // The matrix is symmetric, so only pairs with u < v are visited, 21 for 7 vertices, and
        // each edge counts once.
        for (std::size_t u = 0; u < 7; ++u) {
            for (std::size_t v = u + 1; v < 7; ++v) {
                edges += report->generated[u][v] ? 1U : 0U;
            }
        }
        // The found matrix is indexed by position in the vertex list, not by vertex number: with
        // the core 0, 2, 3, 5, 6, found[1][2] is the edge between vertices 2 and 3.
        const std::size_t m = report->vertices.size();
        for (std::size_t a = 0; a < m; ++a) {
            for (std::size_t b = a + 1; b < m; ++b) {
                coreEdges += report->found[a][b] ? 1U : 0U;
            }
        }
        EXPECT_NE(std::string::npos, picture.find(">4-core: vertices " + inWords(report->vertices) + "</text>"));
        // The count is optional and is present because the report was parsed as merged.
        const std::int64_t n = *report->searches;
        EXPECT_NE(std::string::npos,
                  picture.find(">found after " + std::to_string(n) + (n == 1 ? " attempt" : " attempts") + "</text>"));
        // The totals must match exactly, so a line element drawn for anything but an edge would
        // fail here too.
        EXPECT_EQ(edges, occurrences(picture, "<line "));
        EXPECT_EQ(coreEdges, occurrences(picture, "stroke=\"#1f4e79\" stroke-width=\"5\""));
    }
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The arguments enter the shell line unquoted, which lets a case pass a redirection such as "<
// file"; callers quote the file names themselves. The streams go to separate files, so a message
// on the wrong one is noticed.
Outcome runDrawer(const std::string& arguments) {
    const std::string out = outputPath("out");
    const std::string err = outputPath("err");
    const int status = runShell(drawer + " " + arguments + " > " + quoted(out) + " 2> " + quoted(err));
    return {status, readText(out), readText(err)};
}

// Refused input, and a wrong command line: a message on standard error, the
// status that the manual page gives, and nothing on standard output.
TEST(DrawProgram, RefusesWithAMessageAndWritesNothing) {
    const std::string garbage = outputPath("garbage");
    writeText(garbage, "the 4-subgraph:\nthe graph:\n0, 1, 2, \n");
    std::string endless;
    while (endless.size() < (1U << 20U)) {
        endless += "y\n";
    }
    const std::string huge = outputPath("huge");
    writeText(huge, endless);
    const std::string folder = outputPath("folder");
    std::filesystem::create_directories(folder);
    struct Case {
        const char* why;
        std::string arguments;
        int status;
        std::string message;
    };
    // Status 1 stands for input that is refused or cannot be read, 2 for a wrong command line.
    // Messages are compared whole, so a change of wording in the drawer has to be made here as
    // well.
    const std::vector<Case> cases = {
        {"an unsound report on standard input", "< " + quoted(garbage), 1,
         "ksubgraph-draw: standard input:4: the report ends early: expected the graph\n"},
        {"an unsound report in a file", quoted(garbage), 1,
         "ksubgraph-draw: " + garbage + ":4: the report ends early: expected the graph\n"},
        {"a megabyte of y", "< " + quoted(huge), 1,
         "ksubgraph-draw: standard input:1: expected \"the 4-subgraph:\", found \"y\"\n"},
        {"a file that is not there", quoted(garbage + ".missing"), 1,
         "ksubgraph-draw: " + garbage + ".missing: No such file or directory\n"},
#ifdef _WIN32
        {"a folder, which Windows does not open", quoted(folder), 1,
         "ksubgraph-draw: " + folder + ": Permission denied\n"},
#else
        {"a folder, which opens but cannot be read", quoted(folder), 1,
         "ksubgraph-draw: " + folder + ": read error: Is a directory\n"},
#endif
        {"-- ends the options", "-- --help", 1, "ksubgraph-draw: --help: No such file or directory\n"},
        {"an unknown format", "--format=png " + quoted(garbage), 2,
         "ksubgraph-draw: invalid format 'png': choose svg or dot\n"
         "Try 'ksubgraph-draw --help' for more information.\n"},
        {"an unknown option", "--colour " + quoted(garbage), 2,
         "ksubgraph-draw: unrecognized option '--colour'\nTry 'ksubgraph-draw --help' for more information.\n"},
        {"--format without its argument", "--format", 2,
         "ksubgraph-draw: option '--format' requires an argument\nTry 'ksubgraph-draw --help' for more information.\n"},
        {"two files", quoted(garbage) + " " + quoted(huge), 2,
         "ksubgraph-draw: extra operand '" + huge + "'\nTry 'ksubgraph-draw --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Outcome outcome = runDrawer(c.arguments);
        EXPECT_EQ(c.status, outcome.status);
        EXPECT_EQ("", outcome.out);
        EXPECT_EQ(c.message, outcome.err);
    }
}

// After --, a FILE may start with a dash: the report in the file named -r is
// drawn, from the folder of the tests' output.
TEST(DrawProgram, TwoDashesEndTheOptions) {
    const std::string folder = outputPath("dashes");
    std::filesystem::create_directories(folder);
    ASSERT_EQ(0, runShell(program + " > " + quoted((std::filesystem::path(folder) / "-r").string()) + " 2>&1"));
    const std::string svg = outputPath("svg");
#ifdef _WIN32
    const std::string& fromFolder = drawer;  // named by its full path
#else
    // The command runs after the cd, so a relative path to the drawer has to climb back out. Two
    // levels are right only while the folder lies two directories below the one the tests run in.
    const std::string fromFolder = programCommand(std::string("../../") + KSUBGRAPH_DRAW);
#endif
    // The name is given bare because a path in front of it would hide the leading dash. The
    // redirection is opened after the cd, so the path of svg must not depend on the current
    // directory.
    ASSERT_EQ(0, runShell("cd " + quoted(folder) + " && " + fromFolder + " -- -r > " + quoted(svg)));
    EXPECT_NE(std::string::npos, readText(svg).find(">4-core: vertices ")) << readText(svg);
}

TEST(DrawProgram, HelpAndVersionFollowTheGnuConventions) {
    const Outcome help = runDrawer("--help");
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(0U, help.out.find("Usage: ksubgraph-draw [--format=svg|dot] [FILE]\n")) << help.out;
    EXPECT_NE(std::string::npos, help.out.find("2 when the command line is wrong")) << help.out;
    EXPECT_EQ("", help.err);
    const Outcome version = runDrawer("--version");
    EXPECT_EQ(0, version.status);
    EXPECT_EQ(0U, version.out.find("ksubgraph-draw (ksubgraph) " KSUBGRAPH_VERSION "\nCopyright ")) << version.out;
    EXPECT_EQ("", version.err);
}

#ifndef _WIN32
// Neither producer ends by itself, so a drawer that waited for the end of its input would hang
// here.
TEST(DrawProgram, EndlessInputEndsWithAnError) {
    const std::string err = outputPath("err");
    EXPECT_EQ(1, runShell("yes | " + drawer + " > " + nullDevice() + " 2> " + quoted(err)));
    EXPECT_EQ("ksubgraph-draw: standard input:1: expected \"the 4-subgraph:\", found \"y\"\n", readText(err));
    // tr turns every zero byte into an x, which makes one line without an end. No complete line
    // can be compared within the bound, so the length is what gets reported, unlike the short
    // lines of yes above.
    EXPECT_EQ(1, runShell("tr -c x x < /dev/zero | " + drawer + " > " + nullDevice() + " 2> " + quoted(err)));
    EXPECT_EQ("ksubgraph-draw: standard input:1: the input is longer than any report (over 4096 bytes)\n",
              readText(err));
}

// Opening /dev/full succeeds and writing to it fails for lack of space, which buffered output may
// learn only when it is flushed. The report itself is sound, so the status and message come from
// the write alone, for both formats and for the help text.
TEST(DrawProgram, AFailedWriteIsSaidAndEndsWithStatus1) {
    const std::string text = outputPath("report");
    ASSERT_EQ(0, runShell(program + " > " + quoted(text) + " 2>&1"));
    const std::string err = outputPath("err");
    for (const char* arguments : {"", "--format=dot ", "--help "}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(1, runShell(drawer + " " + arguments + quoted(text) + " > /dev/full 2> " + quoted(err)));
        EXPECT_EQ("ksubgraph-draw: write error: No space left on device\n", readText(err));
    }
}
#endif

}  // namespace
