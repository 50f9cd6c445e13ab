// What a TUK promises: the guarantee against the network as handed over (the best hits of every
// network row among the TUK rows), the chances of a prize under the user's percentages over all
// 3^13 results, and the texts of the "Jamstvo TUK" window.
#pragma once

#include "core/Probability.h"
#include "core/Toto13class.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kviro {

// Classes of best hits: 13, 12, 11, 10, and 9 or fewer.
constexpr int kHitClasses = 5;
constexpr int hitClassOf(int hits) {
    return hits >= 10 ? 13 - hits : 4;
}

struct GuaranteeReport {
    std::size_t tukRows = 0;
    // Against the network (MREZA0): rows and their MANA (double sums in table order) by the
    // class of their best hits; minHits is the fewest best hits of a row, 0 standing for 9 or
    // fewer (13 when the network is empty).
    std::size_t networkRows = 0;
    double networkMana = 0.0;
    std::array<std::size_t, kHitClasses> rows{};
    std::array<double, kHitClasses> mana{};
    int minHits = 13;
    // Chances under the percentages (probability of a result = product of its 13 sign
    // percentages / 100): the result lies in the network (each combination once however often
    // the network holds it), and the best hits of the result among the TUK rows reach 13, at
    // least 12, 11, 10 (atLeast[0 ... 3]). `total` is the sum over all results (1 when the
    // percentages of every match add up to 100).
    double inNetwork = 0.0;
    std::array<double, 4> atLeast{};
    double total = 0.0;
};

// One byte per combination (by ternary rank): its best hits among the TUK rows when 10 or more,
// else 0. Every TUK row writes its ball of radius 3; a row with a digit 3 reaches the
// combinations within three signs counting each digit 3 as a difference.
void bestHitsByRank(const Table& tuk, std::vector<std::uint8_t>& best);

// A report for this many TUK rows or more takes a few tenths of a second and more (about 4 s for
// all 1,594,323 combinations): the windows show that they are busy.
constexpr std::size_t kLongReportRows = 50000;

// The whole report. Linear in the TUK's size (2,627 combinations a row) and the network's, plus
// one pass over the 3^13 combinations for the chances.
GuaranteeReport guaranteeReport(const Table& network, const Table& tuk, const ProbabilityTable& p);

// Probability of every result as a product hi[rank / 729] * lo[rank % 729] (matches 1 ... 7
// and 8 ... 13), in double from the percentage table.
struct ResultProbability {
    std::array<double, 2187> hi{};
    std::array<double, 729> lo{};
    explicit ResultProbability(const ProbabilityTable& p);
    double of(std::int32_t rank) const {
        const auto r = static_cast<std::uint32_t>(rank);
        return hi[r / 729] * lo[r % 729];
    }
};

// ---- texts of the window (Croatian; `sep` is the user's decimal separator)

// The headline of the guarantee, the fewest best hits of the network rows that reach 10 or
// more: "Ako je ishod u mreži, imate najmanje 10 pogodaka." or, with rows at 9 hits or fewer,
// "Ako je ishod u mreži, imate najmanje 11 pogodaka, osim 37 kombinacija mreže."
std::string guaranteeHeadline(const GuaranteeReport& r);
// A share 0 ... 1 as a percentage with two decimals: "12,50 %".
std::string shareText(double share, char sep);
// A chance 0 ... 1 as a percentage; very small chances keep significant digits ("0,0031 %").
std::string chanceText(double chance, char sep);
// An amount with two decimals, thousands grouped: "1.234,50".
std::string amountText(double amount, char sep);

// The price of one combination: a finite number from 0 to 1,000,000.
constexpr double kMaxCombinationPrice = 1'000'000.0;
bool validPrice(double price);
// A typed price (decimal separator `sep`); nothing when it is not a number or not a valid price.
std::optional<double> parsePrice(std::string_view text, char sep);
// A price in plain digits, up to six decimals without trailing zeros, thousands grouped:
// "0,5", "1.000.000", "0,000001".
std::string priceText(double price, char sep);

} // namespace kviro
