// ksubgraph: generates random graphs on 7 vertices until one has a non-empty
// 4-subgraph (4-core), then reports it, its vertex numbers, the whole graph and
// the number of attempts.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <vector>

#include "adjacency_matrix.h"
#include "subgraph_search.h"
#include "tick.h"

std::vector<std::int32_t> subVertices;

namespace {

std::int32_t vertexCount = 0;
Graph graph;

constexpr std::int32_t searchedCore = 4;
constexpr std::int32_t generatedVertices = 7;

// randomFill reseeds from the tick at every attempt, so attempts made within
// one millisecond regenerate the same graph. Draw i*N + j + 1 decides [i][j].
void randomFill() {
    std::srand(tickCount());
    const auto n = static_cast<std::size_t>(vertexCount);
    for (std::size_t i = 0; i < n; ++i) {
        auto entry = graph[i].begin();
        for (std::size_t j = 0; j < n; ++j, ++entry) {
            // Odd draws are edges. Clearing first and setting only on an odd
            // draw compiles to a conditional move instead of a branch on a
            // coin flip.
            const bool odd = (std::rand() & 1) != 0;
            *entry = false;
            if (odd) {
                *entry = true;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        graph[i][i] = false;
    }
}

// randomGraph keeps the upper triangle's draws and mirrors them, so the
// lower triangle's draws are spent without effect.
void randomGraph() {
    randomFill();
    const auto n = static_cast<std::size_t>(vertexCount);
    for (std::size_t j = 0; j < n; ++j) {
        auto entry = graph[j].begin();
        for (std::size_t i = 0; i < j; ++i, ++entry) {
            *entry = graph[i][j];
        }
    }
}

// The search is entered with every row labelled by its own vertex number.
void resetSubVertices() {
    subVertices.clear();
    const auto n = static_cast<std::int32_t>(graph.size());
    for (std::int32_t v = 0; v < n; ++v) {
        subVertices.push_back(v);
    }
}

// Standard output's first failure, and the errno it left. Windows' C runtime
// drops a buffer that it failed to write, so a later flush succeeds and only
// the stream's error flag remembers: the reason has to be read as soon as the
// flag is seen set, before later calls overwrite errno.
bool outputFailed = false;
int outputFailureErrno = 0;

void noteOutputFailure(bool failedNow = false) {
    if (!outputFailed && (failedNow || std::ferror(stdout) != 0 || !std::cout.good())) {
        outputFailed = true;
        outputFailureErrno = errno;
    }
}

// The vertex line's break and the count go to standard error; the tie to
// standard output keeps a shared console in program order. Each write to
// standard error first flushes standard output, which is where its writes
// fail.
void printReport(std::int32_t searchCount) {
    std::printf("sub v: ");
    for (const std::int32_t v : subVertices) {
        std::cout << v << ", ";
    }
    std::cerr << "\n";
    noteOutputFailure();
    printGraph(graph);
    std::cerr << "in " << searchCount << " search" << '\n';
    noteOutputFailure();
}

void runSearches() {
    std::int32_t searchCount = 0;
    do {
        randomGraph();
        resetSubVertices();
        ++searchCount;
    } while (!findSubgraph(searchedCore, graph));
    printReport(searchCount);
}

// A report that did not reach its reader is a failure, said with the reason
// of standard output's first failed write.
int reportStatus() {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    noteOutputFailure(!flushed);
    if (outputFailed) {
        const char* reason = outputFailureErrno != 0 ? std::strerror(outputFailureErrno) : "output error";
        std::cerr << "ksubgraph: write error: " << reason << "\n";
    }
    const bool errWritten = std::fflush(stderr) == 0 && std::ferror(stderr) == 0 && std::cerr.good();
    return !outputFailed && errWritten ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Memory runs out only while the matrix and the search's lists are built,
// before the first line of the report, so ending here loses nothing. The
// handler is called where the allocation failed, instead of a throw: near the
// limit even a std::bad_alloc cannot be allocated, and the process would
// abort. It writes to standard error, which is unbuffered, and ends at once,
// without destructors or exit handlers that would touch the state the failed
// allocation left half-built, or flush a buffer that ought to stay unwritten.
[[noreturn]] void memoryExhausted() {
    // Should standard error fail too, there is nothing left to tell.
    static_cast<void>(std::fputs("ksubgraph: memory exhausted\n", stderr));
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main() {
    std::set_new_handler(memoryExhausted);
    std::cerr.tie(&std::cout);

    vertexCount = generatedVertices;
    graph.resize(static_cast<std::size_t>(vertexCount));
    for (auto& row : graph) {
        row.resize(static_cast<std::size_t>(vertexCount));
    }

    runSearches();
    return reportStatus();
}
