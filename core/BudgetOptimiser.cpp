#include "core/BudgetOptimiser.h"

#include "core/CodeSpace.h"
#include "core/Guarantee.h"
#include "core/NumberText.h"
#include "core/TextInput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace kviro {
namespace {

constexpr std::int32_t kNone = -1;

// Weights of the search are whole numbers, so that sums kept up incrementally never drift and
// equal shares compare equal: the network's MANA is scaled to 2^30, so that any code's gain fits
// in 32 bits (one part in a thousand million of the network is the finest step).
constexpr double kWeightTotal = 1073741824.0;

double manaSum(const std::vector<std::uint32_t>& codes, const ProbabilityTable& p) {
    double sum = 0.0;
    for (const std::uint32_t c : codes)
        sum += manaOf(c, p);
    return sum;
}

class BudgetSearch {
  public:
    BudgetSearch(const Table& network, const ProbabilityTable& p, const BudgetOptions& o,
                 const std::atomic<bool>& stop, const SearchReport& progress)
        : network_(network), p_(p), radius_(std::clamp(o.radius, 1, 3)), n_(o.rows),
          options_(o), stop_(stop),
          run_(o.steps ? o.steps : budgetSteps(o.effort), o.seed, stop, progress, 0.15) {}

    BudgetResult run();

  private:
    template <class Visit>
    void ball(std::int32_t r, Visit&& visit) const {
        forEachWithinRadius(codeOfRank(r), r, radius_, visit);
    }
    void prepare();
    std::vector<std::int32_t> greedy(std::size_t most);
    bool wholeNetworkCover(std::vector<std::uint32_t>& codes);
    void putIn(std::int32_t c);
    void takeOut(std::size_t i);
    void uncover(std::int32_t t);
    void recover(std::int32_t t);
    std::vector<std::int32_t> search(const std::vector<std::int32_t>& start);
    double manaOfRank(std::int32_t r) const { return manaOf(codeOfRank(r), p_); }

    const Table& network_;
    const ProbabilityTable p_;
    const int radius_;
    const std::size_t n_;
    const BudgetOptions options_;
    const std::atomic<bool>& stop_;
    SearchRun run_;
    std::uint64_t walks_ = 0;

