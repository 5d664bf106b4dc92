#ifndef KSUBGRAPH_SEEDED_GRAPH_H
#define KSUBGRAPH_SEEDED_GRAPH_H

#include <cstdint>

#include "adjacency_matrix.h"

// graphFromSeed is what an attempt seeded with `seed` must generate, worked out
// from the platform's own srand/rand: after seeding, draw number i * 7 + j + 1
// decides the pair i < j, and the other draws are spent unused. It leaves the
// generator in the state the attempt leaves it.
Graph graphFromSeed(std::uint32_t seed);

#endif  // KSUBGRAPH_SEEDED_GRAPH_H
