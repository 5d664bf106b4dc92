#ifndef KSUBGRAPH_SEEDED_GRAPH_H
#define KSUBGRAPH_SEEDED_GRAPH_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "adjacency_matrix.h"

// graphFromSeed is what an attempt seeded with `seed` must generate, worked out
// from the platform's own srand/rand: after seeding, draw number i * 7 + j + 1
// decides the pair i < j, and the other draws are spent unused. It leaves the
// generator in the state the attempt leaves it.
Graph graphFromSeed(std::uint32_t seed);

// graphFromNextDraws is the graph that the generator's next 49 draws decide,
// without seeding: what an attempt would make if it did not reseed.
Graph graphFromNextDraws();

// hasFourCore is the question each attempt asks of its graph, answered by the
// reference peeling.
bool hasFourCore(const Graph& g);

// seedsWhere lists the first `count` seeds from 1 on whose graphs have a
// 4-core (withCore) or have none.
std::vector<std::uint32_t> seedsWhere(bool withCore, std::size_t count);

#endif  // KSUBGRAPH_SEEDED_GRAPH_H
