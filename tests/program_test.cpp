// The built ksubgraph, run as a user runs it, on the real tick: every report
// must check itself, whatever graph the clock picked.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "process.h"
#include "report.h"

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>
#endif

namespace {

const std::string program = programCommand(KSUBGRAPH_PROGRAM);

// Runs the program with `redirections` and reads back the named output file.
struct ProgramRun {
    int status;
    std::string text;
};

ProgramRun runProgram(const std::string& redirections, const std::string& file) {
    const int status = runShell(program + " " + redirections);
    return {status, readText(file)};
}

void expectSoundReport(const ProgramRun& run, Streams streams) {
    EXPECT_EQ(0, run.status);
    std::string why;
    const auto report = parseReport(run.text, streams, why);
    ASSERT_TRUE(report) << why << "\n" << run.text;
    EXPECT_EQ("", reportProblems(*report)) << run.text;
}

TEST(Program, EveryReportOnAConsoleChecksItself) {
    const std::string merged = outputPath("merged");
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        expectSoundReport(runProgram("> " + quoted(merged) + " 2>&1", merged), Streams::merged);
    }
}

TEST(Program, StandardOutputAloneJoinsTheVertexLineToTheNextHeadingAndHasNoCount) {
    const std::string out = outputPath("out");
    const ProgramRun run = runProgram("> " + quoted(out) + " 2> " + nullDevice(), out);
    EXPECT_NE(std::string::npos, run.text.find(", the graph:\n")) << run.text;
    expectSoundReport(run, Streams::outputOnly);
}

TEST(Program, StandardErrorAloneHoldsTheLineBreakAndTheCount) {
    const std::string err = outputPath("err");
    const ProgramRun run = runProgram("> " + std::string(nullDevice()) + " 2> " + quoted(err), err);
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(isBreakThenCount(run.text)) << run.text;
}

TEST(Program, IgnoresItsArgumentsAndStandardInput) {
#ifdef _WIN32
    constexpr int argumentCount = 2000;  // cmd takes lines of at most 8191 characters
#else
    constexpr int argumentCount = 10000;
#endif
    std::string arguments;
    for (int i = 0; i < argumentCount; ++i) {
        arguments += "-x ";
    }
    const std::string merged = outputPath("merged");
    expectSoundReport(
        runProgram(arguments + "--help < " + std::string(nullDevice()) + " > " + quoted(merged) + " 2>&1", merged),
        Streams::merged);
}

std::string writeErrorMessage(int error) {
    return std::string("ksubgraph: write error: ") + std::strerror(error) + "\n";
}

// The device on which every write fails for want of room, where the system
// has one: Linux's, which Wine also shows to Windows programs.
std::string fullDevice() {
#ifdef _WIN32
    return "\\dev\\full";
#else
    return "/dev/full";
#endif
}

// Windows' C runtime drops the buffer that it failed to write, so there the
// final flush succeeds, and only the stream's error flag and the errno of the
// failed write tell that the report was lost.
TEST(Program, AReportOnAFullDeviceFailsAndSaysWhy) {
    // Opened for reading, so that nothing is made where the device is missing.
    if (!std::ifstream(fullDevice()).is_open()) {
        GTEST_SKIP() << "this system has no " << fullDevice();
    }
    const std::string err = outputPath("err");
    const ProgramRun run = runProgram("> " + fullDevice() + " 2> " + quoted(err), err);
    EXPECT_EQ(1, run.status);
    // The vertex line's break and the count are written before the check.
    EXPECT_TRUE(isBreakThenCount(run.text, writeErrorMessage(ENOSPC))) << run.text;
}

#ifndef _WIN32

// Closing a stream is something a POSIX shell can do.

TEST(Program, AReportOnAClosedStandardOutputFailsAndSaysWhy) {
    const std::string err = outputPath("err");
    const ProgramRun run = runProgram(">&- 2> " + quoted(err), err);
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(isBreakThenCount(run.text, writeErrorMessage(EBADF))) << run.text;
}

TEST(Program, ClosedStandardErrorFailsYetStandardOutputIsWhole) {
    const std::string out = outputPath("out");
    const ProgramRun run = runProgram("> " + quoted(out) + " 2>&-", out);
    EXPECT_EQ(1, run.status);
    std::string why;
    const auto report = parseReport(run.text, Streams::outputOnly, why);
    ASSERT_TRUE(report) << why << "\n" << run.text;
    EXPECT_EQ("", reportProblems(*report));
}

// A reader that went away before the first write, as in `ksubgraph | true`
// once true has ended, made certain: the pipe's read end is closed before
// the program starts. That write ends the program by SIGPIPE, with no
// message, as it ends any filter.
TEST(Program, StandardOutputOnAPipeWithoutAReaderEndsItBySigpipeWithoutAMessage) {
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    close(ends[0]);
    const std::string err = outputPath("err");
    const ProgramRun run = runProgram(">&" + std::to_string(ends[1]) + " 2> " + quoted(err), err);
    close(ends[1]);
    EXPECT_EQ(128 + SIGPIPE, run.status) << "standard error:\n" << run.text;
    EXPECT_EQ(std::string::npos, run.text.find("write error")) << run.text;
}

TEST(Program, ClosedStandardInputChangesNothing) {
    const std::string merged = outputPath("merged");
    expectSoundReport(runProgram("<&- > " + quoted(merged) + " 2>&1", merged), Streams::merged);
}

TEST(Program, SixtyFourCopiesAtOnceEachReportSoundly) {
    const std::string prefix = outputPath("copy");
    const std::string copy = quoted(prefix) + ".$i";
    ASSERT_EQ(0, runShell("for i in $(seq 64); do (" + program + " > " + copy + " 2>&1; echo $? > " + copy +
                          ".status) & done; wait"));
    for (int i = 1; i <= 64; ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        const std::string file = prefix + "." + std::to_string(i);
        const int status = std::stoi("0" + readText(file + ".status"));
        expectSoundReport({status, readText(file)}, Streams::merged);
    }
}

#endif

}  // namespace
