// Benchmarks of a search attempt.
//
// The attempt as a whole is timed on the program itself: the build on a
// scripted tick runs a stream of attempts, and a floor process runs the same
// ticks doing only what no implementation can skip (tick, srand, 49 draws).
// vs_floor is their ratio. The rest are in-process benchmarks of the search.
//
// Benchmark results go to the original standard output; the search's own
// printing goes to the null device. The benchmarks run on POSIX systems.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif
#include <unistd.h>

#include "counting_allocator.h"
#include "reference_core.h"
#include "seeded_graph.h"
#include "subgraph_search.h"
#include "tick.h"

namespace {

constexpr std::int32_t searchedCore = 4;
constexpr std::size_t scriptAttempts = 100000;

// The seeds of a long run: distinct seeds whose graphs have no 4-core, then
// one whose graph has, so that the program makes exactly this many attempts.
const std::vector<std::uint32_t>& runSeeds() {
    static const std::vector<std::uint32_t> seeds = [] {
        std::vector<std::uint32_t> chosen;
        std::uint32_t seed = 1;
        while (chosen.size() + 1 < scriptAttempts) {
            if (!hasFourCore(graphFromSeed(seed))) {
                chosen.push_back(seed);
            }
            ++seed;
        }
        while (!hasFourCore(graphFromSeed(seed))) {
            ++seed;
        }
        chosen.push_back(seed);
        return chosen;
    }();
    return seeds;
}

void resetSubVertices(const Graph& g) {
    subVertices.clear();
    for (std::int32_t v = 0; v < static_cast<std::int32_t>(g.size()); ++v) {
        subVertices.push_back(v);
    }
}

// ---- the attempt as processes -------------------------------------------

// A path for sh, in single quotes, in which every character stands as it
// is but the single quote itself, written '\'' (a build's folder may hold a
// "$" or a backtick, which double quotes would expand).
std::string quoted(const std::string& path) {
    std::string word = "'";
    for (const char c : path) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

double secondsToRun(const std::string& commandLine, benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(commandLine.c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (status != 0) {
        state.SkipWithError(("failed: " + commandLine).c_str());
    }
    return elapsed.count();
}

// The script of a run in which each failing seed lasts `attemptsPerTick`
// attempts, as the millisecond clock makes consecutive attempts share a seed.
std::string writeScript(std::size_t attemptsPerTick) {
    const std::string script = "ksubgraph_bench_ticks_" + std::to_string(attemptsPerTick) + ".txt";
    std::ofstream out(script, std::ios::trunc);
    const std::vector<std::uint32_t>& seeds = runSeeds();
    for (std::size_t attempt = 0; attempt + 1 < scriptAttempts; ++attempt) {
        out << seeds[attempt / attemptsPerTick] << '\n';
    }
    out << seeds.back() << '\n';
    return script;
}

// Times the program on a scripted tick against the floor process, both on the
// same script, less what reading the script costs. Reported per attempt.
void BM_WholeAttemptVsFloor(benchmark::State& state) {
    const auto attemptsPerTick = static_cast<std::size_t>(state.range(0));
    const std::string script = writeScript(attemptsPerTick);
    const std::string input = " < " + quoted(script) + " > /dev/null 2>&1";
    const std::string floorCommand = quoted(KSUBGRAPH_FLOOR_PATH) + input;
    const std::string scriptOnlyCommand = quoted(KSUBGRAPH_FLOOR_PATH) + " --script-only" + input;
    const std::string attemptCommand = quoted(KSUBGRAPH_SCRIPTED_PATH) + input;

    // The fastest of each over the iterations: the run least disturbed.
    double scriptOnly = std::numeric_limits<double>::max();
    double floor = scriptOnly;
    double attempt = scriptOnly;
    for (auto _ : state) {
        scriptOnly = std::min(scriptOnly, secondsToRun(scriptOnlyCommand, state));
        floor = std::min(floor, secondsToRun(floorCommand, state));
        const double attemptRun = secondsToRun(attemptCommand, state);
        attempt = std::min(attempt, attemptRun);
        state.SetIterationTime(attemptRun);
    }
    const auto perAttempt = [](double seconds) { return seconds * 1e9 / static_cast<double>(scriptAttempts); };
    state.SetLabel(attemptsPerTick == 1 ? "a new graph every attempt" : "seeds repeated as by a millisecond clock");
    state.counters["attempt_ns"] = perAttempt(attempt - scriptOnly);
    state.counters["floor_ns"] = perAttempt(floor - scriptOnly);
    state.counters["vs_floor"] = (attempt - scriptOnly) / (floor - scriptOnly);
    std::remove(script.c_str());
}
// 800 attempts per tick is about one millisecond of attempts on a machine
// like the one the figures come from. The runs are noisy: the figures are
// taken with --benchmark_min_time=2, which gives a steady fastest run (a
// MinTime here would override a caller's shorter one).
BENCHMARK(BM_WholeAttemptVsFloor)
    ->ArgName("attempts_per_tick")
    ->Arg(800)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- in-process parts of an attempt ----------------------------------------

// The floor in process, on the real tick.
void BM_Floor(benchmark::State& state) {
    constexpr int n = 7;
    unsigned odd = 0;
    for (auto _ : state) {
        std::srand(tickCount());
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                odd += static_cast<unsigned>(std::rand() % 2);
            }
        }
    }
    benchmark::DoNotOptimize(odd);
}
BENCHMARK(BM_Floor);

// The search part of the attempts of the long run: the reset of subVertices
// and findSubgraph(4, graph), with the allocations each makes.
void BM_SearchOfGeneratedGraphs(benchmark::State& state) {
    std::vector<Graph> graphs;
    for (std::size_t i = 0; i < 4096; ++i) {
        graphs.push_back(graphFromSeed(runSeeds()[i]));
    }
    std::size_t next = 0;
    std::size_t searches = 0;
    const std::size_t allocationsBefore = heapAllocations();
    for (auto _ : state) {
        const Graph& g = graphs[next];
        next = (next + 1) % graphs.size();
        resetSubVertices(g);
        benchmark::DoNotOptimize(findSubgraph(searchedCore, g));
        ++searches;
    }
    state.counters["allocs_per_attempt"] = static_cast<double>(heapAllocations() - allocationsBefore) /
                                           static_cast<double>(std::max<std::size_t>(searches, 1));
}
BENCHMARK(BM_SearchOfGeneratedGraphs);

// findSubgraph alone on graphs that end the search in known ways.
const std::vector<std::pair<std::string, Graph>>& fixedGraphs() {
    static const std::vector<std::pair<std::string, Graph>> graphs = {
        // A star: the first level keeps only the centre.
        {"fails_first_level", graphWithEdges(7, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}})},
        // Five of degree 4 that are not complete.
        {"fails_second_level",
         graphWithEdges(7, {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}, {5, 0}, {5, 1}})},
        // Drops 6, then 0, 1 and 5, then fails on three.
        {"cascade_three_levels", graphWithEdges(7, {{0, 2},
                                                    {0, 3},
                                                    {0, 4},
                                                    {1, 2},
                                                    {1, 3},
                                                    {1, 4},
                                                    {2, 3},
                                                    {2, 4},
                                                    {3, 4},
                                                    {5, 2},
                                                    {5, 3},
                                                    {5, 4},
                                                    {5, 6},
                                                    {6, 0},
                                                    {6, 1}})},
        {"found_m5",
         graphWithEdges(7, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}})},
        {"found_m6",
         [] {
             Graph g = completeGraph(7);
             for (std::size_t v = 0; v < 6; ++v) {
                 g[v][6] = g[6][v] = false;
             }
             return g;
         }()},
        {"found_m7", completeGraph(7)},
    };
    return graphs;
}

