/*
 * Tests the record layer under the networks: a row of thirteen signs is packed by combinationCode
 * into a base-4 code with its sign counts, read back through signAt and signText, and compared
 * through signDifferences and hitsBetween. Codes with a digit 3 are rejected by isValidCode.
 * generateAllCombinations fills a table through the RecordPool with every valid code in rising
 * order, and Tables::sweep later frees the pool blocks no table still uses. The single-record and
 * whole-table valuations must give the same MANA bit for bit, including zero, infinity and digit-3
 * cases. The probability helpers are checked for the share left to sign 2 and for the match faults
 * they report.
 */
#include "core/Fillerthread.h"
#include "core/Probability.h"
#include "core/RecordPool.h"
#include "core/Tables.h"
#include "core/Toto13class.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kviro;

namespace {

// Reads one character per match as a digit, so the text needs at least kMatches characters; a '3'
// passes through unchecked, as the digit-3 cases need.
Digits digitsOf(const std::string& text) {
    Digits d{};
    for (int k = 0; k < kMatches; ++k) d[k] = text[k] - '0';
    return d;
}

struct CodeCase {
    const char* name;
    const char* text;
    std::uint32_t code;
    int c0, c1, c2;
};

class CodeCases : public ::testing::TestWithParam<CodeCase> {};

// Each case goes both ways: signs to code and counts, then code back to text and signs, then the
// decoded signs back to an identical record.
TEST_P(CodeCases, CodeCountsTextAndSigns) {
    const CodeCase& c = GetParam();
    Combination rec;
    rec.mana = 7.5f; // combinationCode touches nothing but counts and code
    EXPECT_EQ(combinationCode(rec, digitsOf(c.text)), c.code);
    EXPECT_EQ(rec.code, c.code);
    EXPECT_EQ(rec.count0, c.c0);
    EXPECT_EQ(rec.count1, c.c1);
    EXPECT_EQ(rec.count2, c.c2);
    EXPECT_EQ(rec.mana, 7.5f);
    EXPECT_EQ(signText(rec), c.text);
    // signAt takes match numbers from 1, so match a reads character a - 1 of the text.
    for (int a = 1; a <= kMatches; ++a) EXPECT_EQ(signAt(rec, a), c.text[a - 1] - '0') << a;
    // Rebuilding from the decoded signs reproduces the record.
    Digits back{};
    for (int a = 1; a <= kMatches; ++a) back[a - 1] = signAt(rec, a);
    Combination again;
    combinationCode(again, back);
    EXPECT_EQ(again.code, rec.code);
    EXPECT_EQ(again.count0, rec.count0);
    EXPECT_EQ(again.count1, rec.count1);
    EXPECT_EQ(again.count2, rec.count2);
    EXPECT_TRUE(isValidCode(rec.code));
}

// The cases bracket the packing: "first1" is 4^12 = 16777216 because match 1 holds the highest
// digit, "last2" is the lowest digit alone, and "all2" is twice "all1".
INSTANTIATE_TEST_SUITE_P(
    Part, CodeCases,
    ::testing::Values(CodeCase{"all0", "0000000000000", 0, 13, 0, 0},
                      CodeCase{"all1", "1111111111111", 22369621, 0, 13, 0},
                      CodeCase{"all2", "2222222222222", 44739242, 0, 0, 13},
                      CodeCase{"first1", "1000000000000", 16777216, 12, 1, 0},
                      CodeCase{"last2", "0000000000002", 2, 12, 0, 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Combination, CodeMatchesPowerFormulaForMixedSigns) {
    // 2210020211002 = sum d_k * 4^(13-k)
    const std::string text = "2210020211002";
    std::uint64_t expect = 0;
    for (char ch : text) expect = expect * 4 + static_cast<std::uint64_t>(ch - '0');
    Combination rec;
    // The loop builds the base-4 value digit by digit, so it checks the packing independently of
    // the fixed codes above.
    EXPECT_EQ(combinationCode(rec, digitsOf(text)), expect);
}

TEST(Combination, SignDifferencesStopsPastTwo) {
    Combination a, b;
    combinationCode(a, digitsOf("0000000000000"));
    const struct {
        const char* other;
        int diff;
    } rows[] = {{"0000000000000", 0}, {"2000000000000", 1}, {"0000000000012", 2},
                {"1010100000000", 3}, {"2222222222222", 3}, {"0000000000003", 1}};
    for (const auto& r : rows) {
        combinationCode(b, digitsOf(r.other));
        EXPECT_EQ(signDifferences(a, b), r.diff) << r.other;
    }
    // All 0 against all 2 share no sign; code 2 ("0000000000002") shares twelve.
    EXPECT_EQ(hitsBetween(a.code, 44739242u), 0);
    EXPECT_EQ(hitsBetween(a.code, 2u), 12);
    EXPECT_FALSE(isValidCode(3u));
    // kMaxCode is the all-2 code, so one past it is out of range even though it is not built from
    // a digit 3.
    EXPECT_FALSE(isValidCode(kMaxCode + 1));
}

TEST(Generation, AllCombinationsInCodeOrder) {
    Tables t;
    std::atomic<bool> stop{false};
    ASSERT_EQ(generateAllCombinations(t.MORE, t.pool, stop), kAllCombinations);
    ASSERT_EQ(t.MORE.size(), static_cast<std::size_t>(kAllCombinations));
    EXPECT_EQ(t.MORE[0]->code, 0u);
    EXPECT_EQ(t.MORE[1]->code, 1u);
    // Codes holding a digit 3 are skipped, so after codes 0, 1 and 2 the fourth row is
    // "0000000000010", code 4.
    EXPECT_EQ(t.MORE[3]->code, 4u);
    EXPECT_EQ(t.MORE.back()->code, kMaxCode);
    EXPECT_EQ(signText(*t.MORE.back()), "2222222222222");
    for (std::size_t i = 0; i < t.MORE.size(); ++i) {
        const Combination& r = *t.MORE[i];
        if (i > 0) {
            ASSERT_LT(t.MORE[i - 1]->code, r.code) << i;
        }
        Combination check;
        Digits d{};
        for (int a = 1; a <= kMatches; ++a) d[a - 1] = signAt(r, a);
        combinationCode(check, d);
        ASSERT_EQ(check.count0, r.count0) << i;
        ASSERT_EQ(check.count1, r.count1) << i;
        ASSERT_EQ(check.count2, r.count2) << i;
        // Generation leaves mana and np zero; valuing the table is a separate step.
        ASSERT_EQ(r.mana, 0.0f);
        ASSERT_EQ(r.np, 0);
    }
}

TEST(Generation, StopsWhenAsked) {
    Tables t;
    std::atomic<bool> stop{true};
    // With stop set before the call, no row is made and the count is 0.
    EXPECT_EQ(generateAllCombinations(t.MORE, t.pool, stop), 0);
    EXPECT_TRUE(t.MORE.empty());
}

float manaOfText(const std::string& text, const ProbabilityTable& p) {
    Combination rec;
    combinationCode(rec, digitsOf(text));
    valueCombination(rec, p);
    return rec.mana;
}

TEST(Valuation, DefaultTableFigures) {
    const ProbabilityTable p = defaultProbabilities();
    EXPECT_FLOAT_EQ(manaOfText("2222222222222", p), 2.0249178f);
    EXPECT_FLOAT_EQ(manaOfText("2210020211002", p), 820.27917f);
    // A single 0 % sign makes the whole product 0 whatever the other matches hold.
    EXPECT_EQ(manaOfText("2222122222222", p), 0.0f); // "1" in match 5 has 0 %
    EXPECT_EQ(manaOfText("2222202222222", p), 0.0f); // "0" in match 6 has 0 %
}

TEST(Valuation, WholeTableEqualsSingleRecordRuleAndClearsNp) {
    Tables t;
    std::atomic<bool> stop{false};
    generateAllCombinations(t.MORE, t.pool, stop);
    ProbabilityTable p = defaultProbabilities();
    // A value such as 33.3 is not exact as a float, so the table pass must multiply in the same
    // order as manaOf to match it exactly.
    p[3][1] = 33.3f; // an inexact value makes rounding order matter
    p[12][2] = 12.7f;
    // np is set to 5 first, so the check that it reads 0 afterwards shows valueTable resets it.
    for (Combination* r : t.MORE) r->np = 5;
    valueTable(t.MORE, p);
    double sum = 0;
    for (const Combination* r : t.MORE) {
        ASSERT_EQ(r->mana, manaOf(r->code, p)) << r->code;
        ASSERT_EQ(r->np, 0);
        sum += r->mana;
    }
    EXPECT_GT(sum, 0.0);
}

TEST(Valuation, EvenTableGivesManaNearOne) {
    ProbabilityTable p{};
    for (auto& row : p) row = {33.3f, 33.3f, 33.4f};
    for (const char* text : {"0000000000000", "2222222222222", "1021021021021"}) {
        const float m = manaOfText(text, p);
        // No percentage here is exactly a third, so a tolerance of 0.03 is allowed around 1.
        EXPECT_NEAR(m, 1.0f, 0.03f) << text;
    }
}

// Thirteen factors of 999 overflow float to infinity; the test then requires a later 0 % sign to
// give 0 rather than the NaN that infinity times zero would give, in both the single-record and
// the table path.
TEST(Valuation, OverflowingProductGivesInfinityButZeroStaysZero) {
    ProbabilityTable p{};
    for (auto& row : p) row = {999.0f, 999.0f, 999.0f};
    EXPECT_TRUE(std::isinf(manaOfText("1111111111111", p)));
    p[12][0] = 0.0f; // the product is already infinite when the 0 % sign comes
    EXPECT_EQ(manaOfText("1111111111110", p), 0.0f);
    Tables t;
    Combination* r = t.pool.make();
    combinationCode(*r, digitsOf("1111111111110"));
    valueTable({r}, p);
    EXPECT_EQ(r->mana, 0.0f);
}

TEST(Valuation, DigitThreeCountsAsZeroPercent) {
    const ProbabilityTable p = defaultProbabilities();
    EXPECT_EQ(manaOf(3u, p), 0.0f);
    Tables t;
    Combination* r = t.pool.make();
    r->code = 3u;
    r->mana = 9.0f;
    // The preset 9 must be overwritten, since a digit 3 values as a 0 % sign.
    valueTable({r}, p);
    EXPECT_EQ(r->mana, 0.0f);
}

TEST(RecordPool, SweepReleasesUnreferencedBlocksOnly) {
    Tables t;
    std::atomic<bool> stop{false};
    generateAllCombinations(t.MORE, t.pool, stop);
    const std::size_t blocks = t.pool.blockCount();
    // The whole space needs at least this many full blocks, so the later counts of 2 and 1 show
    // that blocks really were freed.
    EXPECT_GE(blocks, static_cast<std::size_t>(kAllCombinations) / RecordPool::kBlockRecords);
    Combination* kept = t.MORE[5];
    t.TUK.push_back(kept);
    t.MORE.clear();
    t.sweep();
    // One referenced record keeps its whole block alive; the block currently being filled is never
    // freed, which is why 1 remains once TUK is empty too.
    EXPECT_EQ(t.pool.blockCount(), 2u); // the block holding the TUK row and the one being filled
    EXPECT_TRUE(t.pool.owns(kept));
    // Rows 0 to 5 hold codes 0, 1, 2, 4, 5 and 6, so row 5 is code 6.
    EXPECT_EQ(kept->code, 6u); // index 5 holds code 6: no digit 3
    t.TUK.clear();
    t.sweep();
    EXPECT_EQ(t.pool.blockCount(), 1u);
    Combination* fresh = t.pool.make();
    // A record made in reused space must not keep an old code.
    EXPECT_EQ(fresh->code, 0u); // new records start zeroed
}

TEST(Probability, RemainderInExtendedPrecision) {
    // The result is 100 minus both values with no clamping: 60 and 50 give -10, and 0 and 0 give
    // the whole 100.
    EXPECT_EQ(remainderPercentage(10.0f, 20.0f), 70.0L);
    EXPECT_EQ(remainderPercentage(0.0f, 0.0f), 100.0L);
    EXPECT_EQ(remainderPercentage(60.0f, 50.0f), -10.0L);
    // The float 33.3 is widened before subtracting, so the expected value is built from
    // double(33.3f), not from the decimal 33.3.
    EXPECT_EQ(static_cast<double>(remainderPercentage(33.3f, 33.3f)), 100.0 - 2.0 * double(33.3f));
}

// A match is faulty when its "1" and "0" leave no room for "2" (beyond float rounding) or a
// percentage is negative; the text names the match and the values.
TEST(Probability, MatchFaults) {
    struct Row {
        float one, zero;
        MatchFault fault;
        const char* text;
    };
    const Row rows[] = {
        {10, 20, MatchFault::None, ""},
        {100, 0, MatchFault::None, ""},
        {0.1f, 99.9f, MatchFault::None, ""}, // a hair over 100 as floats
        {33.3f, 66.7f, MatchFault::None, ""},
        {80, 50, MatchFault::Over100,
         "Utakmica 4: \"1\" (80 %) i \"0\" (50 %) zajedno imaju više od 100 %."},
        {50.5f, 49.75f, MatchFault::Over100,
         "Utakmica 4: \"1\" (50,5 %) i \"0\" (49,75 %) zajedno imaju više od 100 %."},
        {-5, 20, MatchFault::Negative, "Utakmica 4: postotak \"1\" (-5 %) je negativan."},
        {5, -20, MatchFault::Negative, "Utakmica 4: postotak \"0\" (-20 %) je negativan."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.one) + " " + std::to_string(r.zero));
        EXPECT_EQ(matchFault(r.one, r.zero), r.fault);
        EXPECT_EQ(matchFaultText(4, r.one, r.zero, ','), r.text);
    }
    ProbabilityTable p = defaultProbabilities();
    EXPECT_TRUE(faultyMatches(p).empty());
    // The table is indexed from 0 while faultyMatches reports match numbers from 1, so p[2] is
    // match 3 and p[12] is match 13, listed in ascending order.
    p[2][1] = 80.0f;  // match 3: 80 + 40
    p[12][0] = -1.0f; // match 13
    EXPECT_EQ(faultyMatches(p), (std::vector<int>{3, 13}));
}

} // namespace
