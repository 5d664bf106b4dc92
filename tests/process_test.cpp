// runShell itself: every other test relies on its limit to turn a hang into a
// failure that names the command, with nothing left running behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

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
// every one of them is gone, zombies aside, which hold no files. runShell
// runs on a thread of its own, so that a runShell that leaves the group
// running, and so waits for the shell's own end, fails the test once the
// grace is over, saying so, not 20 s later.
TEST(RunShell, ACommandPastItsLimitIsEndedWithEverythingItStartedAndNamed) {
    constexpr seconds limit{1};
    // Time enough for runShell to notice and end the command, however busy
    // the machine or slow the emulator.
    constexpr seconds grace{10};
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;

    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const std::string pidFile = outputPath("pids");
    writeText(pidFile, "");
    const std::string pids = quoted(pidFile);
    const std::string command = "echo $$ > " + pids + "; sleep 20 & echo $! >> " + pids + "; (sleep 20 & echo $! >> " +
                                pids + "; wait) & echo $! >> " + pids + "; wait";

    const auto start = steady_clock::now();
    auto returned = std::async(std::launch::async, [&command, limit] {
        std::string what = "runShell returned ";
        try {
            what += std::to_string(runShell(command, limit));
        } catch (const std::runtime_error& error) {
            what = error.what();
        }
        return std::make_pair(what, steady_clock::now());
    });

    // The shell holds the pipe from its start, which its first line shows;
    // then only the command's processes keep it open.
    const auto giveUp = start + grace;
    while (readText(pidFile).empty() && returned.wait_for(milliseconds(10)) != std::future_status::ready &&
           steady_clock::now() < giveUp) {
    }
    close(ends[1]);
    pollfd reader{ends[0], POLLIN, 0};
    const auto left = std::chrono::duration_cast<milliseconds>(start + limit + grace - steady_clock::now());
    const int ready = poll(&reader, 1, static_cast<int>(std::max<milliseconds::rep>(0, left.count())));
    char byte = 0;
    const bool ended = ready == 1 && read(ends[0], &byte, 1) == 0;
    close(ends[0]);
    const std::string written = readText(pidFile);
    if (!ended) {
        killWrittenDown(pidFile);
    }
    EXPECT_TRUE(ended) << "the command's process group was left running " << (limit + grace).count()
                       << " s after it started, past its limit of " << limit.count()
                       << " s; its shell and its processes were:\n"
                       << written;

    const auto [what, at] = returned.get();
    const auto elapsedMs = std::chrono::duration_cast<milliseconds>(at - start).count();
    EXPECT_EQ("still running after 1 s, so it was ended with every process it started: " + command, what);
    EXPECT_LE(milliseconds(limit).count(), elapsedMs) << what;
    // Where the group was left running, runShell returned only once the test
    // ended it, which says nothing more.
    if (ended) {
        EXPECT_GE(milliseconds(limit + grace).count(), elapsedMs)
            << "runShell ended a command whose limit was " << limit.count() << " s after " << elapsedMs << " ms";
    }
}

}  // namespace

#endif