    std::vector<std::int32_t> targets_;  // distinct ranks of the network's combinations
    std::size_t irregular_ = 0;          // rows with a digit 3 (not searched for)
    std::vector<std::int32_t> weight_;   // per rank: the MANA of its network rows (scaled)
    std::vector<std::int32_t> gain_;     // per code: uncovered weight within reach
    std::vector<std::uint16_t> cover_;   // per code: TUK words within reach
    std::vector<std::int32_t> owners_;   // per code: XOR of the ranks of those words
    std::vector<std::int32_t> at_;       // per code: place among the words, kNone outside
    IndexedSet uncovered_;               // targets no word reaches
    std::vector<std::int32_t> words_;    // the TUK words (ranks)
    std::vector<std::int64_t> loss_;     // per word: weight that only it reaches
    std::int64_t covered_ = 0;           // weight within reach of the words
    double totalWeight_ = 0.0;           // the network's MANA, scaled as the weights
};

void BudgetSearch::prepare() {
    const auto n = static_cast<std::size_t>(kAllCombinations);
    std::vector<double> mana(n, 0.0);
    std::vector<std::uint8_t> seen(n, 0);
    double total = 0.0;
    for (const Combination* row : network_) {
        total += std::max(0.0, static_cast<double>(row->mana));
        const std::int32_t r = ternaryRank(row->code);
        if (r < 0) { // a code with a digit 3 counts in the network's MANA only
            ++irregular_;
            continue;
        }
        if (!seen[static_cast<std::size_t>(r)]) { // rows of MANA 0 are rows too
            seen[static_cast<std::size_t>(r)] = 1;
            targets_.push_back(r);
        }
        mana[static_cast<std::size_t>(r)] += row->mana;
    }
    // Each target weighs at least 1: the rounding adds at most one per target, so the sum stays
    // within 2^31 for any network of the space's 3^13 < 2^21 combinations.
    const double scale = total > 0.0 ? kWeightTotal / total : 0.0;
    totalWeight_ = total * scale;
    weight_.assign(n, 0);
    for (const std::int32_t t : targets_) {
        const double m = std::max(0.0, mana[static_cast<std::size_t>(t)]);
        weight_[static_cast<std::size_t>(t)] =
            static_cast<std::int32_t>(std::max<std::int64_t>(1, std::llround(m * scale)));
    }
    gain_.assign(n, 0);
    cover_.assign(n, 0);
    owners_.assign(n, 0);
    at_.assign(n, kNone);
    uncovered_.reset(n);
    std::int32_t* g = gain_.data();
    for (const std::int32_t t : targets_) {
        const auto w = static_cast<std::int32_t>(weight_[static_cast<std::size_t>(t)]);
        ball(t, [g, w](std::int32_t q) { g[q] += w; });
        uncover(t);
    }
}

void BudgetSearch::uncover(std::int32_t t) {
    uncovered_.insert(t);
}

void BudgetSearch::recover(std::int32_t t) {
    uncovered_.erase(t);
}

// A word comes in: the targets it reaches first leave the gain of every code within reach of
// them; a target reached by two words now no longer counts in its former sole word's loss.
void BudgetSearch::putIn(std::int32_t c) {
    const auto me = words_.size();
    at_[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(me);
    words_.push_back(c);
    loss_.push_back(0);
    std::int32_t* g = gain_.data();
    ++walks_;
    ball(c, [&](std::int32_t q) {
        const auto k = static_cast<std::size_t>(q);
        const std::uint16_t cc = ++cover_[k];
        owners_[k] ^= c;
        const std::int64_t w = weight_[k];
        if (!w) return;
        if (cc == 1) {
            recover(q);
            covered_ += w;
            loss_[me] += w;
            const auto d = static_cast<std::int32_t>(w);
            ball(q, [g, d](std::int32_t y) { g[y] -= d; });
            ++walks_;
        } else if (cc == 2) {
            loss_[static_cast<std::size_t>(at_[static_cast<std::size_t>(owners_[k] ^ c)])] -= w;
        }
    });
}

void BudgetSearch::takeOut(std::size_t i) {
    const std::int32_t c = words_[i];
    std::int32_t* g = gain_.data();
    ++walks_;
    ball(c, [&](std::int32_t q) {
        const auto k = static_cast<std::size_t>(q);
        const std::uint16_t cc = --cover_[k];
        owners_[k] ^= c;
        const std::int64_t w = weight_[k];
        if (!w) return;
        if (cc == 0) {
            uncover(q);
            covered_ -= w;
            const auto d = static_cast<std::int32_t>(w);
            ball(q, [g, d](std::int32_t y) { g[y] += d; });
            ++walks_;
        } else if (cc == 1) {
            loss_[static_cast<std::size_t>(at_[static_cast<std::size_t>(owners_[k])])] += w;
        }
    });
    at_[static_cast<std::size_t>(c)] = kNone;
    const std::size_t last = words_.size() - 1;
    if (i != last) { // the last word takes the place
        words_[i] = words_[last];
        loss_[i] = loss_[last];
        at_[static_cast<std::size_t>(words_[i])] = static_cast<std::int32_t>(i);
    }
    words_.pop_back();
    loss_.pop_back();
}

// Always the code that reaches the most uncovered weight (the more likely one on a tie), by a
// lazy priority queue: the gains only shrink, so a popped entry whose gain is still current is
// the best. Takes at most `most` words, fewer once everything is reached; the words stay in.
std::vector<std::int32_t> BudgetSearch::greedy(std::size_t most) {
    struct Entry {
        std::int64_t gain;
        float mana;
        std::int32_t rank;
        bool operator<(const Entry& o) const {
            if (gain != o.gain) return gain < o.gain;
            if (mana != o.mana) return mana < o.mana;
            return rank > o.rank;
        }
    };
    std::vector<Entry> heap;
    for (std::int32_t r = 0; r < kAllCombinations; ++r)
        if (gain_[static_cast<std::size_t>(r)] > 0)
            heap.push_back({gain_[static_cast<std::size_t>(r)], manaOf(codeOfRank(r), p_), r});
    std::priority_queue<Entry> queue(std::less<Entry>(), std::move(heap));
    std::vector<std::int32_t> order;
    while (order.size() < most && !queue.empty() && !uncovered_.empty()) {
        Entry e = queue.top();
        queue.pop();
        const std::int64_t now = gain_[static_cast<std::size_t>(e.rank)];
        if (now != e.gain) {
            if (now > 0) {
                e.gain = now;
                queue.push(e);
            }
            continue;
        }
        putIn(e.rank);
        order.push_back(e.rank);
        if ((order.size() & 15) == 0)
            run_.lead(0.5 * static_cast<double>(order.size()) / static_cast<double>(most));
    }
    return order;
}

// The whole-network optimiser with the same effort, ended as soon as its best cover fits in N
// (or on the user's stop), and before its search when its first covers are so large that the
// search would not bring them down to N: it takes off about a tenth of them (578 to 520 rows on
// a typical network of 31,341 rows at "temeljito"), so a first cover more than an eighth above N
// is not searched, and a budget just below the whole cover does not pay for a whole search.
// True, with the cover in `codes`, when it fits.
bool BudgetSearch::wholeNetworkCover(std::vector<std::uint32_t>& codes) {
    std::atomic<bool> enough{false};
    OptimiseOptions o;
    o.radius = radius_;
    o.effort = options_.effort;
    o.seed = options_.seed;
    o.giveUpAbove = n_ + n_ / 8;
    const OptimiseResult r = optimiseTuk(network_, p_, o, enough, [&](const SearchProgress& s) {
        if ((s.bestRows && s.bestRows <= n_) || stop_.load(std::memory_order_relaxed))
            enough.store(true);
        run_.lead(0.5 + 0.5 * s.done);
    });
    if (!r.verified || r.codes.empty() || r.codes.size() > n_) return false;
    codes = r.codes;
    return true;
}

// Simulated annealing over swaps at the fixed size: a step draws a few uncovered targets and
// takes the heaviest, brings in the code within reach of it that reaches the most uncovered
// weight, and takes out the word whose leaving costs least given the newcomer (the weight only
// that word reaches and the newcomer does not). A swap that reaches more weight is always made
// (or as much, with a more likely newcomer); a worse one with a chance that shrinks as the
// temperature falls to nothing at the end of the budget. A code just taken out waits a while.
// Work is counted in walks of a neighbourhood, weighed by its size, and a scan of the words as
// one walk per 339 words.
std::vector<std::int32_t> BudgetSearch::search(const std::vector<std::int32_t>& start) {
    std::vector<std::int32_t> best = start;
    if (words_.empty() || uncovered_.empty()) return best;
    const std::uint64_t budget = run_.budget();
    const std::uint64_t walkWeight =
        std::max<std::uint64_t>(1, kBallSize[static_cast<std::size_t>(radius_)] / kBallSize[2]);
    const auto n = static_cast<std::size_t>(kAllCombinations);
    std::vector<std::uint64_t> leftAt(n, 0); // per code: the step it was last taken out
    std::vector<std::int64_t> overlap(words_.size(), 0);
    std::vector<std::size_t> touched;
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::mt19937_64& rng = run_.rng;

    std::int64_t bestCovered = covered_;
    double bestMana = 0.0;
    for (const std::int32_t r : best)
        bestMana += manaOfRank(r);
    // The temperature starts at a third of what one word reaches on average.
    const double t0 = 0.3 * static_cast<double>(covered_) / static_cast<double>(words_.size());
    const std::uint64_t tabu = std::max<std::uint64_t>(10, words_.size() / 4);
    std::uint64_t move = 0;

    while (run_.steps < budget && !run_.stopped() && !uncovered_.empty()) {
        walks_ = 0;
        ++move;
        std::int32_t e = uncovered_[rng() % uncovered_.size()];
        for (int k = 0; k < 3; ++k) {
            const std::int32_t f = uncovered_[rng() % uncovered_.size()];
            if (weight_[static_cast<std::size_t>(f)] > weight_[static_cast<std::size_t>(e)]) e = f;
        }
        // Every other step the newcomer is drawn at random from the codes within reach, so that
        // the search also tries codes that are not the best by themselves.
        std::int32_t c = kNone;
        const bool drawn = rng() & 1;
        std::uint64_t seen = 0;
        ball(e, [&](std::int32_t q) {
            const auto k = static_cast<std::size_t>(q);
            if (at_[k] != kNone || (leftAt[k] && move - leftAt[k] < tabu)) return;
            ++seen;
            if (drawn ? rng() % seen == 0 : c == kNone || gain_[k] > gain_[static_cast<std::size_t>(c)])
                c = q;
        });
        ++walks_;
        if (c == kNone) {
            run_.steps += walks_ * walkWeight;
            continue;
        }
        // What each word alone reaches that the newcomer reaches too.
        ball(c, [&](std::int32_t q) {
            const auto k = static_cast<std::size_t>(q);
            if (cover_[k] != 1 || !weight_[k]) return;
            const auto i = static_cast<std::size_t>(at_[static_cast<std::size_t>(owners_[k])]);
            if (!overlap[i]) touched.push_back(i);
            overlap[i] += weight_[k];
        });
        ++walks_;
        std::size_t out = 0;
        std::int64_t cost = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const std::int64_t l = loss_[i] - overlap[i];
            if (l < cost) {
                cost = l;
                out = i;
            }
        }
        walks_ += words_.size() / 339;
        for (const std::size_t i : touched)
            overlap[i] = 0;
        touched.clear();
        const std::int64_t delta = gain_[static_cast<std::size_t>(c)] - cost;
        bool take = delta > 0 || (delta == 0 && manaOfRank(c) > manaOfRank(words_[out]));
        if (!take && delta < 0) {
            const double left = 1.0 - static_cast<double>(std::uint64_t(run_.steps)) /
                                          static_cast<double>(budget);
            const double t = t0 * left * left;
            take = t > 0 && uniform(rng) < std::exp(static_cast<double>(delta) / t);
        }
        if (take) {
            const std::int32_t gone = words_[out];
            takeOut(out);
            leftAt[static_cast<std::size_t>(gone)] = move;
            putIn(c);
            overlap.resize(words_.size(), 0);
            if (covered_ > bestCovered || (covered_ == bestCovered && delta == 0)) {
                double mana = 0.0;
                for (const std::int32_t r : words_)
                    mana += manaOfRank(r);
                walks_ += words_.size() / 339;
                if (covered_ > bestCovered || mana > bestMana) {
                    best = words_;
                    bestCovered = covered_;
                    bestMana = mana;
                    run_.bestShare(static_cast<double>(bestCovered) / totalWeight_);
                }
            }
        }
        run_.steps += walks_ * walkWeight;
    }
    return best;
}

BudgetResult BudgetSearch::run() {
    BudgetResult result;
    if (network_.empty() || n_ == 0) {
        run_.finish();
        return result;
    }
    prepare();
    auto codesOf = [](const std::vector<std::int32_t>& ranks) {
        std::vector<std::uint32_t> out;
        out.reserve(ranks.size());
        for (const std::int32_t r : ranks)
            out.push_back(codeOfRank(r));
        return out;
    };
    // The greedy goes on up to twice N: when it reaches every row by then, a cover of the whole
    // network may fit in N (the whole-network optimiser's covers are smaller than the greedy's,
    // which spends combinations on likely rows first).
    const std::size_t reach = 2 * n_ + 1;
    const std::vector<std::int32_t> order = greedy(reach);
    const bool greedyCoversAll = uncovered_.empty();
    const std::vector<std::int32_t> start(order.begin(),
                                          order.begin() + static_cast<std::ptrdiff_t>(std::min(n_, order.size())));
    result.greedyRows = start.size();
    const std::vector<std::uint32_t> greedyCodes = codesOf(start);
    result.greedyShare = coveredManaShare(network_, greedyCodes, radius_);
    run_.bestShare(result.greedyShare);
    run_.lead(0.5);

    std::vector<std::uint32_t> codes;
    // Rows with a digit 3 are reached only by the whole-network optimiser's covers.
    bool whole = greedyCoversAll && order.size() <= n_ && irregular_ == 0;
    if (whole) {
        codes = greedyCodes;
    } else if (greedyCoversAll && !run_.stopped()) {
        whole = wholeNetworkCover(codes);
    }
    run_.lead(1.0);
    if (!whole) {
        while (words_.size() > start.size()) // back to the greedy's first N words
            takeOut(words_.size() - 1);
        codes = codesOf(search(start));
    }
    std::stable_sort(codes.begin(), codes.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return manaOf(a, p_) > manaOf(b, p_); });
    result.share = coveredManaShare(network_, codes, radius_);
    if (result.share < result.greedyShare) { // whole numbers and sums may part in the last bit
        codes = greedyCodes;
        result.share = result.greedyShare;
    }
    result.codes = std::move(codes);
    result.coversAll = coversNetwork(network_, result.codes, radius_);
    result.sumMana = manaSum(result.codes, p_);
    result.steps = run_.steps;
    result.stopped = run_.stopped();
    run_.bestShare(result.share);
    run_.finish();
    return result;
}

} // namespace

