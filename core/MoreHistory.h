// The workbench's undo: the last few commands that changed MORE (limits, comb, deletions, sorts
// and NP commands), each kept as little as takes it back exactly. A removal keeps the rows it
// took out and one bit per earlier row, a reorder the earlier order, an NP command the NP
// values it changed. The records themselves are never copied: every row MORE loses stays
// alive in MORE0 until the next valuation or load, and those clear the history.
#pragma once

#include "core/Toto13class.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace kviro {

// NP values of rows of a table, taken before an NP command: `rows` are table indices, or empty
// for every row of the table in order.
struct NpValues {
    std::vector<std::uint32_t> rows;
    std::vector<std::int8_t> values;
};
NpValues npValues(const Table& table, std::span<const int> rows);
NpValues allNpValues(const Table& table);

class MoreHistory {
  public:
    static constexpr std::size_t kSteps = 5;
    explicit MoreHistory(std::size_t steps = kSteps) : limit_(steps) {}

    // After a command that removed rows of `table` or reordered it: `before` is the table as
    // it was and `viewTop` the first row its view showed. A command that changed nothing is
    // not kept.
    void recordRows(const Table& before, const Table& table, int viewTop);
    // After an NP command on `table`: the values before it. Kept only when a value changed.
    void recordNp(const Table& table, NpValues before, int viewTop);

    // Takes back the last command: `table` and the NP values are as they were before it, and
    // the view's first row then is returned. Nothing when there is nothing to take back, or
    // when the table is no longer as the last command left it (the history is emptied then).
    std::optional<int> undo(Table& table);

    bool canUndo() const { return !steps_.empty(); }
    std::size_t steps() const { return steps_.size(); }
    void clear() { steps_.clear(); }
    // Memory the history holds, in bytes (beyond the object itself).
    std::size_t bytes() const;

  private:
    struct Step {
        int viewTop = 0;
        std::size_t afterSize = 0;
        std::uint64_t afterHash = 0;
        std::size_t beforeSize = 0;
        std::vector<Combination*> order;   // a reorder: the whole earlier order
        std::vector<std::uint64_t> kept;   // a removal: bit i set when earlier row i stayed
        std::vector<Combination*> removed; // a removal: the rows taken out, in order
        NpValues np;                       // an NP command
    };
    void push(Step step, const Table& table);

    std::deque<Step> steps_;
    std::size_t limit_;
};

} // namespace kviro
