// runShell itself: every other test relies on its limit to turn a hang into a
// failure that names the command, with nothing left running behind it.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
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
// its own, writing down every pid, then waits for them. Each of them holds
// the write end of a pipe that the test made, so the pipe reads as ended
// only once every one of them is gone, zombies aside, which hold no files.
TEST(RunShell, ACommandPastItsLimitIsEndedWithEverythingItStartedAndNamed) {
    constexpr seconds limit{1};
    // Time enough for runShell to notice and end the command, however busy
    // the machine; a runShell past it has no working limit.
    constexpr seconds grace{10};

    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const std::string pids = quoted(outputPath("pids"));
    const std::string command = "echo $$ > " + pids + "; sleep 60 & echo $! >> " + pids + "; (sleep 60 & echo $! >> " +
                                pids + "; wait) & echo $! >> " + pids + "; wait";

    const auto start = std::chrono::steady_clock::now();
    std::future<std::string> thrown = std::async(std::launch::async, [&] {
        try {
            return "runShell returned " + std::to_string(runShell(command, limit));
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
    });
    const bool inTime = thrown.wait_for(limit + grace) == std::future_status::ready;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (!inTime) {
        killWrittenDown(outputPath("pids"));
    }
    const std::string what = thrown.get();
    close(ends[1]);
    ASSERT_TRUE(inTime) << "runShell had not ended a hanging command " << (limit + grace).count()
                        << " s after it started, with a limit of " << limit.count() << " s: " << command;
    EXPECT_LE(limit, elapsed) << what;
    EXPECT_EQ("still running after 1 s, so it was ended with every process it started: " + command, what);

    pollfd reader{ends[0], POLLIN, 0};
    const int ready = poll(&reader, 1, static_cast<int>(std::chrono::milliseconds(grace).count()));
    char byte = 0;
    const bool ended = ready == 1 && read(ends[0], &byte, 1) == 0;
    close(ends[0]);
    if (!ended) {
        killWrittenDown(outputPath("pids"));
    }
    EXPECT_TRUE(ended) << "a process that the command started still runs " << grace.count()
                       << " s after runShell ended it; its shell and its processes were:\n"
                       << readText(outputPath("pids"));
}

}  // namespace

#endif
