/*
 * Reads numbers typed by a user and evaluates one operation on two of them. LeadingNumber copies
 * the usable start of a text into a plain character string, and the C library converts that string
 * under a fixed C locale, so neither the process locale nor letters behind the number change the
 * value. The two public expression functions share the template EvalExpression, which gets the
 * scan for its number type and finds Apply and Negate by overload. The yes/no checks rest on the
 * same LeadingNumber.
 */
#include "text/NumberInput.h"

#include <QStringView>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <locale.h>

namespace {

// The no-break space is not among these, so a text that starts with one has no leading number.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The bound is tested first, so callers may ask at the end of the text. Only ASCII digits count,
// which keeps the narrowing to char in TakeDigits lossless.
bool IsDigit(QStringView text, qsizetype at)
{
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
}

// Appends the digits at text[at...] to out; returns how many there were.
qsizetype TakeDigits(QStringView text, qsizetype& at, std::string& out)
{
    const qsizetype start = at;
    while (IsDigit(text, at))
        out += static_cast<char>(text[at++].unicode());
    return at - start;
}

// The number at the start of the text as the C library's scan reads it:
// blanks skipped, an optional sign, digits, and with fraction also a point
// with digits and an exponent. nullopt when no digit stands there.
std::optional<std::string> LeadingNumber(QStringView text, bool fraction)
{
    qsizetype at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    std::string number;
    // A sign is taken even when nothing follows; the digit count below then discards it.
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        number += static_cast<char>(text[at++].unicode());
    qsizetype digits = TakeDigits(text, at, number);
    // Digits on one side of the point are enough: "5." and ".5" are numbers, "." alone is not.
    if (fraction && at < text.size() && text[at] == u'.') {
        number += '.';
        ++at;
        digits += TakeDigits(text, at, number);
    }
    if (digits == 0)
        return std::nullopt;
    if (fraction && at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        // The exponent is read with its own position and string and joined only when it has
        // digits, so "2e" and "2e+" stay "2".
        qsizetype exponentAt = at + 1;
        std::string exponent = "e";
        if (exponentAt < text.size() && (text[exponentAt] == u'+' || text[exponentAt] == u'-'))
            exponent += static_cast<char>(text[exponentAt++].unicode());
        if (TakeDigits(text, exponentAt, exponent) > 0)
            number += exponent;
    }
    return number;
}

// Created at the first call and kept for the life of the process.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// "%ld": a long of 32 bits; a number beyond its range is clamped.
std::optional<int32_t> ScanInt(QStringView text)
{
    const std::optional<std::string> number = LeadingNumber(text, false);
    if (!number)
        return std::nullopt;
    // strtoll_l stops at the limits of long long, so even a very long row of digits lands outside
    // 32 bits and is clamped below: "99999999999" gives 2147483647.
    const long long value = strtoll_l(number->c_str(), nullptr, 10, CLocale());
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// "%f": a float, rounded once from the decimal text.
std::optional<float> ScanFloat(QStringView text)
{
    const std::optional<std::string> number = LeadingNumber(text, true);
    if (!number)
        return std::nullopt;
    // A number too large for a float, such as "1e99", comes back as infinity, not as nullopt.
    return strtof_l(number->c_str(), nullptr, CLocale());
}

// The operations in 64 bits, wrapped to 32 as the 32-bit arithmetic of the
// program always did. nullopt for a division by 0.
std::optional<int32_t> Apply(int op, int32_t left, int32_t right)
{
    // 64 bits hold each exact result, the largest product included. -2147483648 / -1 is 2147483648
    // here and wraps to -2147483648 in the cast.
    const int64_t l = left;
    const int64_t r = right;
    switch (op) {
    case 1: return static_cast<int32_t>(l + r);
    case 2: return static_cast<int32_t>(l - r);
    case 3: return static_cast<int32_t>(l * r);
    default: return r == 0 ? std::nullopt : std::optional<int32_t>(static_cast<int32_t>(l / r));
    }
}

// Always holds a value: division by 0 gives infinity or NaN. The optional only matches the integer
// overload for the template.
std::optional<float> Apply(int op, float left, float right)
{
    switch (op) {
    case 1: return left + right;
    case 2: return left - right;
    case 3: return left * right;
    default: return left / right;
    }
}

int32_t Negate(int32_t value)
{
    return static_cast<int32_t>(-static_cast<int64_t>(value));
}

float Negate(float value)
{
    return -value;
}

template <typename T, typename Scan>
int EvalExpression(QStringView text, T& result, T& left, T& right, Scan scan)
{
    // The order sets both which operator splits the text first and the code returned for it.
    static constexpr char16_t kOperators[] = {u'+', u'-', u'*', u'/'};
    for (int op = 1; op <= 4; ++op) {
        const qsizetype at = text.indexOf(QChar(kOperators[op - 1]));
        // The text is split at the first occurrence, and each scan reads just the leading number
        // of its half: "1+2+3" gives 1 + 2.
        if (at < 0)
            continue;
        const std::optional<T> l = scan(text.left(at));
        const std::optional<T> r = scan(text.mid(at + 1));
        // Stored before the outcome is known, so the caller sees the operands even when -1 is
        // returned.
        left = l.value_or(T{});
        right = r.value_or(T{});
        if (l && r) {
            const std::optional<T> value = Apply(op, *l, *r);
            result = value.value_or(T{});
            return value ? op : -1;
        }
        // One operand is missing. "-5" has an empty left half and 5 on the right, so the minus is
        // applied as a sign.
        if (l)
            result = *l;
        else if (r)
            result = op == 2 ? Negate(*r) : *r;
        else
            result = T{};
        return -1;
    }
    const std::optional<T> value = scan(text);
    result = value.value_or(T{});
    return value ? 0 : -1;
}

} // namespace

bool IsNumberText(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Compared as text, because the value test below turns down every zero.
    if (text == u"0" || text == u"0.0")
        return true;
    const std::optional<std::string> number = LeadingNumber(text, true);
    return number && strtod_l(number->c_str(), nullptr, CLocale()) != 0.0;
}

bool IsIntegerText(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (text == u"0")
        return true;
    const std::optional<int32_t> number = ScanInt(text);
    return number && *number != 0;
}

int EvalIntExpression(const QString& text, int32_t& result, int32_t& left, int32_t& right)
{
    return EvalExpression<int32_t>(text, result, left, right, ScanInt);
}

int EvalFloatExpression(const QString& text, float& result, float& left, float& right)
{
    return EvalExpression<float>(text, result, left, right, ScanFloat);
}
