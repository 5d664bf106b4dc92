#ifndef KSUBGRAPH_TICK_H
#define KSUBGRAPH_TICK_H

#include <cstdint>

// tickCount returns a millisecond tick that wraps at 2^32: GetTickCount on
// Windows, the monotonic clock elsewhere. The driver seeds every attempt with
// it, so it must be read afresh each time. Tests and benchmarks link a
// scripted replacement instead of tick.cpp.
std::uint32_t tickCount();

#endif  // KSUBGRAPH_TICK_H
