#include "picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "reader.h"

namespace draw {
namespace {

constexpr std::size_t vertices = 7;

// The vertices sit on a circle of radius 150 around (200, 210), vertex 0 at
// the top and the rest clockwise; their numbers on a circle of radius 182.
// Written out, not computed, so that no platform's sin and cos can change a
// byte. Each edge's midpoint is at least 12 px from every other edge and far
// from every vertex, so a reader (or a test) can tell drawn edges apart.
struct Point {
    // Coordinates stay text and are pasted into the SVG as they stand, so number formatting plays
    // no part either.
    const char* x;
    const char* y;
};
// Indexed by vertex number, as labels is. Vertex 1 lies 360/7, about 51.4, degrees from the top: x
// = 200 + 150 sin = 317.3 and y = 210 - 150 cos = 116.5, since y grows downwards in SVG.
constexpr std::array<Point, vertices> centres = {{{"200.0", "60.0"},
                                                  {"317.3", "116.5"},
                                                  {"346.2", "243.4"},
                                                  {"265.1", "345.1"},
                                                  {"134.9", "345.1"},
                                                  {"53.8", "243.4"},
                                                  {"82.7", "116.5"}}};
// The numbers' baselines, 6 px below the label circle, centre them on it.
constexpr std::array<Point, vertices> labels = {{{"200.0", "34.0"},
                                                 {"342.3", "102.5"},
                                                 {"377.4", "256.5"},
                                                 {"279.0", "380.0"},
                                                 {"121.0", "380.0"},
                                                 {"22.6", "256.5"},
                                                 {"57.7", "102.5"}}};

// The core is marked by weight as well as by colour: dark fill against white,
// heavy lines against light ones, bold numbers.
constexpr const char* coreColour = "#1f4e79";
constexpr const char* otherEdgeColour = "#707070";
// The widths are strings because they are pasted into the output, as stroke-width in SVG and as
// penwidth in DOT.
constexpr const char* coreEdgeWidth = "5";
constexpr const char* otherEdgeWidth = "2";
constexpr const char* coreOutlineWidth = "3";
constexpr const char* otherOutlineWidth = "1.5";

// An edge is held once, with u < v. core is true when both its ends are in the core.
struct Edge {
    std::size_t u;
    std::size_t v;
    bool core;
};

// Turns the list of core vertices into a flag per vertex, for lookup by number. The order of the
// list does not matter here, but a number outside 0 to 6 would write past the vector.
std::vector<bool> coreMembers(const Report& report) {
    std::vector<bool> member(vertices, false);
    for (const std::int32_t v : report.core) {
        member[static_cast<std::size_t>(v)] = true;
    }
    return member;
}

// Reads just the entries above the diagonal, so an undirected edge comes out once, and in the
// order 0-1, 0-2 and so on to 5-6. At most 21 edges result.
std::vector<Edge> edgesOf(const Report& report) {
    const std::vector<bool> member = coreMembers(report);
    std::vector<Edge> edges;
    for (std::size_t u = 0; u < vertices; ++u) {
        for (std::size_t v = u + 1; v < vertices; ++v) {
            if (report.graph[u][v]) {
                // A core contains all the graph's edges between its own vertices, so two member
                // ends suffice. An edge that leaves the core stays an ordinary one.
                edges.push_back({u, v, member[u] && member[v]});
            }
        }
    }
    return edges;
}

// "0, 1, 2, 3 and 6": a core has at least 5 vertices.
std::string inWords(const std::vector<std::int32_t>& core) {
    std::string out;
    for (std::size_t i = 0; i < core.size(); ++i) {
        if (i > 0) {
            // With five vertices, i from 1 to 3 adds a comma and i = 4, the last, adds " and ".
            out += i + 1 == core.size() ? " and " : ", ";
        }
        out += std::to_string(core[i]);
    }
    return out;
}

// The captions hold no character that XML or a DOT string would need escaped, so both writers
// insert them unchanged. A change of wording has to keep to that.
std::string coreCaption(const Report& report) {
    return "4-core: vertices " + inWords(report.core);
}

constexpr const char* markingCaption = "(filled, with heavy edges)";

// Begins in lower case with "found" because description also puts it into the middle of a
// sentence, after "The core was".
std::string attemptsCaption(std::int32_t n) {
    return "found after " + std::to_string(n) + (n == 1 ? " attempt" : " attempts");
}

// Says in words what the picture shows, for readers who cannot see it, such as users of a screen
// reader. For a complete graph on vertices 0 to 4 with 5 and 6 isolated, it counts 10 edges, and
// 10 of them in the core.
std::string description(const Report& report, const std::vector<Edge>& edges) {
    std::string edgeList;
    std::size_t coreEdges = 0;
    for (const Edge& e : edges) {
        edgeList += edgeList.empty() ? "" : ", ";
        edgeList += std::to_string(e.u) + "-" + std::to_string(e.v);
        coreEdges += e.core ? 1 : 0;
    }
    std::string text = "An undirected graph on the vertices 0 to 6 with " + std::to_string(edges.size()) +
                       " edges: " + edgeList + ". Vertices " + inWords(report.core) +
                       " form its 4-core, the largest part in which every vertex has at least 4 neighbours; they "
                       "are filled dark, and the core's " +
                       std::to_string(coreEdges) + " edges are drawn heavy.";
    if (report.attempts) {
        text += " The core was " + attemptsCaption(*report.attempts) + ".";
    }
    return text;
}

}  // namespace

// SVG paints in document order, so the sequence here is part of the picture: background, edges,
// vertex circles, numbers, captions.
std::string svgPicture(const Report& report) {
    const std::vector<bool> member = coreMembers(report);
    const std::vector<Edge> edges = edgesOf(report);
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // aria-labelledby refers to the ids of the title and desc elements below; the ids must be
    // changed together.
    out +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"475\" viewBox=\"0 0 400 475\" "
        "role=\"img\" aria-labelledby=\"title desc\">\n";
    out += "  <title id=\"title\">A graph on 7 vertices and its 4-core</title>\n";
    out += R"(  <desc id="desc">)" + description(report, edges) + "</desc>\n";
    out += "  <rect width=\"400\" height=\"475\" fill=\"#ffffff\"/>\n";

    // The core's edges last, so that they stay whole where edges cross.
    std::vector<Edge> inOrder;
    // Two passes, not a sort: within either group the edges keep the order of edgesOf, so the same
    // report gives the same bytes.
    std::copy_if(edges.begin(), edges.end(), std::back_inserter(inOrder), [](const Edge& e) { return !e.core; });
    std::copy_if(edges.begin(), edges.end(), std::back_inserter(inOrder), [](const Edge& e) { return e.core; });
    out += "  <g stroke-linecap=\"round\">\n";
    for (const Edge& e : inOrder) {
        out += std::string("    <line x1=\"") + centres[e.u].x + "\" y1=\"" + centres[e.u].y + "\" x2=\"" +
               centres[e.v].x + "\" y2=\"" + centres[e.v].y + "\" stroke=\"" + (e.core ? coreColour : otherEdgeColour) +
               "\" stroke-width=\"" + (e.core ? coreEdgeWidth : otherEdgeWidth) + "\"/>\n";
    }
    out += "  </g>\n";

    out += "  <g stroke=\"#000000\">\n";
    for (std::size_t v = 0; v < vertices; ++v) {
        // The lines run from centre to centre, and these filled circles cover their ends, so they
        // must come after the edges. The numbers stand outside, 32 px from the centre against a
        // radius of 20, and so stay black even beside a dark circle.
        out += std::string("    <circle cx=\"") + centres[v].x + "\" cy=\"" + centres[v].y + R"(" r="20" fill=")" +
               (member[v] ? coreColour : "#ffffff") + "\" stroke-width=\"" +
               (member[v] ? coreOutlineWidth : otherOutlineWidth) + "\"/>\n";
    }
    out += "  </g>\n";

    out += "  <g font-family=\"sans-serif\" font-size=\"18\" text-anchor=\"middle\" fill=\"#000000\">\n";
    for (std::size_t v = 0; v < vertices; ++v) {
        out += std::string("    <text x=\"") + labels[v].x + "\" y=\"" + labels[v].y + "\"" +
               (member[v] ? R"( font-weight="bold")" : "") + ">" + std::to_string(v) + "</text>\n";
    }
    out += "  </g>\n";

    out += "  <g font-family=\"sans-serif\" font-size=\"15\" text-anchor=\"middle\" fill=\"#000000\">\n";
    out += R"(    <text x="200" y="420">)" + coreCaption(report) + "</text>\n";
    out += std::string(R"(    <text x="200" y="440">)") + markingCaption + "</text>\n";
    // Without a count the last caption is left out; the picture keeps its height and the other
    // captions their places.
    if (report.attempts) {
        out += R"(    <text x="200" y="460">)" + attemptsCaption(*report.attempts) + "</text>\n";
    }
    out += "  </g>\n";
    out += "</svg>\n";
    return out;
}

std::string dotGraph(const Report& report) {
    const std::vector<bool> member = coreMembers(report);
    constexpr const char* lineBreak = R"(\n)";  // DOT's escape for a centred line break
    std::string label = coreCaption(report) + lineBreak + markingCaption;
    if (report.attempts) {
        label += lineBreak + attemptsCaption(*report.attempts);
    }
    // Neato keeps pinned positions, given here in points, and the picture's
    // y axis points down where Graphviz's points up: the same circle, in the
    // same order, whichever Graphviz command draws it.
    std::string out = "graph ksubgraph {\n";
    out += "    layout=neato;\n";
    out += "    inputscale=72;\n";
    out += R"(    label=")" + label + "\";\n";
    out += std::string(R"(    node [shape=circle, style=filled, fillcolor="#ffffff", color="#000000", penwidth=)") +
           otherOutlineWidth + "];\n";
    out += std::string("    edge [color=\"") + otherEdgeColour + "\", penwidth=" + otherEdgeWidth + "];\n";
    for (std::size_t v = 0; v < vertices; ++v) {
        out += "    " + std::to_string(v) + " [pos=\"" + centres[v].x + ",-" + centres[v].y + "!\"";
        if (member[v]) {
            out +=
                std::string(", fillcolor=\"") + coreColour + R"(", fontcolor="#ffffff", penwidth=)" + coreOutlineWidth;
        }
        out += "];\n";
    }
    for (const Edge& e : edgesOf(report)) {
        out += "    " + std::to_string(e.u) + " -- " + std::to_string(e.v);
        if (e.core) {
            out += std::string(" [color=\"") + coreColour + "\", penwidth=" + coreEdgeWidth + "]";
        }
        out += ";\n";
    }
    out += "}\n";
    return out;
}

}  // namespace draw
