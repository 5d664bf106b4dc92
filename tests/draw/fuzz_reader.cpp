// libFuzzer's entry: any bytes through the reader as the program reads them,
// cut at the same bound, and a report it accepts drawn both ways. A crash, a
// leak, a sanitizer's finding or memory past the run's limit is a failure;
// each becomes a row of the reader's table.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "picture.h"
#include "reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool more = size > draw::maxReportBytes;
    const std::string_view text(reinterpret_cast<const char*>(data), more ? draw::maxReportBytes : size);
    draw::Refusal refusal;
    if (const auto report = draw::readReport(text, more, refusal)) {
        static_cast<void>(draw::svgPicture(*report));
        static_cast<void>(draw::dotGraph(*report));
    }
    return 0;
}