void BM_FindSubgraph(benchmark::State& state) {
    const Graph& g = fixedGraphs()[static_cast<std::size_t>(state.range(0))].second;
    state.SetLabel(fixedGraphs()[static_cast<std::size_t>(state.range(0))].first);
    for (auto _ : state) {
        resetSubVertices(g);
        benchmark::DoNotOptimize(findSubgraph(searchedCore, g));
    }
}
BENCHMARK(BM_FindSubgraph)->DenseRange(0, 5);

// ---- growth with n ----------------------------------------------------------

// The number of vertices at each level the search enters, for counting the
// matrix entries it reads: degrees judged all at once, as the search does.
std::vector<std::size_t> levelSizes(const Graph& g, std::int32_t k) {
    std::vector<std::size_t> alive(g.size());
    for (std::size_t v = 0; v < g.size(); ++v) {
        alive[v] = v;
    }
    std::vector<std::size_t> sizes;
    for (;;) {
        const auto n = static_cast<std::int32_t>(alive.size());
        sizes.push_back(alive.size());
        if (n == 0 || n < k || n == k + 1) {
            return sizes;
        }
        std::vector<std::size_t> kept;
        for (const std::size_t v : alive) {
            std::int32_t degree = 0;
            for (const std::size_t u : alive) {
                degree += static_cast<std::int32_t>(u != v && g[v][u]);
            }
            if (degree >= k) {
                kept.push_back(v);
            }
        }
        if (kept.size() == alive.size()) {
            return sizes;
        }
        alive = kept;
    }
}

