// The TUK optimiser beside the automatic POT11 on the same networks. Each benchmark reports the
// rows of its cover (`rows`, checked before it counts) and of the automatic run (`auto_rows`).
// The budget goal reports the MANA share it reaches (`share_pct`), that of its greedy start
// (`greedy_pct`) and that of the N likeliest network rows taken as TUK (`top_pct`).
#include "bench/FullNetwork.h"
#include "core/AutoPot11.h"
#include "core/BudgetOptimiser.h"
#include "core/Fillerthread.h"
#include "core/MoreFilters.h"
#include "core/Probability.h"
#include "core/Tables.h"
#include "core/TukOptimiser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

using namespace kviro;

namespace {

// The shared full network: `t.MORE` holds its rows and `p` holds the probabilities used by every
// benchmark here.
kviro::bench::FullNetwork& space() {
    return kviro::bench::full();
}

// Rows of the whole space whose signs at the given matches are fixed to 0.
Table withFixed(std::initializer_list<int> fixedMatches) {
    // An empty list keeps every row. Matches are counted from 1, as `signAt` is called here.
    Table out;
    for (Combination* r : space().t.MORE) {
        bool keep = true;
        for (const int a : fixedMatches)
            keep = keep && signAt(*r, a) == 0;
        if (keep) out.push_back(r);
    }
    return out;
}

// The default percentages, combed to 10 ... 13 of each match's two likeliest signs, then the
// rows with MANA 10 or less removed: 31,341 rows, in MANA order.
Table typicalNetwork() {
    const ProbabilityTable& p = space().p;
    CombPattern comb;
    for (int m = 0; m < kMatches; ++m) {
        std::array<int, 3> order{0, 1, 2};
        // Sorts the three signs of match m by falling probability, so `order[0]` is the likeliest
        // sign and `order[1]` the next.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return p[m][a] > p[m][b]; });
        comb.left[static_cast<std::size_t>(m)] = order[0];
        comb.right[static_cast<std::size_t>(m)] = order[1];
    }
    comb.most = 13;
    comb.fewest = 10;
    Table t = space().t.MORE;
    combTable(t, comb);
    limitTable(t, Limit{LimitRow::LimitMANA2, 10.0f, 0});
    return t;
}

Table randomNetwork(std::size_t n) {
    // A fixed seed gives the same shuffle, and so the same network, on every run.
    std::mt19937 rng(20261210);
    const Table& all = space().t.MORE;
    // `n` must not exceed the space's row count, since only the first `n` shuffled indices are
    // read.
    std::vector<std::size_t> pick(all.size());
    for (std::size_t i = 0; i < pick.size(); ++i)
        pick[i] = i;
    std::shuffle(pick.begin(), pick.end(), rng);
    Table out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(all[pick[i]]);
    return out;
}

// A full system: matches 1 ... triples with every sign, the next `doubles` matches with signs
// 0 and 1, the rest fixed to 0.
Table systemNetwork(int triples, int doubles) {
    Table out;
    for (Combination* r : space().t.MORE) {
        bool keep = true;
        // Matches 1 … triples are never checked. For triples = 3 and doubles = 3, matches 4–6
        // allow signs 0 and 1, and matches 7–13 only 0.
        for (int a = triples + 1; a <= kMatches && keep; ++a)
            keep = signAt(*r, a) <= (a <= triples + doubles ? 1 : 0);
        if (keep) out.push_back(r);
    }
    return out;
}

std::size_t automaticRows(const Table& network) {
    // The optimiser gets a copy of `network`, and the run's TUK size is its result.
    Table mreza = network, tuk, pot11;
    RecordPool pool;
    std::atomic<bool> stop{false};
    autoPot11(mreza, tuk, pot11, pool, space().p, -1, stop);
    return tuk.size();
}

void optimise(benchmark::State& state, const Table& network, int radius,
              OptimiseEffort effort = OptimiseEffort::Thorough, std::uint64_t steps = 0) {
    OptimiseOptions o;
    o.radius = radius;
    o.effort = effort;
    o.steps = steps;
    std::atomic<bool> stop{false};
    OptimiseResult r;
    // With Iterations(1) below, the loop body runs once, and the counters describe that single
    // result.
    for (auto _ : state)
        r = optimiseTuk(network, space().p, o, stop);
    // A cover that the optimiser did not verify, or that fails the separate coverage check, marks
    // the benchmark as failed instead of reporting rows.
    if (!r.verified || !coversNetwork(network, r.codes, radius))
        state.SkipWithError("the cover does not cover the network");
    state.counters["network"] = static_cast<double>(network.size());
    state.counters["rows"] = static_cast<double>(r.codes.size());
    state.counters["auto_rows"] = static_cast<double>(r.automaticRows);
    state.counters["greedy_rows"] = static_cast<double>(r.greedyRows);
    state.counters["steps"] = static_cast<double>(r.steps);
    // Skipped when there is no automatic result, to avoid dividing by zero. For example, 520 rows
    // against 578 gives 100·(1 − 520/578) ≈ 10.0 %.
    if (r.automaticRows)
        state.counters["saved_pct"] =
            100.0 * (1.0 - static_cast<double>(r.codes.size()) / static_cast<double>(r.automaticRows));
}

void autoRun(benchmark::State& state, const Table& network) {
    std::size_t rows = 0;
    for (auto _ : state)
        rows = automaticRows(network);
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_Optimise_WholeSpace11(benchmark::State& state) {
    optimise(state, space().t.MORE, 2);
}
void BM_Optimise_WholeSpace12(benchmark::State& state) {
    optimise(state, space().t.MORE, 1);
}
void BM_Optimise_WholeSpace10(benchmark::State& state) {
    optimise(state, space().t.MORE, 3);
}
void BM_AutoPot11_WholeSpace(benchmark::State& state) {
    autoRun(state, space().t.MORE);
}
void BM_Optimise_Triples11(benchmark::State& state) {
    // Built once on first use and kept for later calls and arguments.
    static const Table network = withFixed({12, 13});
    optimise(state, network, 2);
}
void BM_AutoPot11_Triples(benchmark::State& state) {
    static const Table network = withFixed({12, 13});
    autoRun(state, network);
}
// Argument: the guarantee in hits (12, 11 or 10).
void BM_Optimise_Typical(benchmark::State& state) {
    static const Table network = typicalNetwork();
    // The argument is hits, turned into a radius: 11 hits → 13 − 11 = 2.
    optimise(state, network, kMatches - static_cast<int>(state.range(0)));
}
void BM_AutoPot11_Typical(benchmark::State& state) {
    static const Table network = typicalNetwork();
    autoRun(state, network);
}
void BM_Optimise_Random50k(benchmark::State& state) {
    static const Table network = randomNetwork(50000);
    optimise(state, network, 2);
}
// The same network at the top effort ("najbolje").
void BM_Optimise_Random50k_Best(benchmark::State& state) {
    static const Table network = randomNetwork(50000);
    optimise(state, network, 2, OptimiseEffort::Best);
}
void BM_AutoPot11_Random50k(benchmark::State& state) {
    static const Table network = randomNetwork(50000);
    autoRun(state, network);
}
// A short run for the test script's smoke pass.
void BM_Optimise_Smoke(benchmark::State& state) {
    static const Table network = randomNetwork(3000);
    // Quick effort capped at 20,000 steps keeps this run short.
    optimise(state, network, 2, OptimiseEffort::Quick, 20000);
}

// A TUK of N = state.range(0) combinations for range(1) hits on the typical network.
void BM_OptimiseBudget_Typical(benchmark::State& state) {
    static const Table network = typicalNetwork();
    BudgetOptions o;
    o.rows = static_cast<std::size_t>(state.range(0));
    // Args {100, 11} ask for at most 100 combinations guaranteeing 11 hits, that is radius 2.
    o.radius = kMatches - static_cast<int>(state.range(1));
    std::atomic<bool> stop{false};
    BudgetResult r;
    for (auto _ : state)
        r = optimiseBudget(network, space().p, o, stop);
    // Three checks: the TUK holds no more than N codes, its share is not below the greedy start,
    // and the share matches an exact recomputation.
    if (r.codes.size() > o.rows || r.share < r.greedyShare ||
        coveredManaShare(network, r.codes, o.radius) != r.share)
        state.SkipWithError("the TUK is too large, below the greedy or its share is wrong");
    Table likeliest = network;
    // Stable, so rows of equal MANA keep their network order. The first N, or the whole network if
    // smaller, form the `top_pct` comparison.
    std::stable_sort(likeliest.begin(), likeliest.end(),
                     [](const Combination* a, const Combination* b) { return a->mana > b->mana; });
    std::vector<std::uint32_t> top;
    for (std::size_t i = 0; i < o.rows && i < likeliest.size(); ++i)
        top.push_back(likeliest[i]->code);
    state.counters["network"] = static_cast<double>(network.size());
    state.counters["rows"] = static_cast<double>(r.codes.size());
    state.counters["share_pct"] = 100.0 * r.share;
    state.counters["greedy_pct"] = 100.0 * r.greedyShare;
    state.counters["top_pct"] = 100.0 * coveredManaShare(network, top, o.radius);
    state.counters["steps"] = static_cast<double>(r.steps);
}

// Each benchmark runs exactly once, with times reported in seconds.
BENCHMARK(BM_Optimise_WholeSpace11)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Optimise_WholeSpace12)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Optimise_WholeSpace10)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_AutoPot11_WholeSpace)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Optimise_Triples11)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_AutoPot11_Triples)->Unit(benchmark::kSecond)->Iterations(1);
// Three cases, each with its own radius: 11, 12 and 10 hits.
BENCHMARK(BM_Optimise_Typical)->Arg(11)->Arg(12)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_AutoPot11_Typical)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Optimise_Random50k)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Optimise_Random50k_Best)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_AutoPot11_Random50k)->Unit(benchmark::kSecond)->Iterations(1);
// Each Args pair is {N rows, hits}.
BENCHMARK(BM_OptimiseBudget_Typical)
    ->Args({100, 11})
    ->Args({200, 11})
    ->Args({500, 11})
    ->Args({1000, 12})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_Optimise_Smoke)->Unit(benchmark::kMillisecond)->Iterations(1);

