#include "subgraph_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <vector>

#include "adjacency_matrix.h"

namespace {

// Only the level that decides announces the core; the levels above it just
// pass the flag up.
void announceSubgraph(std::int32_t k, const Graph& g) {
    std::printf("the %d-subgraph:\n", k);
    printGraph(g);
}

bool failSearch() {
    subVertices.clear();
    return false;
}

}  // namespace

std::int32_t vertexDegree(const Graph& g, std::int32_t v) {
    const auto& row = g[static_cast<std::size_t>(v)];
    // Every row is as long as the matrix has rows, so the whole row is the n
    // columns. Summing along its iterators costs a shift per entry where
    // indexing costs a division; the diagonal is taken back out afterwards.
    const std::int32_t withDiagonal = std::accumulate(row.cbegin(), row.cend(), std::int32_t{0});
    return withDiagonal - static_cast<std::int32_t>(row[static_cast<std::size_t>(v)]);
}

bool isComplete(const Graph& g) {
    const std::size_t n = g.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = g[i];
        for (std::size_t j = 0; j < n; ++j) {
            if (j != i && !row[j]) {
                return false;
            }
        }
    }
    return true;
}

void inducedSubgraph(const std::vector<std::int32_t>& keep, const Graph& g, Graph& sub) {
    const std::size_t m = keep.size();
    sub.resize(m);
    for (std::size_t a = 0; a < m; ++a) {
        const auto& source = g[static_cast<std::size_t>(keep[a])];
        auto& target = sub[a];
        target = Graph::value_type(m);  // m zero bits, without resize's general insertion path
        auto entry = target.begin();
        for (const std::int32_t column : keep) {
            *entry++ = source[static_cast<std::size_t>(column)];
        }
    }
}

namespace {

// The search itself; `announce`, where given, is called once, by the level
// that finds the core, with that level's matrix.
using CoreAnnouncement = void (*)(std::int32_t k, const Graph& core);

bool searchCore(std::int32_t k, const Graph& g, CoreAnnouncement announce) {
    const auto n = static_cast<std::int32_t>(g.size());

    // An empty matrix holds no non-empty core, whatever k is; fewer than k
    // vertices cannot give anyone k neighbours.
    if (n == 0 || n < k) {
        return failSearch();
    }

    // With k + 1 vertices a core needs all of them, each adjacent to the rest.
    if (n == k + 1) {
        if (!isComplete(g)) {
            return failSearch();
        }
        if (announce != nullptr) {
            announce(k, g);
        }
        return true;
    }

    // Judge every vertex on its degree in this level's matrix, all in one pass.
    std::vector<std::int32_t> keep;
    keep.reserve(static_cast<std::size_t>(n));
    for (std::int32_t v = 0; v < n; ++v) {
        if (vertexDegree(g, v) >= k) {
            keep.push_back(v);
        }
    }

    // Relabel before deciding, so that whichever level decides finds its own
    // rows' vertex numbers in subVertices. assign() reuses the list's storage.
    std::vector<std::int32_t> mapped;
    mapped.reserve(keep.size());
    std::transform(keep.cbegin(), keep.cend(), std::back_inserter(mapped),
                   [](std::int32_t index) { return subVertices[static_cast<std::size_t>(index)]; });
    subVertices.assign(mapped.begin(), mapped.end());

    if (keep.size() == g.size()) {
        if (announce != nullptr) {
            announce(k, g);
        }
        return true;
    }

    Graph sub;
    inducedSubgraph(keep, g, sub);
    return searchCore(k, sub, announce);
}

}  // namespace

bool findSubgraph(std::int32_t k, const Graph& g) {
    return searchCore(k, g, announceSubgraph);
}

bool findCore(std::int32_t k, const Graph& g) {
    return searchCore(k, g, nullptr);
}