std::uint64_t budgetSteps(OptimiseEffort effort) {
    switch (effort) {
    case OptimiseEffort::Quick: return 600'000;
    case OptimiseEffort::Thorough: return 8'000'000;
    case OptimiseEffort::Best: return 24'000'000;
    }
    return 0;
}

BudgetResult optimiseBudget(const Table& network, const ProbabilityTable& p,
                            const BudgetOptions& options, const std::atomic<bool>& stop,
                            const SearchReport& progress) {
    BudgetSearch search(network, p, options, stop, progress);
    return search.run();
}

namespace {

// Tells for any row whether one of the codes gives it 13 - radius hits or more, as the guarantee
// report finds the best hits: the map of every code's ball for combinations, a comparison with
// every code for a row with a digit 3.
class Reach {
  public:
    Reach(const std::vector<std::uint32_t>& codes, int radius)
        : codes_(codes), needed_(kMatches - std::clamp(radius, 0, 3)) {
        std::vector<Combination> records(codes.size());
        Table tuk;
        tuk.reserve(codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k) {
            records[k].code = codes[k];
            tuk.push_back(&records[k]);
        }
        bestHitsByRank(tuk, best_);
    }
    bool operator()(const Combination& row) const {
        const std::int32_t r = ternaryRank(row.code);
        if (r >= 0) return best_[static_cast<std::size_t>(r)] >= needed_;
        for (const std::uint32_t c : codes_)
            if (hitsBetween(row.code, c) >= needed_) return true;
        return false;
    }

