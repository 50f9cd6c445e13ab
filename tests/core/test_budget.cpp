// A TUK for a budget: the greedy and the search against the best TUK found by trying every
// choice on tiny networks, never below the greedy, the share the guarantee report shows, a whole
// cover when N is enough, and a stop that keeps the best TUK so far.
#include "core/BudgetOptimiser.h"
#include "core/CodeSpace.h"
#include "core/Guarantee.h"
#include "tests/core/NetworkFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

using namespace kviro;
using namespace kviro::testing;

namespace {

// The share by comparing every row with every TUK code.
double shareStraightforward(const Table& network, const std::vector<std::uint32_t>& codes,
                            int radius) {
    double covered = 0.0, total = 0.0;
    for (const Combination* row : network) {
        bool reached = false;
        for (const std::uint32_t c : codes)
            reached = reached || kMatches - hitsBetween(c, row->code) <= radius;
        total += row->mana;
        if (reached) covered += row->mana;
    }
    return covered / total;
}

// The best share of any `n` codes within reach of the network, by trying every choice.
double bruteForceBest(const Table& network, int radius, std::size_t n) {
    std::set<std::int32_t> reach;
    for (const Combination* row : network)
        forEachWithinRadius(row->code, ternaryRank(row->code), radius,
                            [&](std::int32_t q) { reach.insert(q); });
    const std::vector<std::int32_t> candidates(reach.begin(), reach.end());
    double best = 0.0;
    std::vector<std::uint32_t> pick(n);
    auto choose = [&](auto&& self, std::size_t from, std::size_t k) -> void {
        if (k == n) {
            best = std::max(best, shareStraightforward(network, pick, radius));
            return;
        }
        for (std::size_t i = from; i < candidates.size(); ++i) {
            pick[k] = codeOfRank(candidates[i]);
            self(self, i + 1, k + 1);
        }
    };
    choose(choose, 0, 0);
    return best;
}

// A few rows round one combination (up to `spread` signs changed), with MANA of their own.
Table tinyNetwork(RecordPool& pool, std::mt19937& rng, std::size_t rows, int spread) {
    std::uniform_int_distribution<int> sign(0, 2), match(0, kMatches - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Digits centre{};
    for (int& d : centre)
        d = sign(rng);
    Table out;
    for (std::size_t k = 0; k < rows; ++k) {
        Digits d = centre;
        for (int c = 0; c < spread; ++c)
            d[static_cast<std::size_t>(match(rng))] = sign(rng);
        Combination* r = pool.make();
        combinationCode(*r, d);
        r->mana = static_cast<float>(1.0 + unit(rng) * 99.0);
        out.push_back(r);
    }
    return out;
}

BudgetResult budget(const Table& network, int radius, std::size_t rows, std::uint64_t steps,
                    const std::atomic<bool>& stop, const SearchReport& progress = {}) {
    BudgetOptions o;
    o.radius = radius;
    o.rows = rows;
    o.steps = steps;
    return optimiseBudget(network, defaultProbabilities(), o, stop, progress);
}

TEST(BudgetOptimiser, GreedyAndSearchAgainstEveryChoiceOnTinyNetworks) {
    struct Case {
        int radius;
        std::size_t rows, n;
        int spread;
    };
    RecordPool pool;
    std::mt19937 rng(18);
    std::atomic<bool> stop{false};
    const double bound = 1.0 - std::exp(-1.0); // what the greedy reaches at worst
    int cases = 0, optimal = 0;
    for (const Case c : {Case{1, 7, 1, 3}, Case{1, 8, 2, 4}, Case{1, 9, 3, 4}, Case{2, 8, 2, 6},
                         Case{2, 10, 2, 7}}) {
        for (int trial = 0; trial < 4; ++trial) {
            const Table network = tinyNetwork(pool, rng, c.rows, c.spread);
            const std::string what = "radius " + std::to_string(c.radius) + ", N " +
                                     std::to_string(c.n) + ", trial " + std::to_string(trial);
            const double best = bruteForceBest(network, c.radius, c.n);
            const BudgetResult r = budget(network, c.radius, c.n, 100000, stop);
            ASSERT_LE(r.codes.size(), c.n) << what;
            EXPECT_NEAR(r.share, shareStraightforward(network, r.codes, c.radius), 1e-12) << what;
            EXPECT_GE(r.greedyShare, bound * best - 1e-12) << what;
            if (c.n == 1) { // the best single code
                EXPECT_NEAR(r.greedyShare, best, 1e-12) << what;
            }
            EXPECT_GE(r.share, r.greedyShare) << what;
            EXPECT_LE(r.share, best + 1e-12) << what;
            EXPECT_EQ(r.coversAll, r.share == 1.0) << what;
            ++cases;
            optimal += r.share >= best - 1e-9;
        }
    }
    // The search is a heuristic; on these networks it misses the best choice once in twenty
    // (a case where two swaps, the first a loss, lead to it).
    EXPECT_GE(optimal, cases - 1);
}

TEST(BudgetOptimiser, NeverBelowTheGreedyAndTheShareIsTheGuaranteeReports) {
    RecordPool pool;
    std::mt19937 rng(21);
    const ProbabilityTable p = defaultProbabilities();
    std::atomic<bool> stop{false};
    // Random rows round a few centres, some repeated, some with a digit 3.
    const Table network = randomNetwork(pool, rng, 2500, p);
    for (int radius = 1; radius <= 3; ++radius) {
        for (const std::size_t n : {std::size_t{4}, std::size_t{25}}) {
            const std::string what = "radius " + std::to_string(radius) + ", N " + std::to_string(n);
            const BudgetResult r = budget(network, radius, n, 200000, stop);
            ASSERT_EQ(r.codes.size(), n) << what;
            EXPECT_EQ(std::set<std::uint32_t>(r.codes.begin(), r.codes.end()).size(), n) << what;
            EXPECT_GE(r.share, r.greedyShare) << what;
            EXPECT_LT(r.share, 1.0) << what;
            EXPECT_FALSE(r.coversAll) << what;
            // "Udio MANA" of "Jamstvo TUK" on the same TUK, over the classes the guarantee reaches.
            std::vector<Combination> rows(r.codes.size());
            Table tuk;
            for (std::size_t k = 0; k < r.codes.size(); ++k) {
                rows[k].code = r.codes[k];
                tuk.push_back(&rows[k]);
            }
            const GuaranteeReport rep = guaranteeReport(network, tuk, p);
            double reached = 0.0;
            for (int cls = 0; cls <= radius; ++cls)
                reached += rep.mana[static_cast<std::size_t>(cls)];
            EXPECT_NEAR(r.share, reached / rep.networkMana, 1e-12) << what;
            EXPECT_NEAR(r.share, shareStraightforward(network, r.codes, radius), 1e-12) << what;
            EXPECT_EQ(budget(network, radius, n, 200000, stop).codes, r.codes) << what << ": repeats";
        }
    }
}

// Every combination with any sign at the first `triples` matches and sign 0 at the others.
Table systemNetwork(RecordPool& pool, int triples, const ProbabilityTable& p) {
    Table out;
    for (std::int32_t r = 0; r < kAllCombinations; ++r) {
        const std::uint32_t code = codeOfRank(r);
        bool keep = true;
        for (int a = triples + 1; a <= kMatches && keep; ++a)
            keep = signAt(code, a) == 0;
        if (!keep) continue;
        Combination* row = pool.make();
        row->code = code;
        valueCombination(*row, p);
        out.push_back(row);
    }
    return out;
}

TEST(BudgetOptimiser, EnoughCombinationsGiveTheWholeNetwork) {
    RecordPool pool;
    std::mt19937 rng(3);
    const ProbabilityTable p = defaultProbabilities();
    struct Case {
        const char* name;
        Table network;
        int radius;
    };
    // The random network holds rows with a digit 3; on the full system the greedy alone needs
    // far more combinations than the whole-network optimiser's cover.
    const std::vector<Case> cases{{"random", randomNetwork(pool, rng, 600, p), 2},
                                  {"system", systemNetwork(pool, 8, p), 3}};
    std::atomic<bool> stop{false};
    for (const Case& c : cases) {
        OptimiseOptions whole;
        whole.radius = c.radius;
        whole.effort = OptimiseEffort::Quick;
        const std::size_t cover = optimiseTuk(c.network, p, whole, stop).codes.size();
        std::vector<std::size_t> sizes{cover, cover + 1, std::size_t{1594323}};
        if (std::string(c.name) == "system") {
            BudgetOptions all;
            all.radius = c.radius;
            all.rows = 1594323;
            all.effort = OptimiseEffort::Quick;
            const std::size_t greedyCover = optimiseBudget(c.network, p, all, stop).codes.size();
            ASSERT_GT(greedyCover, cover + cover / 10 + 1);
            sizes.push_back((cover + greedyCover) / 2);
        }
        const std::string hits = std::to_string(kMatches - c.radius);
        for (const std::size_t n : sizes) {
            const std::string what = std::string(c.name) + " " + std::to_string(n);
            BudgetOptions o;
            o.radius = c.radius;
            o.rows = n;
            o.effort = OptimiseEffort::Quick; // as the whole-network run above
            const BudgetResult r = optimiseBudget(c.network, p, o, stop);
            EXPECT_TRUE(r.coversAll) << what;
            EXPECT_EQ(r.share, 1.0) << what;
            EXPECT_EQ(budgetShareText(kMatches - c.radius, r.share, ','),
                      hits + " i više pogodaka za 100,0 % MANA mreže")
                << what;
            EXPECT_LE(r.codes.size(), n) << what;
            EXPECT_TRUE(coversNetwork(c.network, r.codes, c.radius)) << what;
        }
    }
    EXPECT_TRUE(budget({}, 2, 10, 0, stop).codes.empty());
    EXPECT_TRUE(budget(cases[0].network, 2, 0, 0, stop).codes.empty());
}

TEST(BudgetOptimiser, ProgressGrowsToTheEndAndAStopKeepsTheBestSoFar) {
    RecordPool pool;
    std::mt19937 rng(9);
    const Table network = randomNetwork(pool, rng, 3000, defaultProbabilities());
    std::atomic<bool> stop{false};
    std::vector<double> done;
    double lastShare = -1.0;
    const BudgetResult full = budget(network, 2, 20, 300000, stop, [&](const SearchProgress& s) {
        done.push_back(s.done);
        lastShare = s.bestShare;
    });
    ASSERT_GT(done.size(), 10u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(done.back(), 1.0);
    EXPECT_EQ(lastShare, full.share);
    EXPECT_GE(full.share, full.greedyShare);

    // Stopped once the search has begun: the best TUK so far, never below the greedy.
    int searching = 0;
    const BudgetResult stopped =
        budget(network, 2, 20, 1'000'000'000, stop, [&](const SearchProgress& s) {
            if (s.done > 0.15 && ++searching == 3) stop = true; // past the greedy's part
        });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.codes.size(), 20u);
    EXPECT_GE(stopped.share, stopped.greedyShare);
    EXPECT_NEAR(stopped.share, shareStraightforward(network, stopped.codes, 2), 1e-12);
}

TEST(BudgetOptimiser, AmountsAndShareTexts) {
    struct AmountCase {
        const char* amount;
        double price;
        std::size_t rows; // 0: refused
    };
    for (const AmountCase& c : {AmountCase{"400", 2.0, 200}, AmountCase{"0,3", 0.1, 3},
                                AmountCase{" 7,99 ", 2.0, 3}, AmountCase{"1e12", 0.5, 1594323},
                                AmountCase{"1,99", 2.0, 0}, AmountCase{"-10", 2.0, 0},
                                AmountCase{"sto", 2.0, 0}, AmountCase{"", 2.0, 0},
                                AmountCase{"100", 0.0, 0}}) {
        const BudgetRowsInput in = budgetRowsForAmount(c.amount, c.price, ',');
        EXPECT_EQ(in.rows, c.rows) << c.amount << " at " << c.price;
        EXPECT_EQ(in.refusal.empty(), c.rows > 0) << c.amount << " at " << c.price;
    }
    EXPECT_EQ(readBudgetRows(" +0200 ").rows, 200u);
    EXPECT_EQ(readBudgetRows("1594323").rows, 1594323u);
    // Rounded down: only a TUK that reaches every row reads 100,0 %.
    EXPECT_EQ(budgetShareText(11, 0.92849, ','), "11 i više pogodaka za 92,8 % MANA mreže");
    EXPECT_EQ(budgetShareText(12, 0.99996, ','), "12 i više pogodaka za 99,9 % MANA mreže");
    EXPECT_EQ(budgetShareText(10, 1.0, '.'), "10 i više pogodaka za 100.0 % MANA mreže");
}

} // namespace
