// The program's driver owns the process-wide vertex list that the search
// rewrites. The test and benchmark binaries link the search without the
// driver, so the list lives here for them.
#include "subgraph_search.h"

std::vector<std::int32_t> subVertices;
