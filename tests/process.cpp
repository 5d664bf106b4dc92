#include "process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;
#endif

std::string programCommand(const std::string& fileName) {
#ifdef _WIN32
    // An absolute path with backslashes, because cmd reads a forward slash as the start of an
    // option.
    return quoted((std::filesystem::current_path() / fileName).make_preferred().string());
#elif defined(KSUBGRAPH_EMULATOR)
    return KSUBGRAPH_EMULATOR " " + quoted("./" + fileName);
#else
    // Without a slash in the name, sh would search PATH instead of the current folder.
    return quoted("./" + fileName);
#endif
}

// Call it only while a test is running, since the name is built from the current test: "err" in
// test Program.X gives test-output/Program.X.err. The same name asked for twice in one test is the
// same file.
std::string outputPath(const std::string& name) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::current_path() / "test-output";
    std::filesystem::create_directories(folder);
    std::string file = test->test_suite_name();
    file += '.';
    file += test->name();
    file += '.';
    file += name;
    return (folder / file).make_preferred().string();
}

std::string quoted(const std::string& path) {
#ifdef _WIN32
    return '"' + path + '"';
#else
    // Inside single quotes a POSIX shell takes every character as it is
    // (a "$", a backtick), but the single quote itself, which is written
    // as '\'' : close, an escaped quote, open again.
    std::string word = "'";
    for (const char c : path) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
#endif
}

const char* nullDevice() {
#ifdef _WIN32
    return "NUL";
#else
    return "/dev/null";
#endif
}

namespace {

std::runtime_error hung(const std::string& commandLine, std::chrono::seconds limit) {
    return std::runtime_error("still running after " + std::to_string(limit.count()) +
                              " s, so it was ended with every process it started: " + commandLine);
}

}  // namespace

#ifdef _WIN32

// The shell runs in a job of its own, so that ending the job ends whatever
// the shell started too.
int runShell(const std::string& commandLine, std::chrono::seconds limit) {
    // cmd /c drops the first and the last quote of a line that starts with
    // one; an outer pair keeps the quoted paths inside intact.
    std::string line = "cmd.exe /c \"" + commandLine + "\"";
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (job == nullptr) {
        throw std::runtime_error("CreateJobObject failed with error " + std::to_string(GetLastError()) +
                                 " for: " + commandLine);
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // Closing the job's last handle then ends whatever is still in it, so background processes do
    // not outlive even a command that finished in time.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Started suspended, so that the shell cannot launch anything before it is in the job; such a
    // child would escape the job's end.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &process)) {
        // Read before CloseHandle, which may overwrite the last error.
        const DWORD error = GetLastError();
        CloseHandle(job);
        throw std::runtime_error("CreateProcess failed with error " + std::to_string(error) + " for: " + commandLine);
    }
    AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);

    const auto limitMs = std::chrono::duration_cast<std::chrono::milliseconds>(limit);
    const bool ended = WaitForSingleObject(process.hProcess, static_cast<DWORD>(limitMs.count())) == WAIT_OBJECT_0;
    DWORD status = 0;
    if (ended) {
        GetExitCodeProcess(process.hProcess, &status);
    } else {
        TerminateJobObject(job, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hProcess);
    CloseHandle(job);
    if (!ended) {
        throw hung(commandLine, limit);
    }
    return static_cast<int>(status);
}

#else

// The shell leads a process group of its own, so that ending the group ends
// whatever the shell started too, background jobs included. It starts with
// SIGPIPE's default action, as from a user's shell, even if whatever runs the
// tests ignores it: an ignored signal would be inherited, and a shell cannot
// restore one that it was started with ignored.
int runShell(const std::string& commandLine, std::chrono::seconds limit) {
    posix_spawnattr_t attributes{};
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    // Group 0 makes the shell's own pid the group's id, which the kill of -shell below relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    std::string shellPath = "/bin/sh";
    std::string shellName = "sh";
    std::string option = "-c";
    std::string line = commandLine;
    char* arguments[] = {shellName.data(), option.data(), line.data(), nullptr};
    pid_t shell = 0;
    // posix_spawn returns its error instead of a pid, and the attributes are released before the
    // check so that both outcomes free them.
    const int spawned = posix_spawn(&shell, shellPath.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        throw std::runtime_error("cannot start /bin/sh for: " + commandLine);
    }

    // Polled, from a millisecond up, so that a short run costs little wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    long pauseNs = 1000000;
    int status = 0;
    for (;;) {
        // Asked before the deadline is checked, so a shell that has already ended counts as
        // finished even if the limit has just passed.
        const pid_t done = waitpid(shell, &status, WNOHANG);
        if (done == shell) {
            break;
        }
        if (done < 0) {
            throw std::runtime_error("waitpid failed for: " + commandLine);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-shell, SIGKILL);
            // Reaps the killed shell, which would otherwise stay a zombie.
            waitpid(shell, &status, 0);
            throw hung(commandLine, limit);
        }
        const timespec pause{0, pauseNs};
        nanosleep(&pause, nullptr);
        // The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms, so a long command is noticed at most
        // about 50 ms late.
        pauseNs = std::min(2 * pauseNs, 50000000L);
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // A shell ended by SIGKILL, signal 9, gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

#endif

// A file that cannot be opened reads as empty text. Only a \r directly before \n is dropped; any
// other stays.
std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            continue;
        }
        text += raw[i];
    }
    return text;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// Ticks 7 and 9 become "7\n9\n". A second call in the same test overwrites the first script, so
// run the program on one before writing the next.
std::string tickScript(const std::vector<std::uint32_t>& ticks) {
    std::string script;
    for (const std::uint32_t tick : ticks) {
        script += std::to_string(tick) + "\n";
    }
    const std::string path = outputPath("ticks");
    writeText(path, script);
    return path;
}

// This changes the test process itself, so a value stays for later tests until it is removed.
void setEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    if (value.empty()) {
        unsetenv(name);
    } else {
        setenv(name, value.c_str(), 1);
    }
#endif
}
