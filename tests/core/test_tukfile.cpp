/*
 * Tests of the TUK table file. tukFileBytes writes one "code place" pair per line, each ending in
 * CR LF, with places numbered from 1. readTuk parses bytes into TukEntry pairs, or into a
 * TukReadError with kind, line, column, byte offset, offending word and count of numbers on the
 * line. makeTukRecords turns the entries into records of a given pool. Readable inputs are
 * parameterised over blanks, line ends, signs and a leading byte-order mark. Bad inputs check that
 * reading stops at the first bad word and keeps no entries.
 */
#include "CodeText.h"

#include "core/CodeSpace.h"
#include "core/RecordPool.h"
#include "core/TukFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kviro;

namespace {

using test::codeOfText;

// Builds a table of pool-owned records whose codes come from sign texts through codeOfText; every
// other field stays as the pool made it.
Table tableOf(RecordPool& pool, const std::vector<std::string>& texts) {
    Table t;
    for (const std::string& text : texts) {
        Combination* rec = pool.make();
        rec->code = codeOfText(text);
        t.push_back(rec);
    }
    return t;
}

TEST(TukFile, WritesCodeAndPlacePerLineWithCrLf) {
    RecordPool pool;
    // An empty table writes no bytes at all, not even a line end.
    EXPECT_EQ(tukFileBytes({}), "");
    // The code is the 13 signs read as a base-4 number, first sign highest: 1021100221012 gives
    // 19204678, and 1111111111111 gives (4^13-1)/3 = 22369621.
    EXPECT_EQ(tukFileBytes(tableOf(pool, {"1021100221012", "1111111111111"})),
              "19204678 1\r\n22369621 2\r\n");
    // 2222222222222 is the largest code, 44739242, and thirteen zeros give 0; the second column is
    // the position, not anything stored in the record.
    EXPECT_EQ(tukFileBytes(tableOf(pool, {"2222222222222", "0000000000000"})),
              "44739242 1\r\n0 2\r\n");
}

TEST(TukFile, RoundTripKeepsCodesAndOrderAndNumbersPlaces) {
    RecordPool pool;
    Table table;
    // Codes in no particular order, with the ends of the range and a duplicate.
    for (std::uint32_t i = 0; i < 300; ++i) {
        Combination* rec = pool.make();
        // The unsigned product wraps modulo 2^32, and % kAllCombinations keeps the rank inside the
        // space, so the codes come scattered rather than in rank order.
        rec->code = codeOfRank((i * 2654435761u) % kAllCombinations);
        // np is set non-zero as well, so that the checks below show neither serial nor np survives
        // the round trip.
        rec->serial = 77; // the old place is not what is written
        rec->np = 5;
        table.push_back(rec);
    }
    table.front()->code = kMaxCode;
    table.back()->code = 0;
    // The same record pointer appears twice, so the file must hold a duplicate pair and reading
    // must keep it.
    table.push_back(table[10]);

    const TukReadResult read = readTuk(tukFileBytes(table));
    ASSERT_TRUE(read.ok());
    RecordPool other;
    // Records are made in a second pool, so that owns() can show every result belongs to it.
    const Table back = makeTukRecords(read.entries, other);
    ASSERT_EQ(back.size(), table.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i]->code, table[i]->code) << i;
        // The read place becomes the serial, and it equals the 1-based position in the file.
        EXPECT_EQ(back[i]->serial, static_cast<std::int32_t>(i + 1)) << i;
        EXPECT_EQ(back[i]->np, 0);
        EXPECT_EQ(back[i]->count0 + back[i]->count1 + back[i]->count2, 0);
        EXPECT_EQ(back[i]->mana, 0.0f);
        EXPECT_TRUE(other.owns(back[i]));
    }
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<TukEntry> entries;
};

class TukReadCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TukReadCases, ReadsPairs) {
    const ReadCase& c = GetParam();
    const TukReadResult r = readTuk(c.bytes);
    // On failure, reports where reading stopped and on which word.
    ASSERT_TRUE(r.ok()) << r.error->line << ":" << r.error->column << " " << r.error->word;
    EXPECT_EQ(r.entries, c.entries);
}

// The pairs the writer produces for the two tables of the first test.
const std::vector<TukEntry> kTwo = {{19204678, 1}, {22369621, 2}};