// Full systems with the smallest covers known (the tables of covering codes K3 and K2, pool
// operators' mixed systems): `record` beside the cover's `rows`.
struct SystemCase {
    int triples;
    int doubles;
    int hits;
    // Row count of the smallest cover known for this system, reported as `record` beside the
    // cover's own `rows`.
    int record;
};
// Thirty-two cases, each {triples, doubles, hits, record}.
constexpr SystemCase kSystems[] = {
    {5, 0, 12, 27},    {6, 0, 12, 73},    {7, 0, 12, 186},    {8, 0, 12, 486},   {9, 0, 12, 1269},
    {10, 0, 12, 3645}, {6, 0, 11, 17},    {7, 0, 11, 34},     {8, 0, 11, 81},    {9, 0, 11, 219},
    {10, 0, 11, 555},  {12, 0, 11, 2187}, {13, 0, 11, 6561},  {6, 0, 10, 6},     {7, 0, 10, 12},
    {8, 0, 10, 27},    {9, 0, 10, 54},    {10, 0, 10, 105},   {11, 0, 10, 243},  {12, 0, 10, 657},
    {13, 0, 10, 1215}, {0, 8, 12, 32},    {0, 9, 12, 62},     {0, 10, 12, 120},  {0, 11, 12, 192},
    {0, 12, 12, 380},  {0, 13, 12, 704},  {0, 10, 11, 30},    {0, 13, 11, 128},  {0, 13, 10, 42},
    {3, 3, 12, 24},    {4, 4, 12, 144},
};

