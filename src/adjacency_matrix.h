#ifndef KSUBGRAPH_ADJACENCY_MATRIX_H
#define KSUBGRAPH_ADJACENCY_MATRIX_H

#include <string>
#include <vector>

// Graph is an adjacency matrix: row i holds one bit per vertex, set where
// vertex i is adjacent to that vertex. The vertex count is the number of rows.
// Every matrix the program builds is square, symmetric and zero on the
// diagonal; readers of a vertex's neighbours read its row only.
//
// A matrix of n vertices is built in two steps: resize to n rows, then resize
// every row to n bits. New bits are 0, and growing a row keeps the bits it has.
using Graph = std::vector<std::vector<bool>>;

// printGraph writes "the graph:" and one line per row to standard output,
// each entry as "0, " or "1, ". Both loops run to the number of rows, so every
// line ends with a comma and a blank.
void printGraph(const Graph& g);

// printGraph with a string appends the same text to `out`: for a reader of
// a report, which compares what it read with what the program writes. A
// string, not a stream, so that a program that only reads reports links no
// C++ streams.
void printGraph(const Graph& g, std::string& out);

#endif  // KSUBGRAPH_ADJACENCY_MATRIX_H
