// ksubgraph_print_tick: prints the tick that the program reads, so that a
// check can bracket a run with the ticks it may have seeded from.

#include <iostream>

#include "tick.h"

int main() {
    std::cout << tickCount() << "\n";
    return std::cout ? 0 : 1;
}
