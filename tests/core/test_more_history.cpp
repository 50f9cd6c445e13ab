// The workbench's undo: each command taken back exactly, in order, five deep; memory kept small.
#include "MoreTestUtil.h"

#include "core/MoreFilters.h"
#include "core/MoreHistory.h"
#include "core/MoreNp.h"
#include "core/MoreRows.h"
#include "core/MoreSort.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

using namespace kviro;
using kviro::test::valuedFullTable;

namespace {

// What undo must bring back: the rows in order and the NP of every record.
struct State {
    Table rows;
    std::vector<std::int8_t> np;
    bool operator==(const State&) const = default;
};

class HistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::mt19937 rng(7);
        const Table& full = valuedFullTable();
        for (std::size_t i = 0; i < 600; ++i) {
            Combination* c = t.pool.make(*full[(i * 2657) % full.size()]);
            c->np = static_cast<std::int8_t>(rng() % 7) - 3;
            t.MORE.push_back(c);
        }
        records = t.MORE;
    }
    State state() const {
        State s{t.MORE, {}};
        for (const Combination* r : records)
            s.np.push_back(r->np);
        return s;
    }
    // Runs a command on MORE and records it as the workbench does.
    void rows(const std::function<void(Table&)>& command, int top = 0) {
        const Table before = t.MORE;
        command(t.MORE);
        history.recordRows(before, t.MORE, top);
    }
    void np(const std::vector<int>& selected, const std::function<void()>& command, int top = 0) {
        NpValues before = selected.empty() ? allNpValues(t.MORE) : npValues(t.MORE, selected);
        command();
        history.recordNp(t.MORE, std::move(before), top);
    }

    Tables t;
    Table records;
    MoreHistory history;
};

// A long run of mixed commands; the last five come back one by one, exactly, with the view's
// first row of each, and then there is nothing more to take back.
TEST_F(HistoryTest, TakesBackTheLastFiveCommandsExactly) {
    std::mt19937 rng(11);
    std::vector<State> states;
    std::vector<int> tops;
    for (int step = 0; step < 40; ++step) {
        states.push_back(state());
        tops.push_back(step * 25);
        const std::vector<int> sel = {0, static_cast<int>(t.MORE.size() / 2),
                                      static_cast<int>(t.MORE.size()) - 1};
        switch (step % 8) {
        case 0:
            rows([](Table& m) { sortByMana(m); }, tops.back());
            break;
        case 1:
            rows([](Table& m) { limitTable(m, *parseLimit(LimitRow::Limit11, "9", '.')); },
                 tops.back());
            break;
        case 2:
            np(
                sel, [&] { raiseNp(t.MORE, sel); }, tops.back());
            break;
        case 3:
            rows([&](Table& m) { deleteRows(m, std::vector<int>{1, 2, 5}); }, tops.back());
            break;
        case 4:
            np(
                {}, [&] { resetAllNp(t.MORE); }, tops.back());
            break;
        case 5:
            np(
                sel, [&] { setNp(t.MORE, sel, static_cast<std::int8_t>(rng() % 100)); },
                tops.back());
            break;
        case 6:
            rows([](Table& m) { sortByNp(m); }, tops.back());
            break;
        case 7: {
            CombPattern p;
            p.left.fill(-1);
            p.right.fill(-1);
            p.left[0] = 1;
            p.most = 0; // removes the rows with "1" in match 1
            rows([&p](Table& m) { combTable(m, p); }, tops.back());
            break;
        }
        }
        if (state() == states.back()) { // a command that changed nothing is not kept
            states.pop_back();
            tops.pop_back();
        }
        ASSERT_LE(history.steps(), MoreHistory::kSteps);
    }
    ASSERT_GE(states.size(), MoreHistory::kSteps);
    for (std::size_t k = 0; k < MoreHistory::kSteps; ++k) {
        const auto top = history.undo(t.MORE);
        ASSERT_TRUE(top.has_value()) << k;
        EXPECT_EQ(*top, tops.back());
        EXPECT_TRUE(state() == states.back()) << "undo " << k + 1;
        states.pop_back();
        tops.pop_back();
    }
    EXPECT_FALSE(history.canUndo());
    const State now = state();
    EXPECT_FALSE(history.undo(t.MORE).has_value());
    EXPECT_TRUE(state() == now);
}

// Commands that change nothing leave the history as it was.
TEST_F(HistoryTest, CommandsThatChangeNothingAreNotKept) {
    rows([](Table& m) { limitTable(m, *parseLimit(LimitRow::Limit11, "14", '.')); });
    rows([](Table& m) { deleteRows(m, std::vector<int>{}); });
    for (Combination* r : t.MORE)
        r->np = 0;
    np({}, [&] { resetAllNp(t.MORE); });
    np({0, 1}, [&] { lowerNp(t.MORE, std::vector<int>{0, 1}); });
    EXPECT_FALSE(history.canUndo());
}

// MORE changed behind the history's back (a load, a reset, a test's hand): nothing is taken
// back wrongly; the history is emptied.
TEST_F(HistoryTest, RefusesWhenTheTableChangedMeanwhile) {
    rows([&](Table& m) { deleteRows(m, std::vector<int>{0}); });
    np({3}, [&] { raiseNp(t.MORE, std::vector<int>{3}); });
    std::swap(t.MORE[0], t.MORE[1]);
    const Table now = t.MORE;
    EXPECT_FALSE(history.undo(t.MORE).has_value());
    EXPECT_EQ(t.MORE, now);
    EXPECT_FALSE(history.canUndo());
}

// On the whole table: a deletion keeps a bit per row and the rows removed, an NP reset a byte
// per row; five full sorts are the most it ever holds.
TEST(History, MemoryOnTheWholeTable) {
    Table more = valuedFullTable();
    MoreHistory history;
    const std::size_t n = more.size();
    Table before = more;
    deleteRows(more, std::vector<int>{3, 7, 11});
    history.recordRows(before, more, 0);
    EXPECT_LT(history.bytes(), n / 8 + 64);
    before = more;
    limitTable(more, *parseLimit(LimitRow::Limit11, "4", '.'));
    history.recordRows(before, more, 0);
    const std::size_t removed = before.size() - more.size();
    EXPECT_LT(history.bytes(), 2 * (n / 8 + 64) + removed * sizeof(Combination*));
    EXPECT_EQ(history.undo(more), 0);
    EXPECT_EQ(history.undo(more), 0);
    EXPECT_EQ(more, valuedFullTable());
}

} // namespace
