#include "process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

std::string programCommand(const std::string& fileName) {
#ifdef _WIN32
    return quoted((std::filesystem::current_path() / fileName).make_preferred().string());
#else
    return quoted("./" + fileName);
#endif
}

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
    return '"' + path + '"';
}

const char* nullDevice() {
#ifdef _WIN32
    return "NUL";
#else
    return "/dev/null";
#endif
}

int runShell(const std::string& commandLine) {
#ifdef _WIN32
    // cmd /c drops the first and the last quote of a line that starts with
    // one; an outer pair keeps the quoted paths inside intact.
    return std::system(('"' + commandLine + '"').c_str());
#else
    const int status = std::system(commandLine.c_str());
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
#endif
}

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

std::string tickScript(const std::vector<std::uint32_t>& ticks) {
    std::string script;
    for (const std::uint32_t tick : ticks) {
        script += std::to_string(tick) + "\n";
    }
    const std::string path = outputPath("ticks");
    writeText(path, script);
    return path;
}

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
