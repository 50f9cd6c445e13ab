// The .TUK file: one line "code place" per paid-in combination, CR LF line ends.
#pragma once

#include "core/RecordPool.h"
#include "core/Toto13class.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kviro {

// The bytes of the .TUK file of a table: for entry i, its code, one blank, i + 1, CR LF.
// An empty table gives no bytes at all.
std::string tukFileBytes(const Table& table);

// One pair read from a .TUK file.
struct TukEntry {
    std::uint32_t code = 0;
    std::int32_t serial = 0;
    friend bool operator==(const TukEntry&, const TukEntry&) = default;
};

// Where the reader stopped on text it could not take. Lines and columns count from 1;
// a line ends with LF, columns count bytes (a CR before the LF is the last column).
struct TukReadError {
    enum class Kind {
        NotANumber,        // a word that is not a decimal integer
        CodeOutOfRange,    // a first number outside 0 ... 44,739,242
        CodeWithSignThree, // a first number in range with a base-4 digit 3: no combination
        SerialOutOfRange,  // a second number above the range of a 32-bit signed integer
        SerialTooSmall,    // a second number below it
        WrongCount,        // a line with one number, or with more than two
        NoCombinations     // no line of the file holds a combination
    };
    Kind kind = Kind::NotANumber;
    std::size_t offset = 0; // byte offset of the word's first character
    int line = 1;
    int column = 1;
    std::string word; // the offending word, cut to at most 20 bytes
    // WrongCount: the numbers on the line (counting stops at 3); the word is the lone number
    // or the first one too many. NoCombinations: no word, line 1, offset 0.
    int numbers = 0;
};

struct TukReadResult {
    std::vector<TukEntry> entries; // every pair, in file order; empty when error is set
    std::optional<TukReadError> error;
    bool ok() const { return !error.has_value(); }
};

// Reads a .TUK file line by line. A UTF-8 byte-order mark at the start is skipped. Every line
// that is not blank holds two numbers, the code and the place, separated by any white space
// (blanks, tabs, a CR before the LF); blank lines count for nothing. A number is an optional
// sign and decimal digits. The first fault stops the read: a word that is not such a number, a
// line with one number or more than two, a code outside 0 ... 44,739,242 or with a base-4 digit
// 3 (which is no combination), a place outside the 32-bit range, or a file without a single
// pair. The result then carries the error and no entries, so the caller can keep the table it
// had. Places are not checked for order or duplicates.
TukReadResult readTuk(std::string_view bytes);

// New records for the entries, in order: code and serial from the entry, np and every other
// field zero (the sign counts too).
Table makeTukRecords(std::span<const TukEntry> entries, RecordPool& pool);

} // namespace kviro
