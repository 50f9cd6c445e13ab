/*
 * Holds the default percentages, the MANA valuation of whole tables and the checks on typed
 * percentages. valueTable gives the same floats as manaOf would per record, but it shares the work
 * of the first seven matches through a table of prefix products. The checks compute the "2"
 * completion in long double, so only a real excess over 100 % counts as a fault.
 */
#include "core/Probability.h"

#include "core/NumberText.h"

namespace kviro {

ProbabilityTable defaultProbabilities() {
    // match: "1", "0", "2"
    static constexpr float rows[kMatches][3] = {
        {10, 20, 70}, {20, 30, 50}, {50, 40, 10}, {30, 40, 30}, {0, 60, 40},
        {20, 0, 80},  {40, 50, 10}, {15, 15, 70}, {50, 20, 30}, {50, 5, 45},
        {10, 70, 20}, {10, 50, 40}, {40, 10, 50}};
    ProbabilityTable t{};
    for (int m = 0; m < kMatches; ++m) {
        // The rows above are written "1", "0", "2", but the table is indexed by sign digit, so "1"
        // goes to index 1 and "0" to index 0.
        t[m][1] = rows[m][0];
        t[m][0] = rows[m][1];
        t[m][2] = rows[m][2];
    }
    return t;
}

void valueTable(const Table& table, const ProbabilityTable& p) {
    // The running product over the first seven matches depends only on their signs, so it is
    // taken from a table built once (exactly the same float operations, in the same order).
    constexpr int kPrefix = 7;
    constexpr int kRest = kMatches - kPrefix;
    static_assert(kRest == 6);
    // Holds 16384 prefixes, one for each sign pattern of matches 1 to 7, with the first match in
    // the highest two bits.
    float prefix[1 << (2 * kPrefix)];
    for (std::uint32_t hi = 0; hi < (1u << (2 * kPrefix)); ++hi) {
        float prod = 1.0f;
        for (int m = 1; m <= kPrefix; ++m) {
            const int d = static_cast<int>((hi >> (2 * (kPrefix - m))) & 3u);
            // Uses the same operand order as manaOf, because float products depend on it.
            prod = (d == 3 ? 0.0f : p[m - 1][d]) * prod;
        }
        prefix[hi] = prod;
    }
    // Digit 3 never occurs in a generated code, but codes read from files may carry one:
    // it counts as percentage 0, as in manaOf.
    float rest[kRest][4];
    for (int j = 0; j < kRest; ++j) {
        for (int d = 0; d < 3; ++d) rest[j][d] = p[kPrefix + j][d];
        rest[j][3] = 0.0f;
    }
    for (Combination* rec : table) {
        const std::uint32_t code = rec->code;
        // The top 14 of the code's 26 sign bits select the prefix; matches 8 to 13 follow in the
        // low 12 bits, two bits each.
        float prod = prefix[(code >> (2 * kRest)) & ((1u << (2 * kPrefix)) - 1)];
        prod = rest[0][(code >> 10) & 3u] * prod;
        prod = rest[1][(code >> 8) & 3u] * prod;
        prod = rest[2][(code >> 6) & 3u] * prod;
        prod = rest[3][(code >> 4) & 3u] * prod;
        prod = rest[4][(code >> 2) & 3u] * prod;
        prod = rest[5][code & 3u] * prod;
        rec->mana = finishMana(prod);
        rec->np = 0;
    }
}

long double remainderPercentage(float one, float zero) {
    return 100.0L - static_cast<long double>(one) - static_cast<long double>(zero);
}

MatchFault matchFault(float one, float zero) {
    constexpr long double kRoundingSlack = 1e-3L;
    if (one < 0.0f || zero < 0.0f) return MatchFault::Negative;
    // Example: "1" at 80 and "0" at 50 leave -30 and are Over100, while 0.1 and 99.9 as floats
    // miss 100 only by millionths, inside the 0.001 slack. Negative values are reported first.
    if (remainderPercentage(one, zero) < -kRoundingSlack) return MatchFault::Over100;
    return MatchFault::None;
}

std::vector<int> faultyMatches(const ProbabilityTable& p) {
    std::vector<int> faulty;
    for (int m = 1; m <= kMatches; ++m)
        if (matchFault(p[m - 1][1], p[m - 1][0]) != MatchFault::None) faulty.push_back(m);
    return faulty;
}

std::string matchFaultText(int match, float one, float zero, char sep) {
    const std::string head = "Utakmica " + std::to_string(match) + ": ";
    const auto pct = [sep](float v) { return formatGeneral(v, sep) + " %"; };
    switch (matchFault(one, zero)) {
    case MatchFault::None:
        break;
    case MatchFault::Over100:
        return head + "\"1\" (" + pct(one) + ") i \"0\" (" + pct(zero) +
               ") zajedno imaju više od 100 %.";
    case MatchFault::Negative:
        return head + "postotak " + (one < 0.0f ? "\"1\" (" + pct(one) : "\"0\" (" + pct(zero)) +
               ") je negativan.";
    }
    return {};
}

} // namespace kviro
