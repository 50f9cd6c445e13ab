#include "core/MoreHistory.h"

namespace kviro {

namespace {

// Which rows a table holds, in order: a fingerprint that tells whether anything else changed
// MORE since a step was kept.
std::uint64_t rowsHash(const Table& table) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Combination* rec : table) {
        h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(rec));
        h *= 1099511628211ull;
    }
    return h ^ table.size();
}

} // namespace

NpValues npValues(const Table& table, std::span<const int> rows) {
    NpValues v;
    v.rows.reserve(rows.size());
    v.values.reserve(rows.size());
    for (int row : rows) {
        v.rows.push_back(static_cast<std::uint32_t>(row));
        v.values.push_back(table[static_cast<std::size_t>(row)]->np);
    }
    return v;
}

NpValues allNpValues(const Table& table) {
    NpValues v;
    v.values.reserve(table.size());
    for (const Combination* rec : table)
        v.values.push_back(rec->np);
    return v;
}

void MoreHistory::push(Step step, const Table& table) {
    if (limit_ == 0) return;
    step.afterSize = table.size();
    step.afterHash = rowsHash(table);
    if (steps_.size() == limit_) steps_.pop_front();
    steps_.push_back(std::move(step));
}

void MoreHistory::recordRows(const Table& before, const Table& table, int viewTop) {
    if (before == table) return;
    Step step;
    step.viewTop = viewTop;
    step.beforeSize = before.size();
    // A removal keeps the remaining rows in order: the table is a subsequence of `before`.
    if (table.size() < before.size()) {
        std::vector<std::uint64_t> kept((before.size() + 63) / 64, 0);
        std::vector<Combination*> removed;
        removed.reserve(before.size() - table.size());
        std::size_t j = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (j < table.size() && before[i] == table[j]) {
                kept[i / 64] |= std::uint64_t{1} << (i % 64);
                ++j;
            } else {
                removed.push_back(before[i]);
            }
        }
        if (j == table.size()) {
            step.kept = std::move(kept);
            step.removed = std::move(removed);
            push(std::move(step), table);
            return;
        }
    }
    step.order = before;
    push(std::move(step), table);
}

void MoreHistory::recordNp(const Table& table, NpValues before, int viewTop) {
    bool changed = false;
    if (before.rows.empty()) {
        for (std::size_t i = 0; i < before.values.size() && !changed; ++i)
            changed = table[i]->np != before.values[i];
    } else {
        for (std::size_t k = 0; k < before.rows.size() && !changed; ++k)
            changed = table[before.rows[k]]->np != before.values[k];
    }
    if (!changed) return;
    Step step;
    step.viewTop = viewTop;
    step.beforeSize = table.size();
    step.np = std::move(before);
    push(std::move(step), table);
}

std::optional<int> MoreHistory::undo(Table& table) {
    if (steps_.empty()) return std::nullopt;
    Step& step = steps_.back();
    if (table.size() != step.afterSize || rowsHash(table) != step.afterHash) {
        steps_.clear();
        return std::nullopt;
    }
    if (!step.order.empty()) {
        table.swap(step.order);
    } else if (!step.kept.empty()) {
        Table rows;
        rows.reserve(step.beforeSize);
        std::size_t j = 0, k = 0;
        for (std::size_t i = 0; i < step.beforeSize; ++i) {
            const bool stayed = (step.kept[i / 64] >> (i % 64)) & 1u;
            rows.push_back(stayed ? table[j++] : step.removed[k++]);
        }
        table.swap(rows);
    } else if (step.np.rows.empty()) {
        for (std::size_t i = 0; i < step.np.values.size(); ++i)
            table[i]->np = step.np.values[i];
    } else {
        for (std::size_t k = 0; k < step.np.rows.size(); ++k)
            table[step.np.rows[k]]->np = step.np.values[k];
    }
    const int viewTop = step.viewTop;
    steps_.pop_back();
    return viewTop;
}

std::size_t MoreHistory::bytes() const {
    std::size_t n = 0;
    for (const Step& s : steps_)
        n += s.order.capacity() * sizeof(Combination*) + s.kept.capacity() * sizeof(std::uint64_t) +
             s.removed.capacity() * sizeof(Combination*) +
             s.np.rows.capacity() * sizeof(std::uint32_t) + s.np.values.capacity();
    return n;
}

} // namespace kviro
