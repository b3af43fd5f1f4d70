#include "TileFormLimits.h"

namespace {

constexpr int kShownDecimals = 6;

} // namespace

bool IsTileFormSide(double millimetres)
{
    // Half the smallest side shows as the smallest.
    return IsTileFormCut(millimetres) && millimetres >= kTileFormSmallestSideMm / 2.0;
}

bool IsTileFormCut(double millimetres)
{
    // NaN fails both comparisons, an infinity one of them.
    return millimetres >= 0.0 && millimetres <= kTileFormLargestMm;
}

bool IsTileFormPrice(double price)
{
    return price >= 0.0 && price <= kTileFormHighestPrice;
}

bool IsTileOutlineCoordinate(double millimetres)
{
    return millimetres >= -kTileOutlineLimitMm && millimetres <= kTileOutlineLimitMm;
}

qsizetype ForbiddenTextCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const bool allowedControl = c == u'\t' || c == u'\n' || c == u'\r';
        if ((c < 0x20 && !allowedControl) || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
            return i;
    }
    return -1;
}

QString ShownText(QString text)
{
    for (qsizetype at = ForbiddenTextCharacter(text); at >= 0; at = ForbiddenTextCharacter(text))
        text[at] = u'?';
    return text;
}

QString CharacterCode(QChar character)
{
    return QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

bool IsTileFormDelivery(int64_t days)
{
    return days >= 0 && days <= kTileFormLongestDelivery;
}

qsizetype CatalogTextLength(const QString& text)
{
    // A lone surrogate counts once, as SQLite counts the replacement it stores.
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++length) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return length;
}

QString TileFormMillimetres(double millimetres)
{
    // Every whole digit and the decimals that are there, never an exponent
    // ("2147483647", not "2,14748e+09"); a value too small for the form's
    // decimals keeps enough of its own to show it is not 0.
    QString text = QString::number(millimetres, 'f', kShownDecimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text.replace(u'.', u',');
}
