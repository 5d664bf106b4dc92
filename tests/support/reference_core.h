#ifndef KSUBGRAPH_REFERENCE_CORE_H
#define KSUBGRAPH_REFERENCE_CORE_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "adjacency_matrix.h"

// Independent helpers that the tests check the program against. They share no
// code with the search or the printer: vertex sets are 64-bit masks, and the
// core is peeled one vertex at a time rather than a level at a time.
namespace reference {

using VertexSet = std::uint64_t;

// neighbourSets gives each vertex's neighbours as a mask, self-loops left out.
// The matrix has at most 64 vertices.
std::vector<VertexSet> neighbourSets(const Graph& g);

// core removes, one at a time, any vertex with fewer than k neighbours left,
// until none remains to remove. Every removal order ends in the same set: the
// k-core.
VertexSet core(const std::vector<VertexSet>& neighbours, std::int32_t k);

std::vector<std::int32_t> members(VertexSet set);

// coreOf is the k-core of g as ascending vertex numbers: empty when there is
// none.
std::vector<std::int32_t> coreOf(const Graph& g, std::int32_t k);

// matrixText is what printing the subgraph of g induced by `rows` must give:
// "the graph:" and a line per row, each entry followed by ", ".
std::string matrixText(const Graph& g, const std::vector<std::int32_t>& rows);

// searchText is what a search of g must print: the announcement and the core
// when the k-core is non-empty, nothing otherwise.
std::string searchText(const Graph& g, std::int32_t k, const std::vector<std::int32_t>& coreRows);

}  // namespace reference

// Small fixtures: a graph on n vertices with the listed edges, or complete.
Graph graphWithEdges(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& edges);
Graph completeGraph(std::int32_t n);
std::vector<std::int32_t> firstVertices(std::int32_t n);

#endif  // KSUBGRAPH_REFERENCE_CORE_H
