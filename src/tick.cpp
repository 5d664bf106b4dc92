#include "tick.h"

#include <cstdint>

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

std::uint32_t tickCount() {
    return static_cast<std::uint32_t>(::GetTickCount());
}

#else

#include <chrono>

// The monotonic clock counts from an unspecified start (system boot on Linux);
// truncating its milliseconds to 32 bits wraps just as GetTickCount does.
std::uint32_t tickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    return static_cast<std::uint32_t>(ms);
}

#endif
