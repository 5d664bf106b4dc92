/*
 * Supplies ticks by parsing standard input once into a vector and handing out its entries through
 * one process-wide cursor. tickCount advances the cursor, while scriptedTickLength may trigger the
 * parse but leaves the cursor where it is. Malformed input ends the process with status 2, so it
 * can be told apart from an exhausted script.
 */
#include "scripted_tick.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tick.h"

namespace {

constexpr int scriptExhaustedStatus = 3;

std::vector<std::uint32_t> readScript() {
    std::string text;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        text.append(buffer, got);
    }

    std::vector<std::uint32_t> ticks;
    const char* p = text.c_str();
    for (;;) {
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)) != 0) {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        char* end = nullptr;
        const unsigned long long value = std::strtoull(p, &end, 10);
        // end stays at p when no number could be read. A number too large for unsigned long long
        // comes back as its maximum, so the range test rejects that too.
        if (end == p || value > UINT32_MAX) {
            std::cerr << "scripted tick: not a 32-bit tick near \"" << std::string(p).substr(0, 20) << "\"\n";
            std::exit(2);
        }
        ticks.push_back(static_cast<std::uint32_t>(value));
        p = end;
    }
    return ticks;
}

const std::vector<std::uint32_t>& script() {
    static const std::vector<std::uint32_t> ticks = readScript();
    return ticks;
}

std::size_t nextTick = 0;

}  // namespace

std::size_t scriptedTickLength() {
    return script().size();
}

std::uint32_t tickCount() {
    const auto& ticks = script();
    if (nextTick == ticks.size()) {
        std::cerr << "scripted tick: script exhausted after " << ticks.size() << " ticks\n";
        std::exit(scriptExhaustedStatus);
    }
    return ticks[nextTick++];
}
