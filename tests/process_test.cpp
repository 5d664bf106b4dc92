// runShell itself: every other test relies on its limit to turn a hang into a
// failure that names the command, with nothing left running behind it.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>

#include "process.h"

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

namespace {

using std::chrono::seconds;

// Kills what a command wrote down: its shell's process group (the shell's
// pid comes first) and each process by its own pid, in case one left the
// group. Only a broken runShell leaves anything for this to do.
void killWrittenDown(const std::string& pidFile) {
    std::istringstream pids(readText(pidFile));
    bool first = true;
    for (pid_t pid = 0; pids >> pid; first = false) {
        if (first) {
            kill(-pid, SIGKILL);
        }
        kill(pid, SIGKILL);
    }
}

// The command's shell starts a background job and a subshell with one of
// its own, writing down every pid, then waits for them: 20 s, longer than
// the limit and the grace after it together. Each of them holds the write
// end of a pipe that the test made, so the pipe reads as ended only once
// every one of them is gone, zombies aside, which hold no files. One more
// job of the command stands in for the test's patience: if it still runs
// when the grace is over, runShell left the group running, and it says so
// and ends the group, so that the test fails then, saying that, rather
// than 20 s later. (A thread or a child process of the test that waited
// instead would hang under qemu-user 7, which starts processes from either
// badly.)
TEST(RunShell, ACommandPastItsLimitIsEndedWithEverythingItStartedAndNamed) {
    constexpr seconds limit{1};
    // Time enough for runShell to notice and end the command, however busy
    // the machine or slow the emulator.
    constexpr seconds grace{10};
    using std::chrono::milliseconds;

    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const std::string pidFile = outputPath("pids");
    const std::string leftFile = outputPath("left");
    writeText(pidFile, "");  // nothing of an earlier run to end
    writeText(leftFile, "");
    const std::string pids = quoted(pidFile);
    const std::string command = "echo $$ > " + pids + "; (sleep " + std::to_string((limit + grace).count()) +
                                "; echo left > " + quoted(leftFile) + "; kill -KILL 0) & sleep 20 & echo $! >> " +
                                pids + "; (sleep 20 & echo $! >> " + pids + "; wait) & echo $! >> " + pids + "; wait";

    const auto start = std::chrono::steady_clock::now();
    std::string what = "runShell returned ";
    try {
        what += std::to_string(runShell(command, limit));
    } catch (const std::runtime_error& error) {
        what = error.what();
    }
    const auto elapsedMs = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start).count();
    close(ends[1]);

    pollfd reader{ends[0], POLLIN, 0};
    const int ready = poll(&reader, 1, static_cast<int>(milliseconds(grace).count()));
    char byte = 0;
    const bool ended = ready == 1 && read(ends[0], &byte, 1) == 0;
    close(ends[0]);
    const std::string written = readText(pidFile);
    if (!ended) {
        killWrittenDown(pidFile);
    }
    const bool leftRunning = !readText(leftFile).empty();
    ASSERT_FALSE(leftRunning) << "runShell left the command's process group running: it still ran "
                              << (limit + grace).count() << " s after it started, past its limit of " << limit.count()
                              << " s, and ended itself then; runShell said: " << what
                              << "\nits shell and its processes were:\n"
                              << written;
    EXPECT_EQ("still running after 1 s, so it was ended with every process it started: " + command, what);
    EXPECT_LE(milliseconds(limit).count(), elapsedMs) << what;
    EXPECT_GE(milliseconds(limit + grace).count(), elapsedMs)
        << "runShell ended a command whose limit was " << limit.count() << " s after " << elapsedMs << " ms";
    EXPECT_TRUE(ended) << "a process that the command started still runs " << grace.count()
                       << " s after runShell ended it; its shell and its processes were:\n"
                       << written;
}

// Regression: quoted() once wrapped a path in double quotes, in which the
// shell still expands "$" and backticks, so that a build in a folder named
// with them wrote the tests' output elsewhere, or ran a command of the name.
TEST(Quoted, EveryCharacterOfAPathReachesTheCommandAsItIs) {
    const struct {
        const char* why;
        std::string path;
    } cases[] = {
        {"a space", "a b"},
        {"a dollar sign, which double quotes expand", "$HOME"},
        {"a backtick, which double quotes run", "`true`"},
        {"a single quote, which closes single quotes", "it's"},
        {"a double quote and a backslash", "\"\\\""},
        {"a letter outside ASCII", "B\xc3\xa4ume"},
    };
    for (const auto& c : cases) {
        const std::string out = outputPath("printed");
        ASSERT_EQ(0, runShell("printf %s " + quoted(c.path) + " > " + quoted(out))) << c.why;
        EXPECT_EQ(c.path, readText(out)) << c.why;
    }
}

}  // namespace

#endif