// The case name becomes the test name, so every name must be a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(
    Format, TukReadCases,
    ::testing::Values(ReadCase{"AsWritten", "19204678 1\r\n22369621 2\r\n", kTwo},
                      ReadCase{"LfOnly", "19204678 1\n22369621 2\n", kTwo},
                      ReadCase{"TabsBlanksEmptyLines",
                               "\n 19204678\t\t1\r\n\r\n\n   22369621     2  \n\n", kTwo},
                      ReadCase{"NoFinalLineEndReadOnce", "19204678 1\r\n22369621 2", kTwo},
                      ReadCase{"SignsAndLeadingZeros", "+0019204678 01\r\n22369621 +2\r\n", kTwo},
                      ReadCase{"LargestCode", "44739242 1\r\n", {{kMaxCode, 1}}},
                      ReadCase{"DuplicatesAndPlacesAsTheyStand",
                               "5 3\r\n5 3\r\n0 -7\r\n1 2147483647\r\n0 -2147483648\r\n",
                               {{5, 3}, {5, 3}, {0, -7}, {1, 2147483647}, {0, -2147483647 - 1}}},
                      ReadCase{"OtherWhiteSpaceWithinALine", "6\v1\r\n8\f2", {{6, 1}, {8, 2}}},
                      ReadCase{"ByteOrderMarkFirst",
                               "\xEF\xBB\xBF"
                               "19204678 1\r\n22369621 2\r\n",
                               kTwo}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct BadCase {
    const char* name;
    std::string bytes;
    TukReadError::Kind kind;
    int line;
    int column;
    std::size_t offset;
    std::string word;
    // Left at 0 for every kind except WrongCount.
    int numbers = 0; // numbers on the line, for WrongCount
};

class TukBadCases : public ::testing::TestWithParam<BadCase> {};

TEST_P(TukBadCases, StopsAtTheWordAndKeepsNothing) {
    const BadCase& c = GetParam();
    const TukReadResult r = readTuk(c.bytes);
    ASSERT_FALSE(r.ok());
    // A failed read hands back no partial entries, even after good lines.
    EXPECT_TRUE(r.entries.empty());
    EXPECT_EQ(r.error->kind, c.kind);
    EXPECT_EQ(r.error->line, c.line);
    EXPECT_EQ(r.error->column, c.column);
    EXPECT_EQ(r.error->offset, c.offset);
    EXPECT_EQ(r.error->word, c.word);
    EXPECT_EQ(r.error->numbers, c.numbers);
}

using K = TukReadError::Kind;
// HugeCodeCutInReport shows the word cut to 20 bytes. A place one past the int32 range in either
// direction gives two different kinds. A byte-order mark after the first byte is part of a word. A
// lone CR only separates words, so "1 1\r2 2" is one line of four numbers, refused at the third.
INSTANTIATE_TEST_SUITE_P(
    Format, TukBadCases,
    ::testing::Values(
        BadCase{"LetterAfterGoodPairs", "19204678 1\r\n22369621 x\r\n", K::NotANumber, 2, 10, 21,
                "x"},
        BadCase{"DigitsFollowedByText", "12abc 1\r\n", K::NotANumber, 1, 1, 0, "12abc"},
        BadCase{"DecimalPoint", "1 2\n3.0 4\n", K::NotANumber, 2, 1, 4, "3.0"},
        BadCase{"LoneSign", "1 2 - 3", K::NotANumber, 1, 5, 4, "-"},
        BadCase{"DoubleSign", "+-1 2", K::NotANumber, 1, 1, 0, "+-1"},
        BadCase{"NulByte", std::string("1 2\r\n\r\n\t3\0 4", 12), K::NotANumber, 3, 2, 8,
                std::string("3\0", 2)},
        BadCase{"HeaderLine", "KOLO 12\r\n1 1\r\n", K::NotANumber, 1, 1, 0, "KOLO"},
        BadCase{"CodeAboveRange", "1 1\r\n44739243 2\r\n", K::CodeOutOfRange, 2, 1, 5, "44739243"},
        BadCase{"NegativeCode", "-1 1\r\n", K::CodeOutOfRange, 1, 1, 0, "-1"},
        BadCase{"HugeCodeCutInReport", "99999999999999999999999999 1", K::CodeOutOfRange, 1, 1, 0,
                "99999999999999999999"},
        BadCase{"ByteOrderMarkInside",
                "1 1\r\n\xEF\xBB\xBF"
                "2 2\r\n",
                K::NotANumber, 2, 1, 5,
                "\xEF\xBB\xBF"
                "2"},
        BadCase{"PlaceAboveRange", "1 2147483648\r\n", K::SerialOutOfRange, 1, 3, 2, "2147483648"},
        BadCase{"PlaceBelowRange", "1 -2147483649", K::SerialTooSmall, 1, 3, 2, "-2147483649"},
        // A code in range whose base-4 digits hold a 3 is no combination (447 would show as
        // 0000000012333).
        BadCase{"CodeWithSignThree", "19204678 1\r\n447 2\r\n", K::CodeWithSignThree, 2, 1, 12,
                "447"},
        BadCase{"CodeThreeAlone", "3 1\r\n", K::CodeWithSignThree, 1, 1, 0, "3"},
        // Line by line: a place missing on its line is not taken from the next one, and a
        // number too many is not left over for the next pair.
        BadCase{"PlaceOnTheNextLine", "19204678\r\n1\r\n", K::WrongCount, 1, 1, 0, "19204678", 1},
        BadCase{"LastLineWithoutPlace", "19204678 1\r\n22369621 2\r\n5\r\n", K::WrongCount, 3, 1,
                24, "5", 1},
        BadCase{"ThreeNumbers", "19204678 1\r\n22369621 2 7\r\n", K::WrongCount, 2, 12, 23, "7", 3},
        BadCase{"PairsRunTogether", "1 1 2 2\n", K::WrongCount, 1, 5, 4, "2", 3},
        BadCase{"LetterAfterTwoNumbers", "1 1 x\n", K::NotANumber, 1, 5, 4, "x"},
        BadCase{"CrAloneEndsNoLine", "1 1\r2 2\r\n", K::WrongCount, 1, 5, 4, "2", 3}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A file without a single pair is refused: there is nothing to check.
TEST(TukFile, NoPairIsNoTable) {
    // Covers input that is empty, only line ends and blanks, or only a byte-order mark with or
    // without a line end; the byte size is streamed to tell which one failed.
    for (const std::string bytes : {"", "\r\n\r\n \t\n", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n"}) {
        const TukReadResult r = readTuk(bytes);
        ASSERT_FALSE(r.ok()) << bytes.size();
        EXPECT_EQ(r.error->kind, TukReadError::Kind::NoCombinations);
        EXPECT_TRUE(r.entries.empty());
    }
}

} // namespace
