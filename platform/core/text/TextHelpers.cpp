/*
 * Prepares texts for messages and for written names. The message side flattens line feeds and
 * names letters that would not show by their code point; the name side swaps forbidden characters
 * for underscores. ShownLetter builds on IsInvisibleLetter and adds the categories that matter
 * only for display.
 */
#include "text/TextHelpers.h"

#include <algorithm>
#include <iterator>

namespace {

// The characters that a name written to a DXF file must not hold, by code
// point (the exclamation mark stood twice in the list these come from).
constexpr char16_t kUnsafeNameCharacters[] = {
    0x0020, 0x002E, 0x002C, 0x007E, 0x00B0, 0x003B, 0x0060, 0x0021, 0x0040, 0x0023, 0x0024, 0x0025,
    0x005E, 0x0026, 0x002A, 0x0028, 0x0029, 0x002D, 0x002B, 0x003D, 0x02C7, 0x00B4, 0x00A8, 0x0027,
    0x0021, 0x007C, 0x003F, 0x00A7, 0x003A, 0x003C, 0x003E, 0x005B, 0x005D, 0x007B, 0x007D,
};

// Compares single UTF-16 units. No entry is a surrogate, so pairs pass unchanged.
bool IsUnsafeNameCharacter(QChar c)
{
    return std::find(std::begin(kUnsafeNameCharacters), std::end(kUnsafeNameCharacters), c.unicode()) !=
           std::end(kUnsafeNameCharacters);
}

// The code points ignorable by default that are not control or format
// characters by their category (those the category catches).
struct CodeRange {
    // Both ends belong to the range; 32 bits, as the last ranges lie beyond the basic plane.
    char32_t first;
    char32_t last;
};
constexpr CodeRange kIgnorableByDefault[] = {
    {0x034F, 0x034F},   {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2060, 0x206F},
    {0x3164, 0x3164},   {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// Pads to at least four digits: 0x301 gives "U+0301", 0xE0041 gives "U+E0041".
QString CodePointName(char32_t code) { return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper(); }

} // namespace

bool IsInvisibleLetter(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default:
        // Needed for characters whose category looks harmless: the Hangul filler U+3164 is a
        // letter by category and is found only here.
        return std::any_of(std::begin(kIgnorableByDefault), std::end(kIgnorableByDefault),
                           [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
    }
}

QString FlattenText(const QString& text)
{
    QString flat = text;
    flat.replace(u'\n', u' ');
    return flat;
}

// Only the text is flattened; a line feed in head stays.
QString JoinMessage(const QString& head, const QString& text)
{
    return head + QStringLiteral(" : ") + FlattenText(text);
}

QString MakeSafeName(const QString& text)
{
    QString safe = text;
    // One character for one, so the length stays, but different names can become equal: "a b" and
    // "a.b" both give "a_b".
    std::replace_if(safe.begin(), safe.end(), IsUnsafeNameCharacter, QChar(u'_'));
    return safe;
}

QString ShownLetter(const QString& letter)
{
    if (letter.isEmpty())
        return letter;
    // Half a pair on its own is taken as its own code, which IsInvisibleLetter reports as a
    // surrogate, so it is named, not shown.
    const bool pair = letter.size() > 1 && letter[0].isHighSurrogate() && letter[1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(letter[0], letter[1]) : letter[0].unicode();
    if (IsInvisibleLetter(code))
        return CodePointName(code);
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned: break;
    case QChar::Separator_Space:
        // Other spaces, such as the no-break space, look like a plain one and are therefore named:
        // "U+00A0".
        if (code == U' ')
            return letter;
        break;
    default: return letter;
    }
    return CodePointName(code);
}
