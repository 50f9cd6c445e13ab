/*
 * Turns doubles into number texts and reads them back. Both formatters reduce the value with
 * toDecimal to digits and a decimal exponent, correctly rounded by std::to_chars, and then place
 * those digits themselves, so the decimal separator comes only from the caller. scientific writes
 * the E form that both fall back to. The parsers trim blanks and tabs, rebuild the text in the
 * form std::from_chars takes, and reject anything left over.
 */
#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kviro {
namespace {

// Decimal digits of |x| rounded to `digits` significant digits, and the decimal exponent
// of the first digit (x = 0.d1d2... * 10^(exp)).
struct Decimal {
    std::string digits; // without trailing zeros, empty for zero
    int exponent = 0;   // value = 0.digits * 10^exponent
    bool negative = false;
};

// Example: 1234.5 at 3 digits makes to_chars write "1.23e+03"; the mantissa without its point is
// "123", and the exponent 3 becomes 4 for the 0.123 * 10^4 form. Trailing zeros are dropped, so
// "1.50e+00" yields "15". Zero, -0.0 included, returns no digits and no sign.
Decimal toDecimal(double x, int significant) {
    Decimal d;
    d.negative = std::signbit(x) && x != 0.0;
    if (x == 0.0) return d;
    char buf[64];
    // Correctly rounded to the requested number of significant digits, whatever the C locale.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific,
                                 significant - 1);
    std::string s(buf, r.ptr);
    const auto e = s.find('e');
    const int exp10 = std::atoi(s.c_str() + e + 1);
    std::string mant;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') mant += s[i];
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    d.digits = mant;
    d.exponent = exp10 + 1;
    return d;
}

// Writes d1[sep rest]E[sign]exponent. mantissaDecimals pads the fraction with zeros, and a
// negative value leaves it as it is; minExpDigits pads the exponent. Example: digits "123" at
// exponent 6, with 2 decimals, a forced sign and 3 exponent digits, give "1.23E+005"; digits "15"
// at exponent -5 with the general settings give "1.5E-6".
std::string scientific(const Decimal& d, char sep, bool forceSign, int minExpDigits,
                       int mantissaDecimals) {
    std::string out = d.negative ? "-" : "";
    const std::string digits = d.digits.empty() ? "0" : d.digits;
    out += digits[0];
    std::string frac = digits.substr(1);
    if (mantissaDecimals >= 0)
        while (static_cast<int>(frac.size()) < mantissaDecimals) frac += '0';
    if (!frac.empty()) {
        out += sep;
        out += frac;
    }
    int e = d.digits.empty() ? 0 : d.exponent - 1;
    out += 'E';
    if (e < 0) {
        out += '-';
        e = -e;
    } else if (forceSign) {
        out += '+';
    }
    std::string es = std::to_string(e);
    while (static_cast<int>(es.size()) < minExpDigits) es.insert(es.begin(), '0');
    return out + es;
}

} // namespace

std::string formatGeneral(double x, char sep) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    const Decimal d = toDecimal(x, 15);
    if (d.digits.empty()) return "0";
    if (d.exponent > 15 || std::fabs(x) < 1e-5) return scientific(d, sep, false, 1, -1);
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // The digits 0.ddd * 10^exponent are placed three ways. 0.00123 (digits "123", exponent -2)
    // gets "0", the separator and two zeros. 1200 (digits "12", exponent 4) gets two zeros
    // appended. 12.5 (digits "125", exponent 2) is cut after two digits.
    if (d.exponent <= 0) {
        out += '0';
        out += sep;
        out.append(static_cast<std::size_t>(-d.exponent), '0');
        out += d.digits;
    } else if (d.exponent >= n) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent - n), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(d.exponent));
        out += sep;
        out += d.digits.substr(static_cast<std::size_t>(d.exponent));
    }
    return out;
}

