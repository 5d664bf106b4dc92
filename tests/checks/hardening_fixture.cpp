// What the hardening check (hardening.cmake) compiles as the program's code
// is compiled, to see in the code what hardening-check cannot.

#ifdef KSUBGRAPH_FIXTURE_NON_LITERAL_FORMAT
// The format check is the compiler's, whatever the C library does; but
// glibc 2.40 and later give clang a fortified printf whose format clang
// then no longer checks (Debian 13), so this copy is not fortified.
#undef _FORTIFY_SOURCE
#endif

#include <cstddef>
#include <cstdio>

// A frame of a megabyte, sixteen times arm64's 64 KiB probe interval: with
// stack-clash protection the compiler lowers the stack pointer a page at a
// time and touches each page, so that no allocation leaps over the guard
// page below the stack.
extern "C" int ksubgraph_fixture_large_frame(std::size_t at) {
    volatile char pages[1 << 20];
    pages[at] = 1;
    return pages[0];
}

#ifdef KSUBGRAPH_FIXTURE_NON_LITERAL_FORMAT
// A format that is not a literal: with -Werror=format-security this must
// not compile.
extern "C" void ksubgraph_fixture_print(const char* text) {
    std::printf(text);
}
#endif
