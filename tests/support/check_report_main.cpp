// ksubgraph_check_report: reads a whole report, as a console shows it, from
// standard input and exits with 0 when it checks itself; otherwise it says
// why on standard error and exits with 1. Windows line ends are read as \n.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "report.h"

int main() {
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
    std::cout << "a sound report of " << report->vertices.size() << " vertices after " << *report->searches
              << " attempts\n";
    return EXIT_SUCCESS;
}
