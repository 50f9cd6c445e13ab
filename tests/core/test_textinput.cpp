/*
 * Table-driven tests of two text helpers. quotedWord renders a word for a message: control bytes,
 * bytes that are not valid UTF-8 and a byte-order mark are written as \xHH, a backslash is
 * doubled, and a 25-byte word keeps its first 20 bytes plus "...". pastedSigns turns a pasted row
 * of signs 0, 1 and 2 into numbers, or refuses it with nullopt.
 */
#include "core/TextInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kviro;

TEST(TextInput, QuotedWordsShowInvisibleBytesEscaped) {
    using namespace std::string_literals;
    // Each case carries a name, which is streamed after a failing check so the report tells which
    // case broke.
    const struct {
        const char* name;
        std::string word;
        std::string shown;
    } cases[] = {
        {"plain", "KOLO12", "KOLO12"},
        {"croatian letters stay", "riječ", "riječ"},
        {"nul of a UTF-16 file", "3\0"s, "3\\x00"},
        {"control characters", "a\x01\x1B\x7F", "a\\x01\\x1B\\x7F"},
        {"broken UTF-8", "\xC4x\xFF", "\\xC4x\\xFF"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "1",
         "\\xEF\\xBB\\xBF1"},
        {"backslash", "a\\b", "a\\\\b"},
        {"cut at 20 bytes", std::string(25, '9'), std::string(20, '9') + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quotedWord(c.word), c.shown) << c.name;
}

TEST(TextInput, PastedSigns) {
    using V = std::vector<int>;
    // The expected thirteen signs, shared by every spelling of the same row below.
    const V row = {1, 0, 2, 1, 1, 0, 0, 2, 2, 1, 0, 1, 2};
    const struct {
        const char* name;
        std::string text;
        // nullopt stands for a refused paste; an empty text is not refused but gives an empty
        // vector.
        std::optional<V> signs;
    } cases[] = {
        {"thirteen signs", "1021100221012", row},
        {"grouped with blanks and a line end", " 102 110 022 1012\r\n", row},
        {"X and x for 0", "1X211xX221X12", row},
        {"tabs and no-break spaces",
         "102\t110\xC2\xA0"
         "022 1012",
         row},
        {"one sign", "2", V{2}},
        {"twelve signs", "102110022101", V(row.begin(), row.end() - 1)},
        {"empty", "", V{}},
        {"a 3", "1021100221013", std::nullopt},
        {"a letter", "10211002210a2", std::nullopt},
        {"a comma", "1,0", std::nullopt},
        {"a lone C2 byte", "1\xC2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pastedSigns(c.text), c.signs) << c.name;
}
