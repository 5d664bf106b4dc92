#ifndef KSUBGRAPH_SUBGRAPH_SEARCH_H
#define KSUBGRAPH_SUBGRAPH_SEARCH_H

#include <cstdint>
#include <vector>

#include "adjacency_matrix.h"

// subVertices maps the rows of the matrix being searched back to vertex
// numbers of the generated graph, in ascending order: entry i is the number of
// the vertex at row i. On entry to findSubgraph it has one entry per row.
// It is process-wide state owned by the program's driver, which defines it;
// anything else that links the search (tests, benchmarks) defines its own.
extern std::vector<std::int32_t> subVertices;

// vertexDegree counts the neighbours of v: the set bits of row v, skipping the
// diagonal entry [v][v] whatever its value.
std::int32_t vertexDegree(const Graph& g, std::int32_t v);

// isComplete is true when every entry off the diagonal is set. The diagonal is
// ignored, so matrices of zero or one vertex are complete.
bool isComplete(const Graph& g);

// inducedSubgraph fills the empty matrix sub with the rows and columns of g
// listed in keep, in that order: sub[a][b] = g[keep[a]][keep[b]], the diagonal
// included.
void inducedSubgraph(const std::vector<std::int32_t>& keep, const Graph& g, Graph& sub);

// findSubgraph looks for the k-core of g: the largest induced subgraph in which
// every vertex has at least k neighbours. It may be empty.
//
// It prunes level by level. Each level measures every degree in the level's
// own matrix, keeps the vertices of degree >= k (all judged in the same pass),
// carries subVertices over to the kept rows and, if any vertex was dropped,
// recurses on the induced subgraph. Fewer than k vertices, or an empty matrix,
// cannot hold a non-empty core; exactly k + 1 vertices hold one only when they
// are complete. Self-loops on the diagonal never count towards a degree.
//
// On success it prints "the k-subgraph:" and the core's matrix, leaves the
// core's vertex numbers in subVertices and returns true. On failure it prints
// nothing, empties subVertices and returns false. g is never modified.
//
// Cost: a level is one pass over the n rows of an n-vertex matrix, O(n^2), plus
// building the next level's matrix, also O(n^2); there are at most n levels,
// so O(n^3) in the worst case and O(n^2) when the first level decides.
bool findSubgraph(std::int32_t k, const Graph& g);

// findCore is findSubgraph without the announcement: the same search, leaving
// the same vertex numbers in subVertices, printing nothing. For a reader of a
// report, which has its own output to keep clean.
bool findCore(std::int32_t k, const Graph& g);

#endif  // KSUBGRAPH_SUBGRAPH_SEARCH_H
