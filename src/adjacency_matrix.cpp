/*
 * Prints a matrix as the text rows that draw's reader parses back.
 */
#include "adjacency_matrix.h"

#include <cstddef>
#include <cstdio>

void printGraph(const Graph& g) {
    const std::size_t n = g.size();
    std::printf("the graph:\n");
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = g[i];
        // Unchecked indexing: each row needs at least n bits.
        for (std::size_t j = 0; j < n; ++j) {
            std::printf("%d, ", row[j] ? 1 : 0);
        }
        std::printf("\n");
    }
}
