#ifndef KSUBGRAPH_DRAW_PICTURE_H
#define KSUBGRAPH_DRAW_PICTURE_H

#include <string>

#include "reader.h"

namespace draw {

// svgPicture draws the report's graph: the 7 vertices on a circle, numbered
// beside them, every edge, the 4-core's vertices filled dark with a heavy
// outline and its edges heavy and dark, the rest white or grey and light; a
// caption with the core's vertices and the attempt count where the report has
// it; <title> and <desc> for screen readers. The same report gives the same
// bytes.
std::string svgPicture(const Report& report);

// dotGraph is the same graph and marking in Graphviz's DOT language, each
// vertex pinned where the picture puts it, laid out by neato whichever
// Graphviz command reads it.
std::string dotGraph(const Report& report);

}  // namespace draw

#endif  // KSUBGRAPH_DRAW_PICTURE_H
