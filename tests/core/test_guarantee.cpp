// The guarantee report against the plain count, on small random networks and TUKs (repeated rows
// and digit-3 codes included), and its fixed facts.
#include "core/AutoPot11.h"
#include "core/CodeSpace.h"
#include "core/Fillerthread.h"
#include "core/Guarantee.h"
#include "core/Tables.h"
#include "tests/core/GuaranteeReference.h"
#include "tests/core/NetworkFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include <random>
#include <string>

using namespace kviro;
using namespace kviro::testing;

namespace {

void expectSameReport(const GuaranteeReport& got, const GuaranteeReport& want,
                      const std::string& what) {
    EXPECT_EQ(got.tukRows, want.tukRows) << what;
    EXPECT_EQ(got.networkRows, want.networkRows) << what;
    EXPECT_EQ(got.rows, want.rows) << what;
    EXPECT_EQ(got.minHits, want.minHits) << what;
    for (int c = 0; c < kHitClasses; ++c) // the same additions in the same order
        EXPECT_EQ(got.mana[c], want.mana[c]) << what << " class " << c;
    EXPECT_EQ(got.networkMana, want.networkMana) << what;
    EXPECT_NEAR(got.inNetwork, want.inNetwork, 1e-12) << what;
    EXPECT_NEAR(got.total, want.total, 1e-12) << what;
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got.atLeast[k], want.atLeast[k], 1e-12) << what << " at least " << 13 - k;
}

struct ReportCase {
    const char* name;
    std::size_t networkRows;
    std::size_t tukFromNetwork; // TUK rows taken from the network (repeats possible)
    std::size_t tukRandom;      // and rows near network rows, one or two with a digit 3
    unsigned seed;
};

class GuaranteeDifferential : public ::testing::TestWithParam<ReportCase> {};

TEST_P(GuaranteeDifferential, EqualsPlainCount) {
    const ReportCase& c = GetParam();
    Tables t;
    const ProbabilityTable p = defaultProbabilities();
    std::mt19937 rng(c.seed);
    const Table network = c.networkRows ? randomNetwork(t.pool, rng, c.networkRows, p) : Table{};
    Table tuk;
    std::uniform_int_distribution<int> match(1, kMatches);
    for (std::size_t k = 0; k < c.tukFromNetwork && !network.empty(); ++k)
        tuk.push_back(network[rng() % network.size()]);
    const Table extra = randomNetwork(t.pool, rng, c.tukRandom + 2, p);
    for (std::size_t k = 0; k < c.tukRandom; ++k)
        tuk.push_back(extra[k]);
    if (c.tukRandom > 0) { // rows with one and with two digits 3, near a network row
        for (int threes = 1; threes <= 2; ++threes) {
            Combination* r = t.pool.make();
            r->code = network.empty() ? 0 : network[rng() % network.size()]->code;
            for (int k = 0; k < threes; ++k)
                r->code = withSign(r->code, match(rng), 3);
            tuk.push_back(r);
        }
    }
    expectSameReport(guaranteeReport(network, tuk, p), reference::guarantee(network, tuk, p),
                     c.name);
}

