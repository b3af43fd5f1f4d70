#include "strings/FormatStr.h"

#include <QByteArray>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <optional>

namespace platform {

namespace {

constexpr int kLimit = 1024; // widest width or precision that is honoured

enum class Size { Byte, Short, Word, Long };

// One conversion as written: "%-08.3ld" gives flags "-0", width 8,
// precision 3, Size::Word and type 'd'.
struct Conversion {
    QByteArray flags;
    int width = -1;
    bool widthFromArg = false;
    int precision = -1;
    bool precisionFromArg = false;
    Size size = Size::Word;
    char type = 0;
    qsizetype end = 0; // index after the conversion
};

bool IsOneOf(QChar c, const char* set)
{
    for (; *set; ++set) {
        if (c == QLatin1Char(*set))
            return true;
    }
    return false;
}

// Reads a number or "*"; absurd widths are capped just above the limit so
// that they are refused and never overflow.
void ParseCount(const QString& format, qsizetype& i, int& count, bool& fromArg)
{
    if (i < format.size() && format[i] == u'*') {
        fromArg = true;
        ++i;
        return;
    }
    for (; i < format.size() && format[i].isDigit() && format[i].unicode() < 128; ++i)
        count = qMin(kLimit + 1, qMax(count, 0) * 10 + (format[i].unicode() - '0'));
}

// The length modifiers of the program's C runtime: "l", "w", "I32", "z" and
// "t" are 32 bits there; "ll", "I64", "q" and "j" are 64.
Size ParseSize(const QString& format, qsizetype& i)
{
    const QStringView rest = QStringView(format).mid(i);
    struct Modifier {
        const char16_t* text;
        Size size;
    };
    static const Modifier kModifiers[] = {
        {u"hh", Size::Byte}, {u"h", Size::Short}, {u"ll", Size::Long},  {u"I64", Size::Long},
        {u"I32", Size::Word}, {u"I", Size::Word},  {u"l", Size::Word},   {u"L", Size::Word},
        {u"w", Size::Word},  {u"z", Size::Word},  {u"t", Size::Word},   {u"q", Size::Long},
        {u"j", Size::Long},
    };
    for (const Modifier& modifier : kModifiers) {
        if (rest.startsWith(QStringView(modifier.text))) {
            i += QStringView(modifier.text).size();
            return modifier.size;
        }
    }
    return Size::Word;
}

// Parses the conversion that starts at the "%" at `start`; nothing when the
// text there is no conversion (then it is copied as it stands).
std::optional<Conversion> ParseConversion(const QString& format, qsizetype start)
{
    Conversion conversion;
    qsizetype i = start + 1;
    for (; i < format.size() && IsOneOf(format[i], "-+ #0"); ++i)
        conversion.flags.append(char(format[i].unicode()));
    ParseCount(format, i, conversion.width, conversion.widthFromArg);
    if (i < format.size() && format[i] == u'.') {
        ++i;
        conversion.precision = 0;
        ParseCount(format, i, conversion.precision, conversion.precisionFromArg);
    }
    conversion.size = ParseSize(format, i);
    if (i >= format.size() || !IsOneOf(format[i], "%diuoxXcCsSeEfFgGaApnZ"))
        return std::nullopt;
    conversion.type = char(format[i].unicode());
    conversion.end = i + 1;
    return conversion;
}

// snprintf in the C locale, so a number never gets a decimal comma.
template <typename T>
QString CFormat(const QByteArray& conversionText, T value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(cLocale);
    char small[128];
    const int length = std::snprintf(small, sizeof small, conversionText.constData(), value);
    QString result;
    if (length >= 0 && length < int(sizeof small)) {
        result = QString::fromLatin1(small, length);
    } else if (length > 0) {
        QByteArray large(length + 1, '\0');
        std::snprintf(large.data(), size_t(large.size()), conversionText.constData(), value);
        result = QString::fromLatin1(large.constData(), length);
    }
    uselocale(previous);
    return result;
}

QByteArray CConversionText(const Conversion& conversion, const char* lengthModifier)
{
    QByteArray conversionText = "%" + conversion.flags;
    if (conversion.width >= 0)
        conversionText += QByteArray::number(conversion.width);
    if (conversion.precision >= 0)
        conversionText += "." + QByteArray::number(conversion.precision);
    return conversionText + lengthModifier + conversion.type;
}

QString FormatSigned(const Conversion& conversion, int64_t value)
{
    const long long narrowed = conversion.size == Size::Byte    ? int8_t(value)
                               : conversion.size == Size::Short ? int16_t(value)
                               : conversion.size == Size::Word  ? int32_t(value)
                                                                : value;
    return CFormat(CConversionText(conversion, "ll"), narrowed);
}

QString FormatUnsigned(const Conversion& conversion, int64_t value)
{
    const auto bits = uint64_t(value);
    const unsigned long long narrowed = conversion.size == Size::Byte    ? uint8_t(bits)
                                        : conversion.size == Size::Short ? uint16_t(bits)
                                        : conversion.size == Size::Word  ? uint32_t(bits)
                                                                         : bits;
    return CFormat(CConversionText(conversion, "ll"), narrowed);
}

QString Pad(QString text, const Conversion& conversion)
{
    if (conversion.precision >= 0 && (conversion.type == 's' || conversion.type == 'S'))
        text.truncate(conversion.precision);
    if (text.size() < conversion.width) {
        const QString blanks(conversion.width - text.size(), u' ');
        text = conversion.flags.contains('-') ? text + blanks : blanks + text;
    }
    return text;
}

// The text of one conversion, or nothing when the argument does not fit it.
std::optional<QString> FormatOne(const Conversion& conversion, const FormatArg& arg)
{
    switch (conversion.type) {
    case 'd':
    case 'i':
        if (arg.kind() == FormatArg::Kind::Integer)
            return FormatSigned(conversion, arg.integer());
        break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (arg.kind() == FormatArg::Kind::Integer)
            return FormatUnsigned(conversion, arg.integer());
        break;
    case 'c':
    case 'C':
        if (arg.kind() == FormatArg::Kind::Integer && arg.integer() > 0 && arg.integer() <= 0xFFFF)
            return Pad(QString(QChar(char16_t(arg.integer()))), conversion);
        break;
    case 's':
    case 'S':
        if (arg.kind() == FormatArg::Kind::Text)
            return Pad(arg.text(), conversion);
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (arg.kind() == FormatArg::Kind::Real)
            return CFormat(CConversionText(conversion, ""), arg.real());
        break;
    default: // "%p", "%n" and "%Z" take nothing from this program
        break;
    }
    return std::nullopt;
}

// Takes a "*" width or precision from the arguments; false when the argument
// is missing or not a number.
bool TakeCount(std::span<const FormatArg> args, size_t& next, int& count)
{
    if (next >= args.size() || args[next].kind() != FormatArg::Kind::Integer) {
        ++next;
        return false;
    }
    count = int(std::clamp<int64_t>(args[next++].integer(), -kLimit - 1, kLimit + 1));
    return true;
}

// Fills in "*" counts; false when the conversion cannot be formatted safely.
bool ResolveCounts(Conversion& conversion, std::span<const FormatArg> args, size_t& next)
{
    bool good = true;
    if (conversion.widthFromArg) {
        good = TakeCount(args, next, conversion.width);
        if (conversion.width < 0) { // a negative width means left-justified
            conversion.flags.append('-');
            conversion.width = -conversion.width;
        }
    }
    if (conversion.precisionFromArg) {
        good = TakeCount(args, next, conversion.precision) && good;
        conversion.precision = qMax(conversion.precision, -1); // a negative one is none
    }
    return good && conversion.width <= kLimit && conversion.precision <= kLimit;
}

} // namespace

QString FormatStrArgs(const QString& format, std::span<const FormatArg> args)
{
    QString result;
    size_t next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        std::optional<Conversion> conversion;
        if (format[i] == u'%')
            conversion = ParseConversion(format, i);
        if (!conversion) {
            result.append(format[i]);
            continue;
        }
        i = conversion->end - 1;
        if (conversion->type == '%') {
            result.append(u'%');
            continue;
        }
        const bool countsGood = ResolveCounts(*conversion, args, next);
        const size_t index = next++;
        if (!countsGood || index >= args.size())
            continue;
        if (const std::optional<QString> text = FormatOne(*conversion, args[index]))
            result.append(*text);
    }
    return result;
}

} // namespace platform
