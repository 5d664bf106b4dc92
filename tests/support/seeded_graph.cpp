/*
 * Rebuilds seeded random graphs from the C library's global rand and searches seeds upward,
 * sorting them by whether their graph has a 4-core.
 */
#include "seeded_graph.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "reference_core.h"

Graph graphFromNextDraws() {
    constexpr std::size_t n = 7;
    std::vector<int> draws(n * n);
    for (int& draw : draws) {
        draw = std::rand();
    }
    Graph g(n, std::vector<bool>(n, false));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // An odd draw makes an edge, mirrored to keep the matrix symmetric: pair (1, 3) reads
            // draws[10].
            g[i][j] = g[j][i] = draws[i * n + j] % 2 != 0;
        }
    }
    return g;
}

Graph graphFromSeed(std::uint32_t seed) {
    std::srand(seed);
    return graphFromNextDraws();
}

bool hasFourCore(const Graph& g) {
    return !reference::coreOf(g, 4).empty();
}

std::vector<std::uint32_t> seedsWhere(bool withCore, std::size_t count) {
    std::vector<std::uint32_t> seeds;
    // Each trial reseeds the global generator, so the caller's rand sequence is lost.
    for (std::uint32_t seed = 1; seeds.size() < count; ++seed) {
        if (hasFourCore(graphFromSeed(seed)) == withCore) {
            seeds.push_back(seed);
        }
    }
    return seeds;
}