INSTANTIATE_TEST_SUITE_P(Tables, GuaranteeDifferential,
                         ::testing::Values(ReportCase{"empty_tuk", 200, 0, 0, 1},
                                           ReportCase{"empty_network", 0, 0, 6, 2},
                                           ReportCase{"one_row_each", 1, 1, 0, 3},
                                           ReportCase{"few", 60, 3, 4, 4},
                                           ReportCase{"network_rows_and_others", 600, 12, 8, 5},
                                           ReportCase{"repeats", 1500, 20, 0, 6}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Guarantee, TukEqualToNetworkGuaranteesThirteen) {
    Tables t;
    const ProbabilityTable p = defaultProbabilities();
    std::mt19937 rng(9);
    const Table network = randomNetwork(t.pool, rng, 5000, p);
    const GuaranteeReport r = guaranteeReport(network, network, p);
    EXPECT_EQ(r.rows[0], network.size());
    EXPECT_EQ(r.minHits, 13);
    EXPECT_EQ(guaranteeHeadline(r), "Ako je ishod u mreži, imate najmanje 13 pogodaka.");
    EXPECT_DOUBLE_EQ(r.atLeast[0], r.inNetwork);
}

TEST(Guarantee, WholeSpaceAutomaticRunGuaranteesEleven) {
    Tables t;
    std::atomic<bool> stop{false};
    generateAllCombinations(t.MORE, t.pool, stop);
    const ProbabilityTable p = defaultProbabilities();
    valueTable(t.MORE, p);
    Table mreza = t.MORE, tuk, pot11;
    autoPot11(mreza, tuk, pot11, t.pool, p, -1, stop);
    ASSERT_TRUE(mreza.empty());
    const GuaranteeReport r = guaranteeReport(t.MORE, tuk, p);
    EXPECT_EQ(r.rows[3] + r.rows[4], 0u);
    EXPECT_GE(r.minHits, 11);
    EXPECT_EQ(r.rows[0], tuk.size());
    EXPECT_EQ(r.rows[0] + r.rows[1] + r.rows[2], t.MORE.size());
    EXPECT_NEAR(r.inNetwork, r.total, 1e-12);
    EXPECT_NEAR(r.atLeast[2], r.total, 1e-12); // every result is in the network
    EXPECT_LT(r.atLeast[0], r.atLeast[1]);
    EXPECT_EQ(guaranteeHeadline(r), "Ako je ishod u mreži, imate najmanje 11 pogodaka.");
}

// A TUK of one row against the combinations within three signs of it: a cover for 10 hits, and
// the headline says 10; a network row four signs away wins nothing and is named apart.
TEST(Guarantee, CoverForTenHitsGuaranteesTen) {
    const ProbabilityTable p = defaultProbabilities();
    RecordPool pool;
    auto record = [&pool](std::uint32_t code) {
        Combination* r = pool.make();
        r->code = code;
        return r;
    };
    const std::uint32_t centre = codeOfRank(777777);
    const Table tuk{record(centre)};
    Table network;
    forEachWithin<3>(centre, 777777,
                     [&](std::int32_t rank, int) { network.push_back(record(codeOfRank(rank))); });
    ASSERT_EQ(network.size(), 2627u);
    GuaranteeReport r = guaranteeReport(network, tuk, p);
    EXPECT_EQ(r.minHits, 10);
    EXPECT_EQ(guaranteeHeadline(r), "Ako je ishod u mreži, imate najmanje 10 pogodaka.");

    std::uint32_t far = centre;
    for (int a = 1; a <= 4; ++a)
        far = withSign(far, a, (signAt(centre, a) + 1) % 3);
    network.push_back(record(far));
    r = guaranteeReport(network, tuk, p);
    EXPECT_EQ(guaranteeHeadline(r),
              "Ako je ishod u mreži, imate najmanje 10 pogodaka, osim 1 kombinacije mreže.");
}

TEST(Guarantee, UniformPercentagesGiveTheShareOfResultsWithinReach) {
    ProbabilityTable p{};
    for (auto& m : p)
        m = {100.0f / 3, 100.0f / 3, 100.0f / 3};
    RecordPool pool;
    std::mt19937 rng(4);
    Table tuk;
    for (int k = 0; k < 40; ++k) {
        Combination* r = pool.make();
        r->code = codeOfRank(static_cast<std::int32_t>(rng() % kAllCombinations));
        tuk.push_back(r);
    }
    std::vector<std::uint8_t> best;
    bestHitsByRank(tuk, best);
    std::size_t within[4] = {0, 0, 0, 0};
    for (std::int32_t rank = 0; rank < kAllCombinations; ++rank) {
        const int h = reference::bestHits(codeOfRank(rank), tuk);
        ASSERT_EQ(best[static_cast<std::size_t>(rank)], h >= 10 ? h : 0) << rank;
        for (int k = 0; k < 4; ++k)
            within[k] += h >= 13 - k ? 1 : 0;
    }
    const GuaranteeReport r = guaranteeReport({}, tuk, p);
    for (int k = 0; k < 4; ++k) {
        const double share = static_cast<double>(within[k]) / kAllCombinations;
        EXPECT_NEAR(r.atLeast[k] / r.total, share, 1e-12) << 13 - k;
    }
    EXPECT_EQ(within[0], 40u);
    EXPECT_EQ(r.inNetwork, 0.0);
}

TEST(Guarantee, Texts) {
    GuaranteeReport r;
    EXPECT_EQ(guaranteeHeadline(r), "TUK je prazan.");
    r.tukRows = 5;
    EXPECT_EQ(guaranteeHeadline(r), "Mreža je prazna.");
    // Network rows by their best hits 13, 12, 11, 10, 9 or fewer.
    const struct {
        std::array<std::size_t, kHitClasses> rows;
        const char* headline;
    } cases[] = {
        {{50, 50, 0, 0, 0}, "Ako je ishod u mreži, imate najmanje 12 pogodaka."},
        {{1, 30, 69, 0, 0}, "Ako je ishod u mreži, imate najmanje 11 pogodaka."},
        {{0, 0, 0, 100, 0}, "Ako je ishod u mreži, imate najmanje 10 pogodaka."},
        {{0, 60, 0, 0, 40},
         "Ako je ishod u mreži, imate najmanje 12 pogodaka, osim 40 "
         "kombinacija mreže."},
        {{10, 20, 33, 30, 7},
         "Ako je ishod u mreži, imate najmanje 10 pogodaka, osim 7 "
         "kombinacija mreže."},
        {{0, 0, 0, 99, 1},
         "Ako je ishod u mreži, imate najmanje 10 pogodaka, osim 1 "
         "kombinacije mreže."},
        {{0, 0, 0, 0, 100}, "Ni za jedan ishod u mreži nemate jamstvo od 10 pogodaka."},
    };
    for (const auto& c : cases) {
        r.rows = c.rows;
        r.networkRows = 0;
        for (std::size_t n : c.rows)
            r.networkRows += n;
        EXPECT_EQ(guaranteeHeadline(r), c.headline);
    }
    EXPECT_EQ(shareText(0.125, ','), "12,50 %");
    EXPECT_EQ(chanceText(0.5, ','), "50,00 %");
    EXPECT_EQ(chanceText(0.0000314, ','), "0,0031 %");
    EXPECT_EQ(chanceText(0.0, '.'), "0.00 %");
    EXPECT_EQ(amountText(1234.5, ','), "1.234,50");
}

// Prices: refused when not finite, negative or above a million; shown in plain digits with the
// thousands grouped, never in E-notation.
TEST(GuaranteeTexts, Prices) {
    struct Case {
        const char* typed;
        char sep;
        const char* price; // nullptr: refused
        double rows;
        const char* total;
    };
    const Case cases[] = {
        {"0,5", ',', "0,5", 2, "1,00"},
        {"1000000", ',', "1.000.000", 1594323, "1.594.323.000.000,00"},
        {"1000000", '.', "1,000,000", 3, "3,000,000.00"},
        {"0.000001", '.', "0.000001", 1, "0.00"},
        {"12.25", '.', "12.25", 4000, "49,000.00"},
        {"1000000,01", ',', nullptr, 0, nullptr},
        {"1e308", '.', nullptr, 0, nullptr},
        {"1e400", '.', nullptr, 0, nullptr},
        {"-1", '.', nullptr, 0, nullptr},
        {"nan", '.', nullptr, 0, nullptr},
        {"inf", '.', nullptr, 0, nullptr},
        {"", '.', nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto p = parsePrice(c.typed, c.sep);
        ASSERT_EQ(p.has_value(), c.price != nullptr);
        if (!p) continue;
        EXPECT_EQ(priceText(*p, c.sep), c.price);
        EXPECT_EQ(amountText(c.rows * *p, c.sep), c.total);
    }
    EXPECT_FALSE(validPrice(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(validPrice(std::numeric_limits<double>::quiet_NaN()));
}

} // namespace
