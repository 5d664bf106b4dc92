// libFuzzer's entry: any bytes through the reader as the program reads them,
// cut at the same bound, and a report it accepts drawn both ways. What it
// accepts must also be sound to the tests' own reader of reports
// (tests/support), which shares no code with it, with the same graph, core
// and count. A crash, a leak, a sanitizer's finding, memory past the run's
// limit or a report accepted that the tests' reader refuses is a failure;
// each becomes a row of the reader's table.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "picture.h"
#include "reader.h"
#include "report.h"

namespace {

// expectSoundToTheTests aborts, saying why, unless the tests' reader takes
// `text` as a sound report of the same graph, core and count.
void expectSoundToTheTests(std::string_view text, const draw::Report& read) {
    std::string newlines;  // that reader takes \n line ends only
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at, 2) != "\r\n") {
            newlines += text[at];
        }
    }
    std::string why;
    const auto report = parseReport(newlines, read.attempts ? Streams::merged : Streams::outputOnly, why);
    if (report) {
        why = reportProblems(*report);
    }
    if (why.empty() &&
        (report->generated != read.graph || report->vertices != read.core ||
         report->searches != (read.attempts ? std::optional<std::int64_t>(*read.attempts) : std::nullopt))) {
        why = "it reads another graph, core or count";
    }
    if (!why.empty()) {
        static_cast<void>(
            std::fprintf(stderr, "ksubgraph-draw accepts a report that the tests' reader refuses: %s\n", why.c_str()));
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool more = size > draw::maxReportBytes;
    const std::string_view text(reinterpret_cast<const char*>(data), more ? draw::maxReportBytes : size);
    draw::Refusal refusal;
    if (const auto report = draw::readReport(text, more, refusal)) {
        static_cast<void>(draw::svgPicture(*report));
        static_cast<void>(draw::dotGraph(*report));
        expectSoundToTheTests(text, *report);
    }
    return 0;
}
