#include "core/CoverConstructions.h"

#include "core/CodeSpace.h"

#include <array>
#include <bit>

namespace kviro {
namespace {


// Words of length n (digits 0 ... 2, position 0 first) as base-4 numbers of n digits.
std::uint32_t packWord(const int* digits, int n) {
    std::uint32_t w = 0;
    for (int k = 0; k < n; ++k)
        w = w * 4 + static_cast<std::uint32_t>(digits[k]);
    return w;
}

// One block of a direct sum: words over `length` positions that cover their own space (all
// signs for a free match, the two allowed ones for a double) within `radius`.
struct Block {
    bool free;  // over three signs; otherwise over the two signs of double matches
    int length;
    int radius;
    int size;
};

constexpr std::array<Block, 9> kBlocks{{
    {true, 1, 0, 3},      // every sign
    {true, 1, 1, 1},      // one sign reaches the other two
    {true, 2, 1, 3},      // 00, 11, 22
    {true, 4, 1, 9},      // the tetracode (Hamming code of length 4)
    {true, 11, 2, 729},   // the Golay code
    {true, 13, 1, 59049}, // the Hamming code of length 13
    {false, 1, 0, 2},     // both signs
    {false, 1, 1, 1},     // one sign
    {false, 3, 1, 2},     // aaa, bbb
}};

// Words of a block as digit strings (for a double: 0 = the first allowed sign, 1 = the second).
std::vector<std::vector<int>> blockWords(const Block& b) {
    std::vector<std::vector<int>> out;
    auto unpack = [&](std::uint32_t w) {
        std::vector<int> d(static_cast<std::size_t>(b.length));
        for (int k = b.length - 1; k >= 0; --k) {
            d[static_cast<std::size_t>(k)] = static_cast<int>(w & 3u);
            w >>= 2;
        }
        out.push_back(std::move(d));
    };
    if (!b.free) {
        if (b.radius == 0) {
            out = {{0}, {1}};
        } else if (b.length == 1) {
            out = {{0}};
        } else {
            out = {{0, 0, 0}, {1, 1, 1}};
        }
        return out;
    }
    if (b.length == 1) {
        if (b.radius == 0)
            out = {{0}, {1}, {2}};
        else
            out = {{0}};
    } else if (b.length == 2) {
        out = {{0, 0}, {1, 1}, {2, 2}};
    } else if (b.length == 11) {
        for (const std::uint32_t w : golayCode11())
            unpack(w);
    } else {
        for (const std::uint32_t w : hammingCode(b.length))
            unpack(w);
    }
    return out;
}

// The smallest direct sum of blocks for `free` free and `doubles` double matches within
// `radius`; empty when none (cannot happen: single-word blocks reach any radius >= 1).
std::vector<Block> bestBlocks(int free, int doubles, int radius) {
    constexpr double kInf = 1e300;
    // cost[f][d][r]: fewest words for f free and d double matches with radius r.
    std::vector<double> cost(static_cast<std::size_t>((free + 1) * (doubles + 1) * (radius + 1)),
                             kInf);
    std::vector<int> choice(cost.size(), -1);
    auto at = [&](int f, int d, int r) {
        return static_cast<std::size_t>((f * (doubles + 1) + d) * (radius + 1) + r);
    };
    for (int r = 0; r <= radius; ++r)
        cost[at(0, 0, r)] = 1.0;
    for (int f = 0; f <= free; ++f)
        for (int d = 0; d <= doubles; ++d)
            for (int r = 0; r <= radius; ++r) {
                if (f == 0 && d == 0) continue;
                for (std::size_t b = 0; b < kBlocks.size(); ++b) {
                    const Block& k = kBlocks[b];
                    const int f0 = f - (k.free ? k.length : 0);
                    const int d0 = d - (k.free ? 0 : k.length);
                    const int r0 = r - k.radius;
                    if (f0 < 0 || d0 < 0 || r0 < 0) continue;
                    const double c = cost[at(f0, d0, r0)] * k.size;
                    if (c < cost[at(f, d, r)]) {
                        cost[at(f, d, r)] = c;
                        choice[at(f, d, r)] = static_cast<int>(b);
                    }
                }
            }
    std::vector<Block> out;
    int f = free, d = doubles, r = radius;
    while (f > 0 || d > 0) {
        const int b = choice[at(f, d, r)];
        if (b < 0) return {};
        const Block& k = kBlocks[static_cast<std::size_t>(b)];
        out.push_back(k);
        (k.free ? f : d) -= k.length;
        r -= k.radius;
    }
    return out;
}

} // namespace

// The direct sum for a product network: free matches take the free blocks in order, double
// matches the double blocks, fixed matches their sign.
std::vector<std::uint32_t> structuredCover(const std::vector<std::uint8_t>& shape, int radius) {
    std::vector<int> freeMatches, doubleMatches;
    std::uint32_t base = 0;
    for (int a = 1; a <= kMatches; ++a) {
        const std::uint8_t m = shape[static_cast<std::size_t>(a - 1)];
        const int n = std::popcount(m);
        if (n == 3)
            freeMatches.push_back(a);
        else if (n == 2)
            doubleMatches.push_back(a);
        else
            base = withSign(base, a, std::countr_zero(m));
    }
    const std::vector<Block> blocks = bestBlocks(static_cast<int>(freeMatches.size()),
                                                 static_cast<int>(doubleMatches.size()), radius);
    std::vector<std::uint32_t> words{base};
    std::size_t nextFree = 0, nextDouble = 0;
    for (const Block& b : blocks) {
        std::vector<int> matches;
        for (int k = 0; k < b.length; ++k)
            matches.push_back(b.free ? freeMatches[nextFree++] : doubleMatches[nextDouble++]);
        const auto blockList = blockWords(b);
        std::vector<std::uint32_t> grown;
        grown.reserve(words.size() * blockList.size());
        for (const std::uint32_t w : words)
            for (const auto& digits : blockList) {
                std::uint32_t c = w;
                for (int k = 0; k < b.length; ++k) {
                    const int a = matches[static_cast<std::size_t>(k)];
                    int s = digits[static_cast<std::size_t>(k)];
                    if (!b.free) { // the first or the second allowed sign
                        const std::uint8_t m = shape[static_cast<std::size_t>(a - 1)];
                        const int low = std::countr_zero(m);
                        s = s == 0 ? low : std::countr_zero(static_cast<unsigned>(m >> (low + 1))) + low + 1;
                    }
                    c = withSign(c, a, s);
                }
                grown.push_back(c);
            }
        words.swap(grown);
    }
    return words;
}

std::vector<std::uint32_t> golayCode11() {
    // Multiples m(x) g(x) mod x^11 - 1 of g(x) = x^5 + x^4 - x^3 + x^2 - 1, m of degree below 6.
    constexpr int g[6] = {2, 0, 1, 2, 1, 1}; // coefficients of x^0 ... x^5 (-1 = 2)
    std::vector<std::uint32_t> out;
    out.reserve(729);
    for (int m = 0; m < 729; ++m) {
        int msg[6], word[11] = {};
        for (int k = 0, v = m; k < 6; ++k, v /= 3)
            msg[k] = v % 3;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                word[(i + j) % 11] = (word[(i + j) % 11] + msg[i] * g[j]) % 3;
        out.push_back(packWord(word, 11));
    }
    return out;
}

std::vector<std::uint32_t> hammingCode(int length) {
    // Columns: the nonzero vectors of GF(3)^m up to sign (first nonzero entry 1).
    const int m = length == 4 ? 2 : 3;
    std::vector<std::array<int, 3>> columns;
    for (int v = 1; v < 27 && static_cast<int>(columns.size()) < length; ++v) {
        std::array<int, 3> c{v % 3, v / 3 % 3, v / 9 % 3};
        if (m == 2 && c[2] != 0) continue;
        int first = 0;
        for (int k = 0; k < 3 && first == 0; ++k)
            first = c[static_cast<std::size_t>(k)];
        if (first == 1) columns.push_back(c);
    }
    std::vector<std::uint32_t> out;
    int total = 1;
    for (int k = 0; k < length; ++k)
        total *= 3;
    std::vector<int> digits(static_cast<std::size_t>(length), 0);
    for (int w = 0; w < total; ++w) {
        for (int k = length - 1, v = w; k >= 0; --k, v /= 3)
            digits[static_cast<std::size_t>(k)] = v % 3;
        int s[3] = {0, 0, 0};
        for (int k = 0; k < length; ++k)
            for (int i = 0; i < 3; ++i)
                s[i] += digits[static_cast<std::size_t>(k)] * columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
        if (s[0] % 3 == 0 && s[1] % 3 == 0 && s[2] % 3 == 0)
            out.push_back(packWord(digits.data(), length));
    }
    return out;
}

} // namespace kviro
