#ifndef KSUBGRAPH_PROCESS_H
#define KSUBGRAPH_PROCESS_H

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Running the built programs as a user would, through the platform's shell:
// sh on POSIX, cmd under Windows (and Wine). The tests run in the folder that
// holds the programs.

// programCommand is how the shell names a program of this build, quoted, and
// behind the emulator that a cross-build runs it with.
std::string programCommand(const std::string& fileName);

// outputPath names a file for this test's output in the build's test-output
// folder, unique to the test; quoted() makes any path safe in a command line.
std::string outputPath(const std::string& name);
std::string quoted(const std::string& path);

// nullDevice is where the shell sends output that no one reads.
const char* nullDevice();

// processTimeLimit bounds every command that a test runs. A run of the
// program takes milliseconds, and Wine's start, an emulator or the sanitizers
// make that seconds at most; a command still running past the limit hangs.
constexpr std::chrono::seconds processTimeLimit{30};

// runShell runs a command line and returns the program's exit status, or
// 128 + the signal number when a signal ended it. A command that outlives
// its limit is ended with every process it started, and runShell throws,
// naming it, so that the test fails at once instead of waiting. Only the
// tests of runShell itself pass a shorter limit than processTimeLimit.
int runShell(const std::string& commandLine, std::chrono::seconds limit = processTimeLimit);

// readText reads a file written by a program, with Windows' \r\n line ends
// read as \n so that the same expectations hold on both platforms.
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);

// tickScript writes the ticks for a program on the scripted tick, one a line,
// to this test's script file, and returns the file's path.
std::string tickScript(const std::vector<std::uint32_t>& ticks);

// setEnvironment sets a variable that the programs started after it inherit;
// an empty value removes it.
void setEnvironment(const char* name, const std::string& value);

#endif  // KSUBGRAPH_PROCESS_H
