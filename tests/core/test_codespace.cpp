// The neighbourhood engine against plain comparisons over the whole space: ranks both ways,
// the balls of radius 0 ... 3, and the index of a table with repeated rows and digit-3 codes.
#include "core/CodeSpace.h"
#include "core/Tables.h"
#include "tests/core/NetworkFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace kviro;
using namespace kviro::testing;

namespace {

// Goes through every rank: each one must give a valid code, and ternaryRank must return the same
// rank, so the two maps are inverse across the whole space.
TEST(CodeSpace, RankAndCodeAreInverse) {
    for (std::int32_t r = 0; r < kAllCombinations; ++r) {
        const std::uint32_t code = codeOfRank(r);
        ASSERT_TRUE(isValidCode(code)) << r;
        ASSERT_EQ(ternaryRank(code), r) << r;
    }
    EXPECT_EQ(codeOfRank(0), 0u);
    EXPECT_EQ(codeOfRank(kAllCombinations - 1), kMaxCode);
    // Rank kRankStep[0] must spell sign 1 at match 1 with 0 elsewhere, which makes it the rank
    // step of the first match.
    EXPECT_EQ(signText(codeOfRank(kRankStep[0])), "1000000000000");
}

// Each combination within R signs visited once, with its true distance, and nothing else.
template <int R> void expectBall(std::uint32_t centre) {
    // One slot per rank, -1 for not visited, so the sweep below catches both missed and stray
    // combinations.
    std::vector<int> seen(static_cast<std::size_t>(kAllCombinations), -1);
    int visits = 0;
    // The walk takes the centre's code and its rank, and each visit gives a rank and the number of
    // differing matches.
    forEachWithin<R>(centre, ternaryRank(centre), [&](std::int32_t rank, int d) {
        ++visits;
        ASSERT_GE(rank, 0);
        ASSERT_LT(rank, kAllCombinations);
        ASSERT_EQ(seen[static_cast<std::size_t>(rank)], -1) << "visited twice: " << rank;
        seen[static_cast<std::size_t>(rank)] = d;
    });
    // The visit count must equal kBallSize[R], so a duplicate that slipped past the assertion
    // still fails here.
    EXPECT_EQ(visits, kBallSize[R]);
    for (std::int32_t r = 0; r < kAllCombinations; ++r) {
        const int d = differingMatches(centre, codeOfRank(r));
        ASSERT_EQ(seen[static_cast<std::size_t>(r)], d <= R ? d : -1)
            << signText(centre) << " radius " << R << " rank " << r;
    }
}

TEST(CodeSpace, BallsHoldExactlyTheCombinationsWithinRadius) {
    std::mt19937 rng(7);
    // The centres are the two extremes (all 0, code 0, and all 2, kMaxCode) and all 1, plus two
    // random ranks below.
    std::vector<std::uint32_t> centres = {0, kMaxCode, 22369621 /* thirteen "1" */};
    for (int k = 0; k < 2; ++k)
        centres.push_back(codeOfRank(static_cast<std::int32_t>(rng() % kAllCombinations)));
    for (const std::uint32_t c : centres) {
        expectBall<0>(c);
        expectBall<1>(c);
        expectBall<2>(c);
        expectBall<3>(c);
    }
}

// The walk kept to sets of signs: each combination of the sets within R signs once, with its
// distance, and nothing else; with every sign allowed, the plain walk's order.
template <int R> void expectBallInSigns(std::uint32_t centre, const std::array<std::uint8_t, kMatches>& signs) {
    std::vector<int> seen(static_cast<std::size_t>(kAllCombinations), -1);
    std::vector<std::int32_t> order;
    // signs[a - 1] is a bit set per match, where bit s allows sign s, as the check further down
    // reads it.
    forEachWithinSigns<R>(centre, ternaryRank(centre), signs.data(), [&](std::int32_t rank, int d) {
        ASSERT_EQ(seen[static_cast<std::size_t>(rank)], -1) << "visited twice: " << rank;
        seen[static_cast<std::size_t>(rank)] = d;
        order.push_back(rank);
    });
    for (std::int32_t r = 0; r < kAllCombinations; ++r) {
        const std::uint32_t c = codeOfRank(r);
        bool inSigns = true;
        for (int a = 1; a <= kMatches; ++a)
            inSigns = inSigns && ((signs[static_cast<std::size_t>(a - 1)] >> signAt(c, a)) & 1);
        const int d = differingMatches(centre, c);
        ASSERT_EQ(seen[static_cast<std::size_t>(r)], inSigns && d <= R ? d : -1)
            << signText(centre) << " radius " << R << " rank " << r;
    }
    // Seven, bits 0 to 2, allows all three signs; then the restricted walk must give the plain
    // walk's ranks in the same order, not just the same set.
    if (std::count(signs.begin(), signs.end(), 7) == kMatches) {
        std::vector<std::int32_t> plain;
        forEachWithin<R>(centre, ternaryRank(centre), [&](std::int32_t rank, int) { plain.push_back(rank); });
        EXPECT_EQ(order, plain) << signText(centre) << " radius " << R;
    }
}

TEST(CodeSpace, WalksKeptToSignsHoldExactlyTheirCombinations) {
    std::mt19937 rng(11);
    for (int k = 0; k < 4; ++k) {
        std::array<std::uint8_t, kMatches> signs;
        std::uint32_t centre = 0;
        for (int a = 1; a <= kMatches; ++a) {
            // Every set but the empty one, the full set for the first centre.
            const auto m = static_cast<std::uint8_t>(k == 0 ? 7 : 1 + rng() % 7);
            signs[static_cast<std::size_t>(a - 1)] = m;
            // A random sign is rotated until the set allows it; this ends because m, from 1 to 7,
            // is never empty, so the centre always lies inside its own sets.
            int s = static_cast<int>(rng() % 3);
            while (!((m >> s) & 1))
                s = (s + 1) % 3;
            // withSign sets match a (numbered from 1) of the code to sign s.
            centre = withSign(centre, a, s);
        }
        expectBallInSigns<0>(centre, signs);
        expectBallInSigns<1>(centre, signs);
        expectBallInSigns<2>(centre, signs);
        expectBallInSigns<3>(centre, signs);
    }
}

// Rows of the index within R signs of `code`, against comparing every row.
template <int R> void expectRows(const RankIndex& index, const Table& t, std::uint32_t code) {
    std::map<std::int32_t, int> got;
    // The index yields row positions, not ranks, so each repeated row must appear on its own.
    index.forEachRowWithin<R>(code, [&](std::int32_t pos, int d) {
        EXPECT_TRUE(got.emplace(pos, d).second) << "row visited twice: " << pos;
    });
    std::map<std::int32_t, int> want;
    for (std::size_t k = 0; k < t.size(); ++k) {
        // Every row is compared, including those with a digit 3, so the index must find those rows
        // too, although they have no rank.
        const int d = differingMatches(code, t[k]->code);
        if (d <= R) want.emplace(static_cast<std::int32_t>(k), d);
    }
    EXPECT_EQ(got, want) << signText(code) << " radius " << R;
}

TEST(CodeSpace, IndexFindsRowsWithinRadiusWithRepeatsAndDigitThree) {
    Tables t;
    const ProbabilityTable p = defaultProbabilities();
    std::mt19937 rng(12);
    const Table net = randomNetwork(t.pool, rng, 3000, p);
    RankIndex index;
    index.build(net);
    ASSERT_EQ(index.size(), net.size());
    std::size_t irregular = 0, repeated = 0;
    std::map<std::uint32_t, int> codes;
    for (std::size_t k = 0; k < net.size(); ++k) {
        const auto pos = static_cast<std::int32_t>(k);
        ASSERT_EQ(index.code(pos), net[k]->code);
        ASSERT_EQ(index.rank(pos), ternaryRank(net[k]->code));
        // A negative rank marks a code with a digit 3; these rows must all appear in the index's
        // irregular list.
        irregular += index.rank(pos) < 0 ? 1 : 0;
        // A code counts as repeated from its second occurrence on.
        repeated += codes[net[k]->code]++ > 0 ? 1 : 0;
    }
    // Guards that the random network really produced both cases; without them the checks below
    // would prove nothing about repeats or digit 3.
    ASSERT_GT(irregular, 0u);
    ASSERT_GT(repeated, 0u);
    EXPECT_EQ(index.irregular().size(), irregular);
    // Chains run in table order.
    for (std::size_t k = 0; k < net.size(); ++k) {
        const auto pos = static_cast<std::int32_t>(k);
        // first(rank) is the first row of a rank's chain and next(pos) the row after it, with -1
        // at the end; only chain heads are walked, so each chain is checked once.
        if (index.rank(pos) < 0 || index.first(index.rank(pos)) != pos) continue;
        for (std::int32_t q = index.next(pos), prev = pos; q >= 0; prev = q, q = index.next(q)) {
            // Positions strictly increase along a chain, and every row in it has the head's code.
            ASSERT_GT(q, prev);
            ASSERT_EQ(index.code(q), index.code(pos));
        }
    }
    std::vector<std::uint32_t> queries;
    for (std::size_t k = 0; k < 6; ++k)
        queries.push_back(net[rng() % net.size()]->code);
    // Uses the first irregular row as a query, so a query code with a digit 3 is also covered.
    queries.push_back(net[static_cast<std::size_t>(index.irregular().front())]->code);
    // A query whose own code is in no row only finds rows at radius 1 or more, if any.
    queries.push_back(codeOfRank(12345)); // most likely in no row
    for (const std::uint32_t q : queries) {
        expectRows<0>(index, net, q);
        expectRows<1>(index, net, q);
        expectRows<2>(index, net, q);
        expectRows<3>(index, net, q);
    }
    // Built again from codes: the same index.
    std::vector<std::uint32_t> plain;
    for (const Combination* r : net)
        plain.push_back(r->code);
    RankIndex again;
    // Built from bare codes instead of records, the index must give the same chain heads.
    again.build(plain);
    for (std::int32_t r : {index.rank(0), index.rank(1), index.rank(2)}) {
        // first() is only queried for a valid rank; negative ranks of digit-3 rows are skipped.
        if (r >= 0) {
            EXPECT_EQ(again.first(r), index.first(r));
        }
    }
    // After clear the index holds no rows.
    index.clear();
    EXPECT_EQ(index.size(), 0u);
}

} // namespace
