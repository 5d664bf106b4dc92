// ksubgraph_check_report: reads a whole report, as a console shows it, from
// standard input and exits with 0 when it checks itself; otherwise it says
// why on standard error and exits with 1. Windows line ends are read as \n.
//
//   ksubgraph_check_report [<first tick> <last tick>]
//
// With two ticks, read before and after the run (ksubgraph_print_tick), the
// generated graph must also be the one that this platform's generator makes
// from some tick between them, as the program seeds it: a report that
// checks itself but came from another generator, or another clock, fails.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "report.h"
#include "seeded_graph.h"

namespace {

// A run lasts seconds at most; a wider window says the ticks are wrong.
constexpr std::uint32_t widestWindow = 10 * 60 * 1000;

// Whether some tick from `first` to `last`, counted as the 32-bit tick
// wraps, seeds the generated graph.
bool seededWithin(const Graph& generated, std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t tick = first;; ++tick) {
        if (graphFromSeed(tick) == generated) {
            return true;
        }
        if (tick == last) {
            return false;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    const bool window = argc == 3;
    if (window) {
        first = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
        last = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
        if (last - first > widestWindow) {
            std::cerr << "ksubgraph_check_report: the ticks " << first << " to " << last << " span no run\n";
            return EXIT_FAILURE;
        }
    } else if (argc != 1) {
        std::cerr << "usage: ksubgraph_check_report [<first tick> <last tick>] < report\n";
        return EXIT_FAILURE;
    }
    std::string text;
    int c = 0;
    while ((c = std::getchar()) != EOF) {
        if (c != '\r') {
            text += static_cast<char>(c);
        }
    }
    std::string why;
    const auto report = parseReport(text, Streams::merged, why);
    if (!report) {
        std::cerr << "ksubgraph_check_report: not a report: " << why << "\n" << text;
        return EXIT_FAILURE;
    }
    const std::string problems = reportProblems(*report);
    if (!problems.empty()) {
        std::cerr << "ksubgraph_check_report: " << problems << "\n" << text;
        return EXIT_FAILURE;
    }
    if (window && !seededWithin(report->generated, first, last)) {
        std::cerr << "ksubgraph_check_report: no tick from " << first << " to " << last
                  << " seeds the generated graph\n"
                  << text;
        return EXIT_FAILURE;
    }
    std::cout << "a sound report of " << report->vertices.size() << " vertices after " << *report->searches
              << " attempts\n";
    return EXIT_SUCCESS;
}
