// ksubgraph-draw: reads a report of ksubgraph and draws its graph, with the
// 4-core marked, as an SVG picture or a Graphviz graph.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "picture.h"
#include "reader.h"

namespace {

constexpr const char* program = "ksubgraph-draw";

// Usage errors have a status of their own, as with GNU tools, so that a
// script can tell a wrong command line from a refused report.
constexpr int usageStatus = 2;

constexpr const char* helpText =
    "Usage: ksubgraph-draw [--format=svg|dot] [FILE]\n"
    "Draw the graph of a ksubgraph report, with its 4-core marked.\n"
    "\n"
    "Reads one report from FILE, or from standard input when FILE is absent\n"
    "or -, and writes the drawing to standard output. The report may hold both\n"
    "streams (ksubgraph 2>&1) or standard output alone, with \\n or \\r\\n line\n"
    "ends. A report that is not sound is refused, and nothing is written.\n"
    "\n"
    "      --format=svg   an SVG picture (the default)\n"
    "      --format=dot   a graph in Graphviz's DOT language\n"
    "      --help         display this help and exit\n"
    "      --version      output version information and exit\n"
    "\n"
    "Exit status: 0 when the drawing was written; 1 when the report was\n"
    "refused or could not be read, or the drawing could not be written;\n"
    "2 when the command line is wrong.\n"
    "\n"
    "Example: ksubgraph 2>&1 | ksubgraph-draw > graph.svg\n";

constexpr const char* versionText = "ksubgraph-draw (ksubgraph) " KSUBGRAPH_VERSION
                                    "\n"
                                    "Copyright (c) 2026 the ksubgraph authors\n"
                                    "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                    "This is free software: you are free to change and redistribute it.\n"
                                    "There is NO WARRANTY, to the extent permitted by law.\n";

enum class Format : std::uint8_t { svg, dot };

// The parsed command line as main reads it. A non-null text outranks the other two fields: main
// prints it and leaves without reading a report. A file of "-" is kept as typed, and main turns it
// into standard input.
struct Options {
    Format format = Format::svg;
    std::optional<std::string> file;  // none: standard input
    const char* text = nullptr;       // --help or --version: this text alone
};

// Messages go to standard error with the program's name in front, so that standard output carries
// nothing but the drawing or the help and version texts.
void complain(const std::string& message) {
    static_cast<void>(std::fprintf(stderr, "%s: %s\n", program, message.c_str()));
}

// Being [[noreturn]], it lets formatNamed end in this call without returning a Format.
[[noreturn]] void usageError(const std::string& message) {
    complain(message);
    static_cast<void>(std::fprintf(stderr, "Try '%s --help' for more information.\n", program));
    std::exit(usageStatus);
}

// The match is exact and case-sensitive: "SVG" and the empty name left by a bare "--format=" both
// end in the usage error.
Format formatNamed(std::string_view name) {
    if (name == "svg") {
        return Format::svg;
    }
    if (name == "dot") {
        return Format::dot;
    }
    usageError("invalid format '" + std::string(name) + "': choose svg or dot");
}

constexpr std::string_view formatOption = "--format=";

// Options and the one operand may come in any order, and a repeated option replaces its earlier
// value. The loop goes on after --help or --version, so "--help --bad" is still a usage error with
// status 2.
Options parseArguments(int argc, char** argv) {
    Options options;
    bool operandsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is an operand, not an option. So is an empty argument, since its substr(0, 1)
        // is empty and differs from "-"; it then fails later, when the file is opened.
        if (operandsOnly || argument == "-" || argument.substr(0, 1) != "-") {
            if (options.file) {
                usageError("extra operand '" + std::string(argument) + "'");
            }
            options.file = std::string(argument);
        } else if (argument == "--") {
            operandsOnly = true;
        } else if (argument == "--help") {
            options.text = helpText;
        } else if (argument == "--version") {
            options.text = versionText;
        } else if (argument.substr(0, formatOption.size()) == formatOption) {
            options.format = formatNamed(argument.substr(formatOption.size()));
        } else if (argument == "--format") {
            // Without this check, "--format" as the last word would make a string_view from
            // argv[argc], which is a null pointer.
            if (i + 1 == argc) {
                usageError("option '--format' requires an argument");
            }
            // The increment consumes the value, so that the loop does not take "svg" or "dot" for
            // the file operand.
            options.format = formatNamed(argv[++i]);
        } else {
            usageError("unrecognized option '" + std::string(argument) + "'");
        }
    }
    return options;
}

// readInput reads at most one byte more than a report can hold, so that
// endless input ends the reading at once; `more` says that there was more.
bool readInput(std::FILE* in, std::string& text, bool& more) {
    text.assign(draw::maxReportBytes + 1, '\0');
    std::size_t got = 0;
    // fread may deliver less than asked for, as from a pipe, so reading goes on until a call
    // yields nothing or the buffer is full.
    while (got < text.size()) {
        const std::size_t n = std::fread(&text[got], 1, text.size() - got, in);
        if (n == 0) {
            break;
        }
        got += n;
    }
    // A count of zero means end of input or an error alike; ferror tells them apart. On false,
    // text still has its full buffer size and more is not set, so the caller must use neither.
    if (std::ferror(in) != 0) {
        return false;
    }
    // Exactly maxReportBytes bytes give false; one byte more gives true, and that extra byte is
    // cut off again.
    more = got > draw::maxReportBytes;
    text.resize(more ? draw::maxReportBytes : got);
    return true;
}

// write puts the whole text on standard output; a failure is said with its
// reason and gives status 1, as with ksubgraph.
int write(const std::string& text) {
    // The C standard does not require stdio to set errno on failure. Cleared first, a zero
    // afterwards means that no reason is known, and a stale one is not reported.
    errno = 0;
    // fwrite may merely fill the buffer, so a full disk can first show at the flush. Without it
    // the program could return success for a drawing that was lost.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written || std::ferror(stdout) != 0) {
        complain(std::string("write error: ") + (errno != 0 ? std::strerror(errno) : "output error"));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseArguments(argc, argv);
    if (options.text != nullptr) {
        return write(options.text);
    }

    // To read a file that is really called "-", the caller has to write a path such as "./-".
    const bool fromFile = options.file && *options.file != "-";
    const std::string name = fromFile ? *options.file : "standard input";
    std::FILE* in = fromFile ? std::fopen(options.file->c_str(), "rb") : stdin;
    if (in == nullptr) {
        complain(name + ": " + std::strerror(errno));
        return EXIT_FAILURE;
    }
    std::string text;
    bool more = false;
    errno = 0;
    const bool read = readInput(in, text, more);
    // Saved before fclose, which may change errno.
    const int readErrno = errno;
    if (fromFile) {
        static_cast<void>(std::fclose(in));
    }
    if (!read) {
        complain(name + ": read error: " + (readErrno != 0 ? std::strerror(readErrno) : "input error"));
        return EXIT_FAILURE;
    }

    draw::Refusal refusal;
    const std::optional<draw::Report> report = draw::readReport(text, more, refusal);
    if (!report) {
        complain(name + ":" + std::to_string(refusal.line) + ": " + refusal.what);
        return EXIT_FAILURE;
    }
    // The drawing is built as a whole string from an accepted report before its first byte is
    // written, so a refusal leaves standard output empty.
    return write(options.format == Format::svg ? draw::svgPicture(*report) : draw::dotGraph(*report));
}
