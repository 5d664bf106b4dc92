/*
 * Counts heap requests by backing global new and delete with malloc and free; default array forms
 * forward here too.
 */
#include "counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;  // the benchmarks run on one thread
}  // namespace

std::size_t heapAllocations() {
    return allocations;
}

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would throw here, so size 0 requests 1 byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}
