#ifndef KSUBGRAPH_COUNTING_ALLOCATOR_H
#define KSUBGRAPH_COUNTING_ALLOCATOR_H

#include <cstddef>

// The benchmark binary replaces the global operator new with one that counts
// its calls. heapAllocations is that count so far.
std::size_t heapAllocations();

#endif  // KSUBGRAPH_COUNTING_ALLOCATOR_H
