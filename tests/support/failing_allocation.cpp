// Allocation failure on demand, for a test build of the program. From the
// N-th call of operator new on, where N is KSUBGRAPH_FAIL_ALLOCATION in the
// environment, every allocation fails the way an exhausted heap makes it fail:
// the new-handler is called and, when there is none, std::bad_alloc is
// thrown. Without the variable nothing fails.

#include <cstdlib>
#include <new>

namespace {

unsigned long failingFrom() {
    const char* text = std::getenv("KSUBGRAPH_FAIL_ALLOCATION");
    return text == nullptr ? 0 : std::strtoul(text, nullptr, 10);
}

unsigned long allocations = 0;  // the program runs on one thread

bool heapExhausted() {
    static const unsigned long from = failingFrom();
    ++allocations;
    return from != 0 && allocations >= from;
}

}  // namespace

void* operator new(std::size_t size) {
    const bool exhausted = heapExhausted();
    for (;;) {
        if (!exhausted) {
            if (void* p = std::malloc(size == 0 ? 1 : size)) {
                return p;
            }
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}
