/*
 * Computes k-cores on 64-bit vertex masks and builds the small graphs and expected text that tests
 * compare against. A matrix goes through neighbourSets to one mask per vertex, core peels those
 * masks, and members turns the surviving bits back into ascending vertex numbers; coreOf chains
 * the three. The resulting list then selects the rows for matrixText and searchText.
 */
#include "reference_core.h"

#include <cstddef>

namespace reference {

namespace {

std::int32_t countOf(VertexSet set) {
    std::int32_t count = 0;
    // Each step clears the lowest set bit, so the loop runs once per member: 0b1100 becomes
    // 0b1000, then 0, and the count is 2.
    for (; set != 0; set &= set - 1) {
        ++count;
    }
    return count;
}

VertexSet bit(std::size_t v) {
    return VertexSet{1} << v;
}

}  // namespace

std::vector<VertexSet> neighbourSets(const Graph& g) {
    std::vector<VertexSet> neighbours(g.size(), 0);
    for (std::size_t v = 0; v < g.size(); ++v) {
        for (std::size_t u = 0; u < g.size(); ++u) {
            if (u != v && g[v][u]) {
                neighbours[v] |= bit(u);
            }
        }
    }
    return neighbours;
}

VertexSet core(const std::vector<VertexSet>& neighbours, std::int32_t k) {
    // Shifting a 64-bit value by 64 is undefined, so the full mask for 64 vertices is written out;
    // for 5 vertices, bit(5) - 1 gives 0b11111.
    VertexSet alive = neighbours.size() == 64 ? ~VertexSet{0} : bit(neighbours.size()) - 1;
    bool removed = true;
    while (removed) {
        removed = false;
        // Removing v can bring a vertex already passed in this sweep below k, so any removal
        // forces another sweep; alive only shrinks, which ends the loop.
        for (std::size_t v = 0; v < neighbours.size(); ++v) {
            if ((alive & bit(v)) != 0 && countOf(neighbours[v] & alive) < k) {
                alive &= ~bit(v);
                removed = true;
            }
        }
    }
    return alive;
}

std::vector<std::int32_t> members(VertexSet set) {
    std::vector<std::int32_t> vertices;
    for (std::int32_t v = 0; v < 64; ++v) {
        if ((set & bit(static_cast<std::size_t>(v))) != 0) {
            vertices.push_back(v);
        }
    }
    return vertices;
}

std::vector<std::int32_t> coreOf(const Graph& g, std::int32_t k) {
    return members(core(neighbourSets(g), k));
}

std::string matrixText(const Graph& g, const std::vector<std::int32_t>& rows) {
    std::string text = "the graph:\n";
    for (const std::int32_t a : rows) {
        for (const std::int32_t b : rows) {
            text += g[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] ? "1, " : "0, ";
        }
        text += '\n';
    }
    return text;
}

std::string searchText(const Graph& g, std::int32_t k, const std::vector<std::int32_t>& coreRows) {
    if (coreRows.empty()) {
        return "";
    }
    return "the " + std::to_string(k) + "-subgraph:\n" + matrixText(g, coreRows);
}

}  // namespace reference

Graph graphWithEdges(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& edges) {
    const auto size = static_cast<std::size_t>(n);
    Graph g(size, std::vector<bool>(size, false));
    // Both directions are set to keep the matrix symmetric; endpoints must be in 0..n-1, since the
    // indexing is unchecked.
    for (const auto& [a, b] : edges) {
        g[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = true;
        g[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] = true;
    }
    return g;
}

Graph completeGraph(std::int32_t n) {
    const auto size = static_cast<std::size_t>(n);
    Graph g(size, std::vector<bool>(size, true));
    for (std::size_t v = 0; v < size; ++v) {
        g[v][v] = false;
    }
    return g;
}

std::vector<std::int32_t> firstVertices(std::int32_t n) {
    std::vector<std::int32_t> vertices;
    for (std::int32_t v = 0; v < n; ++v) {
        vertices.push_back(v);
    }
    return vertices;
}
