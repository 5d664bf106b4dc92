// The floor of a search attempt, as a process to time beside the program on
// the same tick script: per tick, one tick read, srand of it and 49 rand
// draws in the driver's loop shape. Nothing of the graph, the search or the
// report: no implementation can do an attempt for less.
//
// With "--script-only" it reads the script and its ticks but draws nothing:
// what the script itself costs, to take off both timings.

#include <cstdlib>
#include <cstring>

#include "scripted_tick.h"
#include "tick.h"

int main(int argc, char** argv) {
    const bool draw = !(argc > 1 && std::strcmp(argv[1], "--script-only") == 0);
    const std::size_t attempts = scriptedTickLength();
    constexpr int n = 7;
    unsigned odd = 0;
    for (std::size_t attempt = 0; attempt < attempts; ++attempt) {
        const unsigned tick = tickCount();
        if (!draw) {
            odd += tick & 1U;
            continue;
        }
        std::srand(tick);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                odd += static_cast<unsigned>(std::rand() % 2);
            }
        }
    }
    // Makes the draws observable, so that none is optimised away.
    return odd == 1U ? 1 : 0;
}