// Rounds twice: to p significant digits in toDecimal, then half up at q decimals on the digit
// string. Example 9.996 with q 2: digits "9996", exponent 1, keep 3. The dropped '6' carries
// through "999", giving "1000" at exponent 2, which is written "10.00".
std::string formatFixed(double x, int p, int q, char sep) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    if (p < 1) p = 1;
    if (q < 0) q = 0;
    const Decimal d = toDecimal(x, p);
    if (d.exponent > p) return scientific(d, sep, true, 3, p - 1);
    // Round the p-digit decimal once more to q decimals.
    std::string digits = d.digits; // 0.digits * 10^exponent
    int exponent = d.exponent;
    const int keep = exponent + q; // digits that stand before the cut
    if (!digits.empty() && keep < static_cast<int>(digits.size())) {
        // The cut lies left of the first digit, so the value is under a tenth of the last decimal:
        // 0.0004 with q 2 becomes zero. With keep 0 the first digit alone decides: 0.006 becomes
        // digits "1" at exponent -1, that is "0.01".
        if (keep < 0) {
            digits.clear();
        } else {
            const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (up) {
                int i = keep - 1;
                while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                    digits[static_cast<std::size_t>(i)] = '0';
                    --i;
                }
                if (i >= 0) {
                    ++digits[static_cast<std::size_t>(i)];
                } else {
                    digits.insert(digits.begin(), '1');
                    ++exponent;
                }
            }
            while (!digits.empty() && digits.back() == '0') digits.pop_back();
        }
    }
    // A value rounded to zero loses its sign, so no "-0.00" is written.
    bool negative = d.negative && !digits.empty();
    std::string intPart, fracPart;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < exponent; ++i) intPart += i < n ? digits[static_cast<std::size_t>(i)] : '0';
    if (intPart.empty()) intPart.push_back('0');
    for (int i = 0; i < q; ++i) {
        const int idx = exponent + i;
        fracPart += (idx >= 0 && idx < n) ? digits[static_cast<std::size_t>(idx)] : '0';
    }
    std::string out = negative ? "-" : "";
    out += intPart;
    if (q > 0) {
        out += sep;
        out += fracPart;
    }
    return out;
}

// The whole part runs from after an optional sign to the first `sep`. A mark goes before each of
// its digits, except the first, that has a multiple of three digits left: "-1234,5" with sep ','
// gives "-1.234,5".
std::string groupThousands(std::string_view text, char sep) {
    const char mark = sep == ',' ? '.' : ',';
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    std::size_t end = text.find(sep, start);
    if (end == std::string_view::npos) end = text.size();
    std::string out(text.substr(0, start));
    for (std::size_t i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) out += mark;
        out += text[i];
    }
    out += text.substr(end);
    return out;
}

// Builds in `plain` the same number with '.' as the separator, for std::from_chars. A second
// separator or any other character ends the mantissa, and what follows must be an exponent with
// digits or nothing. With sep ',', "1,5e3" reads as 1500, while "1,5,0" and "1e" fail.
std::optional<double> parseDecimal(std::string_view text, char sep) {
    std::size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
    std::string plain;
    bool digits = false, point = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
        } else if (c == sep && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        bool expDigits = false;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            plain += text[i];
            expDigits = true;
        }
        if (!expDigits) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    double v = 0.0;
    const char* first = plain.c_str();
    if (*first == '+') ++first; // from_chars takes no plus sign
    const auto r = std::from_chars(first, plain.c_str() + plain.size(), v);
    if (r.ec != std::errc() || r.ptr != plain.c_str() + plain.size()) return std::nullopt;
    if (std::isinf(v)) return std::nullopt;
    return v;
}

std::optional<int> parseInteger(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
    if (i < n && text[i] == '+') ++i;
    if (i >= n) return std::nullopt;
    int v = 0;
    const auto r = std::from_chars(text.data() + i, text.data() + n, v);
    if (r.ec != std::errc() || r.ptr != text.data() + n) return std::nullopt;
    return v;
}

std::optional<std::int8_t> parseInteger8(std::string_view text) {
    const std::optional<int> v = parseInteger(text);
    if (!v) return std::nullopt;
    return wrapInt8(*v);
}

// Endings 11 to 14 always give "kombinacija". Otherwise a last 1 gives the singular (genitive
// "kombinacije"), a last 2 to 4 gives "kombinacije", and anything else, 0 included, gives
// "kombinacija": 112 gives "kombinacija", 102 gives "kombinacije".
std::string combinationsWord(std::size_t n, WordCase wordCase) {
    const std::size_t last = n % 10, lastTwo = n % 100;
    const bool teen = lastTwo >= 11 && lastTwo <= 14;
    if (last == 1 && !teen) return wordCase == WordCase::Genitive ? "kombinacije" : "kombinacija";
    if (last >= 2 && last <= 4 && !teen) return "kombinacije";
    return "kombinacija";
}

std::string combinationsCount(std::size_t n, WordCase wordCase) {
    return std::to_string(n) + " " + combinationsWord(n, wordCase);
}

} // namespace kviro
