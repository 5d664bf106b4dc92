#include "seeded_graph.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

Graph graphFromSeed(std::uint32_t seed) {
    constexpr std::size_t n = 7;
    std::srand(seed);
    std::vector<int> draws(n * n);
    for (int& draw : draws) {
        draw = std::rand();
    }
    Graph g(n, std::vector<bool>(n, false));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            g[i][j] = g[j][i] = draws[i * n + j] % 2 != 0;
        }
    }
    return g;
}