// A random simple graph on n vertices, and the k at which its search runs
// through the most levels.
std::pair<Graph, std::int32_t> cascadingGraph(std::size_t n) {
    std::mt19937 random(20261222U + static_cast<unsigned>(n));
    std::bernoulli_distribution edge(0.5);
    Graph g(n, std::vector<bool>(n, false));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            g[i][j] = g[j][i] = edge(random);
        }
    }
    std::int32_t deepest = 0;
    std::size_t mostLevels = 0;
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(n); ++k) {
        const std::size_t levels = levelSizes(g, k).size();
        if (levels > mostLevels) {
            deepest = k;
            mostLevels = levels;
        }
    }
    return {g, deepest};
}

void BM_Growth(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto [g, k] = cascadingGraph(n);
    const std::vector<std::size_t> sizes = levelSizes(g, k);
    double entries = 0;
    for (const std::size_t size : sizes) {
        entries += static_cast<double>(size) * static_cast<double>(size);
    }
    for (auto _ : state) {
        resetSubVertices(g);
        benchmark::DoNotOptimize(findSubgraph(k, g));
    }
    state.counters["k"] = k;
    state.counters["levels"] = static_cast<double>(sizes.size());
    // Time per matrix entry per level: flat across n when a level is O(n^2).
    state.counters["per_entry_level"] =
        benchmark::Counter(entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Growth)->Arg(8)->Arg(32)->Arg(128)->Arg(512);

// Keeps the benchmark, and the processes it starts, on the core it started
// on: the whole-attempt timings then vary far less from run to run.
void stayOnOneCore() {
#ifdef __linux__
    const int core = sched_getcpu();
    if (core >= 0) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        CPU_SET(static_cast<std::size_t>(core), &cores);
        sched_setaffinity(0, sizeof cores, &cores);
    }
#endif
}

// Whether a run ended in SkipWithError. Google Benchmark 1.7 says so in
// `error_occurred`; 1.8 replaced it with `skipped`, which also tells a
// deliberate skip from an error. The overloads ask the run which it has.
template <typename Run>
auto endedInError(const Run& run, int) -> decltype(run.error_occurred) {
    return run.error_occurred;
}
template <typename Run>
bool endedInError(const Run& run, long) {
    return run.skipped == decltype(run.skipped)::SkippedWithError;
}

// Passes every report on to the reporter that the command line chose
// (--benchmark_format) and notes whether any benchmark failed, so that a
// failure shows in the exit status.
class FailureNotingReporter : public benchmark::BenchmarkReporter {
public:
    explicit FailureNotingReporter(benchmark::BenchmarkReporter& shown) : shown_(shown) {
        SetOutputStream(&shown.GetOutputStream());
        SetErrorStream(&shown.GetErrorStream());
    }
    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        failed_ = failed_ || std::any_of(runs.begin(), runs.end(), [](const Run& run) { return endedInError(run, 0); });
        shown_.ReportRuns(runs);
    }
    void Finalize() override { shown_.Finalize(); }
    bool failed() const { return failed_; }

private:
    benchmark::BenchmarkReporter& shown_;
    bool failed_ = false;
};

// A stream buffer that writes through a C stream, for the results.
class FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(std::FILE* file) : file_(file) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
    }
    int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

private:
    std::FILE* file_;
};

}  // namespace

int main(int argc, char** argv) {
    stayOnOneCore();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The reporter is chosen, and colour judged, while standard output is
    // still the real one. Results go to a copy of its descriptor, since the
    // search's printing is then sent to the null device. A copy shares the
    // caller's file offset, so the table lands in order with whatever else
    // writes to the same file (reopening /dev/stdout would not: a new open
    // file has an offset of its own, and later writes land over the table).
    benchmark::BenchmarkReporter& shown = *benchmark::CreateDefaultDisplayReporter();
    std::fflush(stdout);
    const int resultsDescriptor = dup(STDOUT_FILENO);
    std::FILE* const resultsFile = resultsDescriptor < 0 ? nullptr : fdopen(resultsDescriptor, "w");
    if (resultsFile == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::cerr << "ksubgraph_bench: cannot redirect standard output\n";
        return 1;
    }
    FileBuffer resultsBuffer(resultsFile);
    std::ostream results(&resultsBuffer);
    shown.SetOutputStream(&results);
    shown.SetErrorStream(&std::cerr);
    FailureNotingReporter reporter(shown);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    results.flush();
    const bool written = results && std::fclose(resultsFile) == 0;
    return reporter.failed() || !written ? 1 : 0;
}