  private:
    const std::vector<std::uint32_t>& codes_;
    int needed_;
    std::vector<std::uint8_t> best_;
};

} // namespace

double coveredManaShare(const Table& network, const std::vector<std::uint32_t>& codes, int radius) {
    const Reach reached(codes, radius);
    double covered = 0.0, total = 0.0;
    for (const Combination* row : network) {
        total += row->mana;
        if (reached(*row)) covered += row->mana;
    }
    return total > 0.0 ? covered / total : 0.0;
}

namespace {

std::string quoted(std::string_view text) {
    return "\u201E" + quotedWord(text) + "\u201C";
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

const std::string kAllRows = std::to_string(kAllCombinations);

} // namespace

void keepUncovered(Table& network, const std::vector<std::uint32_t>& codes, int radius) {
    const Reach reached(codes, radius);
    std::erase_if(network, [&](const Combination* row) { return reached(*row); });
}

std::string budgetShareText(int hits, double share, char sep) {
    const double tenths = std::floor(std::clamp(share, 0.0, 1.0) * 1000.0 + 1e-9);
    return std::to_string(hits) + " i više pogodaka za " + formatFixed(tenths / 10.0, 15, 1, sep) +
           " % MANA mreže";
}

BudgetRowsInput readBudgetRows(std::string_view text) {
    BudgetRowsInput in;
    std::string_view t = trimmed(text);
    if (t.empty()) {
        in.refusal = "Upišite broj kombinacija: cijeli broj od 1 do " + kAllRows + ".";
        return in;
    }
    std::string_view digits = t.front() == '+' || t.front() == '-' ? t.substr(1) : t;
    const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!whole) {
        in.refusal = "Broj kombinacija " + quoted(t) + " nije cijeli broj. Upišite cijeli broj od 1 do " +
                     kAllRows + ".";
        return in;
    }
    const bool negative = t.front() == '-';
    digits = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    if (negative || digits.empty()) {
        in.refusal = "Broj kombinacija mora biti najmanje 1.";
        return in;
    }
    if (digits.size() > kAllRows.size() ||
        (digits.size() == kAllRows.size() && digits > std::string_view(kAllRows))) {
        in.refusal = "Broj kombinacija ne može biti veći od " + kAllRows + ", broja svih kombinacija.";
        return in;
    }
    in.rows = std::stoul(std::string(digits));
    return in;
}

BudgetRowsInput budgetRowsForAmount(std::string_view amount, double price, char sep) {
    BudgetRowsInput in;
    if (!(price > 0.0)) {
        in.refusal = "Cijena kombinacije nije zadana: upišite je u prozoru \u201EJamstvo TUK\u201C ili "
                     "upišite broj kombinacija.";
        return in;
    }
    const std::string_view t = trimmed(amount);
    const std::optional<double> value = parseDecimal(t, sep);
    if (t.empty() || !value || !std::isfinite(*value)) {
        in.refusal = "Iznos " + quoted(t) + " nije broj.";
        return in;
    }
    // A hair over the quotient, so that 0,3 at 0,1 pays for 3 and not for 2.
    const double rows = std::floor(*value / price * (1.0 + 1e-12));
    if (rows < 1.0) {
        in.refusal = "Iznos " + quoted(t) + " ne plaća ni jednu kombinaciju po cijeni " +
                     formatGeneral(price, sep) + ".";
        return in;
    }
    in.rows = rows >= kAllCombinations ? static_cast<std::size_t>(kAllCombinations)
                                       : static_cast<std::size_t>(rows);
    return in;
}

} // namespace kviro
