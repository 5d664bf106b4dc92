#include "adjacency_matrix.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

// writeGraph spells the text once, for every destination: `write` takes each
// piece in order.
template <typename Write>
void writeGraph(const Graph& g, Write write) {
    const std::size_t n = g.size();
    write("the graph:\n");
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = g[i];
        for (std::size_t j = 0; j < n; ++j) {
            write(row[j] ? "1, " : "0, ");
        }
        write("\n");
    }
}

}  // namespace

// Standard output gets formatted output, as the rest of the report does, and
// no allocation: memory may run out only before the report starts.
void printGraph(const Graph& g) {
    writeGraph(g, [](const char* piece) { std::printf("%s", piece); });
}

void printGraph(const Graph& g, std::string& out) {
    writeGraph(g, [&out](const char* piece) { out += piece; });
}