void systemRun(benchmark::State& state, SystemCase c, OptimiseEffort effort) {
    // Built fresh on each call, not kept, since every registered case has its own network.
    const Table network = systemNetwork(c.triples, c.doubles);
    optimise(state, network, kMatches - c.hits, effort);
    state.counters["record"] = c.record;
}

// BM_Optimise_System/<triples>_<doubles>_<hits> at "temeljito", and BM_Optimise_SystemBest/...
// at "najbolje".
const bool systemsRegistered = [] {
    // Registers each of the 32 systems twice, at Thorough and at Best effort, making 64
    // benchmarks. For example, `BM_Optimise_System/5_0_12` is 5 triples, 0 doubles, 12 hits.
    for (const auto& [name, effort] : {std::pair{"BM_Optimise_System/", OptimiseEffort::Thorough},
                                       std::pair{"BM_Optimise_SystemBest/", OptimiseEffort::Best}})
        for (const SystemCase& c : kSystems)
            benchmark::RegisterBenchmark((name + std::to_string(c.triples) + "_" + std::to_string(c.doubles) +
                                          "_" + std::to_string(c.hits))
                                             .c_str(),
                                         systemRun, c, effort)
                ->Unit(benchmark::kSecond)
                ->Iterations(1);
    // The value only lets the lambda run during static initialisation, before the benchmark runner
    // starts.
    return true;
}();

} // namespace
