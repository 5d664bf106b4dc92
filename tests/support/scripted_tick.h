#ifndef KSUBGRAPH_SCRIPTED_TICK_H
#define KSUBGRAPH_SCRIPTED_TICK_H

#include <cstddef>

// The scripted tick layer replaces tick.cpp in builds made for tests and
// benchmarks. tickCount() returns, one per call, the ticks that standard input
// lists as decimal numbers separated by white space. The script is read in full
// at the first call, so reading it costs nothing per tick. A call past the end
// of the script ends the process with status 3 instead of letting a search
// loop run on without ticks.

// scriptedTickLength is the number of ticks in the script, read if need be.
std::size_t scriptedTickLength();

#endif  // KSUBGRAPH_SCRIPTED_TICK_H
