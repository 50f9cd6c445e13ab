// What every optimiser search has in common, whatever it optimises: a budget counted in steps
// (so that a run repeats on any machine), the seeded generator, the stop flag, and progress as the
// share of the work done beside the best result so far.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace kviro {

// A set of whole numbers below a bound (ranks, target numbers) with insertion, removal and a
// member drawn at random in constant time: the members in a list, and each one's place in it.
class IndexedSet {
  public:
    // Empties the set for members 0 ... bound - 1.
    void reset(std::size_t bound) {
        items_.clear();
        place_.assign(bound, kAbsent);
    }
    void insert(std::int32_t x) {
        place_[static_cast<std::size_t>(x)] = static_cast<std::int32_t>(items_.size());
        items_.push_back(x);
    }
    void erase(std::int32_t x) {
        const std::int32_t at = place_[static_cast<std::size_t>(x)];
        const std::int32_t last = items_.back();
        items_[static_cast<std::size_t>(at)] = last;
        place_[static_cast<std::size_t>(last)] = at;
        items_.pop_back();
        place_[static_cast<std::size_t>(x)] = kAbsent;
    }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    std::int32_t operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    static constexpr std::int32_t kAbsent = -1;
    std::vector<std::int32_t> items_;
    std::vector<std::int32_t> place_;
};

// What a run reports while it works.
struct SearchProgress {
    double done = 0.0;        // share of the work done, 0 ... 1; never goes back
    std::size_t bestRows = 0; // rows of the best result so far (0: none yet)
    double bestShare = -1.0;  // budget goal: MANA share of the best TUK so far (-1: none yet)
};

using SearchReport = std::function<void(const SearchProgress&)>;

class SearchRun;

// A step count that tells its run when another slice of the work is done, so that the progress
// moves while a search goes on. Reads and compares as a plain number.
class StepCount {
  public:
    explicit StepCount(SearchRun& run) : run_(run) {}
    StepCount& operator+=(std::uint64_t k);
    operator std::uint64_t() const { return n_; }

  private:
    SearchRun& run_;
    std::uint64_t n_ = 0;
};

class SearchRun {
  public:
    // `budget`: steps of the search proper. `lead`: the share of the bar given to the work before
    // the search (starts, greedy), reported through `lead()` in its own parts.
    SearchRun(std::uint64_t budget, std::uint64_t seed, const std::atomic<bool>& stop,
              SearchReport report, double lead = 0.1)
        : steps(*this), rng(seed), stop_(stop), report_(std::move(report)), budget_(budget),
          lead_(std::clamp(lead, 0.0, 1.0)) {
        tick_ = std::clamp<std::uint64_t>(budget_ / 400, 1, 100000);
        nextTick_ = tick_;
    }
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    StepCount steps;
    std::mt19937_64 rng;

    bool stopped() const { return stop_.load(std::memory_order_relaxed); }
    std::uint64_t budget() const { return budget_; }

    // The work before the search has reached `share` (0 ... 1) of its own part.
    void lead(double share) {
        leadDone_ = std::max(leadDone_, std::clamp(share, 0.0, 1.0) * lead_);
        report();
    }
    // A better result: reported at once.
    void bestRows(std::size_t rows) {
        progress_.bestRows = rows;
        report();
    }
    // A better share: reported with the next slice of work (a search may improve it often).
    void bestShare(double share) { progress_.bestShare = share; }
    // Everything is done: the bar is full.
    void finish() {
        finished_ = true;
        report();
    }
    double done() const {
        if (finished_) return 1.0;
        const double search =
            budget_ ? std::min(1.0, static_cast<double>(std::uint64_t(steps)) / static_cast<double>(budget_))
                    : 0.0;
        return std::max(leadDone_, lead_ * (search > 0.0 ? 1.0 : 0.0)) + (1.0 - lead_) * search;
    }
    const SearchProgress& progress() const { return progress_; }

  private:
    friend class StepCount;
    void passed() {
        while (nextTick_ <= std::uint64_t(steps))
            nextTick_ += tick_;
        report();
    }
    void report() {
        progress_.done = std::max(progress_.done, done());
        if (report_) report_(progress_);
    }

    const std::atomic<bool>& stop_;
    SearchReport report_;
    std::uint64_t budget_;
    double lead_;
    double leadDone_ = 0.0;
    bool finished_ = false;
    std::uint64_t tick_ = 1;
    std::uint64_t nextTick_ = 1;
    SearchProgress progress_;
};

inline StepCount& StepCount::operator+=(std::uint64_t k) {
    n_ += k;
    if (n_ >= run_.nextTick_) run_.passed();
    return *this;
}

} // namespace kviro
