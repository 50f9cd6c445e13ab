// A TUK for a budget: at most N combinations that give the chosen guarantee (13 - radius hits or
// more) to as much of the network's probability as they can. The share is the MANA of the network
// rows within reach of TUK over the MANA of all network rows, each row counted as often as the
// network holds it, exactly as the guarantee report ("Jamstvo TUK", "Udio MANA") counts it.
// A lazy greedy on the uncovered MANA, then a search at the fixed size N that swaps a TUK
// combination for a candidate, counted in steps and seeded, so that a run repeats.
#pragma once

#include "core/Probability.h"
#include "core/SearchRun.h"
#include "core/Toto13class.h"
#include "core/TukOptimiser.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kviro {

// Search steps of an effort level for the budget goal.
std::uint64_t budgetSteps(OptimiseEffort effort);

struct BudgetOptions {
    int radius = 2;        // 1: 12 hits, 2: 11 hits, 3: 10 hits
    std::size_t rows = 0;  // N, the combinations to pay for
    OptimiseEffort effort = OptimiseEffort::Thorough;
    std::uint64_t seed = 0x4B5649524FULL;
    std::uint64_t steps = 0; // search steps; 0: those of `effort`
};

struct BudgetResult {
    std::vector<std::uint32_t> codes; // at most N combinations, most likely first
    double share = 0.0;               // MANA share of the network within the guarantee
    double greedyShare = 0.0;         // the same for the lazy greedy alone
    std::size_t greedyRows = 0;
    bool coversAll = false;           // every network row has the guarantee (checked)
    bool stopped = false;             // ended by the stop flag: the best TUK so far
    std::uint64_t steps = 0;          // search steps made
    double sumMana = 0.0;             // sum of the TUK's MANA under the percentages
};

// The budget optimiser. An empty network or N = 0 gives an empty result. When N is at least
// the size of a cover of the whole network that the greedy or the whole-network optimiser finds,
// the result is such a cover (share 1). The result is never below the greedy, and among TUKs of
// equal share the one with the larger MANA sum is kept. Progress reports bestShare.
BudgetResult optimiseBudget(const Table& network, const ProbabilityTable& p,
                            const BudgetOptions& options, const std::atomic<bool>& stop,
                            const SearchReport& progress = {});

// The MANA share (0 ... 1) of the network rows with at least 13 - radius hits from one of
// `codes`, each row as often as the network holds it; 0 when the network's MANA is 0.
double coveredManaShare(const Table& network, const std::vector<std::uint32_t>& codes, int radius);

// Keeps, in order, only the network rows that none of `codes` gives 13 - radius hits or more.
void keepUncovered(Table& network, const std::vector<std::uint32_t>& codes, int radius);

// "11 i više pogodaka za 92,8 % MANA mreže": the share rounded down to a tenth of a per cent,
// so that only a TUK that reaches every row reads 100,0 %.
std::string budgetShareText(int hits, double share, char sep);

// N as the user typed it: the number, or why it is refused (a message in Croatian).
struct BudgetRowsInput {
    std::size_t rows = 0; // 1 ... 3^13 when accepted
    std::string refusal;  // empty when accepted
};
// A whole number of combinations, 1 ... 1,594,323 (blanks around it and a leading + allowed).
BudgetRowsInput readBudgetRows(std::string_view text);
// The combinations an amount pays for at `price` a combination (the whole ones; all of them at
// most). `sep`: the user's decimal separator.
BudgetRowsInput budgetRowsForAmount(std::string_view amount, double price, char sep);

} // namespace kviro
