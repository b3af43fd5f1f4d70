/*
 * Converts between the variants of the catalogue database and the program's own types, in both
 * directions. The readers turn a NULL into an empty or zero value and report no error.
 * StorableValue goes the other way: it picks a check by the column's type and answers one of three
 * things, a value to store, a null variant that stores NULL, or nothing with the reason in
 * `error`. No state is kept between calls, so they need no order.
 */
#include "CatalogValue.h"

#include "CatalogSchema.h"
#include "TileFormLimits.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cmath>
#include <limits>

QString TextValue(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

int32_t LongValue(const QVariant& value)
{
    // Cut to 32 bits, 4294967297 would read as record 1: a value past the
    // range reads as none instead, so no reader finds another record by it.
    // The open's check lets no such value in from a file.
    const qlonglong number = value.isNull() ? 0 : value.toLongLong();
    // Both ends belong to the range: 2147483647 comes back unchanged, 2147483648 comes back as 0.
    const bool held = number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
    return held ? static_cast<int32_t>(number) : 0;
}

float SingleValue(const QVariant& value)
{
    if (value.isNull())
        return 0.0f;
    // A double past the float's range (a maker's 1e308) becomes the
    // infinity of its sign instead of an undefined cast; the readers'
    // limits then refuse it.
    const double number = value.toDouble();
    // The largest float is about 3.4e38, so -1e308 comes back as minus infinity. An infinity
    // already in the double skips this branch, as does a NaN, whose comparison is false; the plain
    // cast below carries both over.
    if (std::fabs(number) > std::numeric_limits<float>::max() && !std::isinf(number))
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(number > 0 ? 1 : -1));
    return static_cast<float>(number);
}

double DoubleValue(const QVariant& value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

QByteArray BytesValue(const QVariant& value)
{
    return value.isNull() ? QByteArray() : value.toByteArray();
}

namespace {

// Inside the optional, a null variant means "store NULL", while an empty optional means "refused".
// Callers must keep the two apart.
QVariant NullValue() { return QVariant(); }

QString DoesNotFit(const QVariant& value, const CatalogColumn& column)
{
    return QStringLiteral("Hodnota %1 se nevejde do sloupce %2.").arg(value.toString(), column.name);
}

std::optional<QVariant> TextOf(const CatalogColumn& column, const QString& text, QString& error)
{
    if (text.isEmpty())
        return NullValue();
    // The search answers an index from 0, or a negative number when nothing is found. The message
    // counts from 1, so a bad character at index 0 is reported at place 1.
    if (const qsizetype at = ForbiddenTextCharacter(text); at >= 0) {
        error = QStringLiteral("Text sloupce %1 obsahuje znak %2 na místě %3, který soubor projektu ani XML "
                               "katalogu nemůže nést.")
                    .arg(column.name, CharacterCode(text[at]))
                    .arg(at + 1);
        return std::nullopt;
    }
    if (CatalogTextLength(text) > kCatalogTextLength) {
        error = QStringLiteral("Text sloupce %1 má %2 znaků, databáze dlaždic jich drží nejvýše %3.")
                    .arg(column.name)
                    .arg(CatalogTextLength(text))
                    .arg(kCatalogTextLength);
        return std::nullopt;
    }
    return QVariant(text);
}

// The number is compared as 64 bits, before anything narrower could cut it: for a Byte column 255
// passes, while 256 and -1 are refused. A value that does not convert to a number is refused as
// well, not taken as 0.
std::optional<QVariant> IntegerInRange(const CatalogColumn& column, const QVariant& value,
                                       qint64 lowest, qint64 highest, QString& error)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok || number < lowest || number > highest) {
        error = DoesNotFit(value, column);
        return std::nullopt;
    }
    if (column.nullWhenZero && number == 0)
        return NullValue();
    return QVariant(number);
}

std::optional<QVariant> SingleOf(const CatalogColumn& column, const QVariant& value, QString& error)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    const float single = static_cast<float>(number);
    if (!ok || !std::isfinite(single)) {
        error = DoesNotFit(value, column);
        return std::nullopt;
    }
    if (column.price && !IsTileFormPrice(single)) {
        error = QStringLiteral("Cena %1 ve sloupci %2 je mimo rozsah 0 až %3.")
                    .arg(value.toString(), column.name, QString::number(kTileFormHighestPrice, 'f', 0));
        return std::nullopt;
    }
    // Tested on the rounded float, so a number too small for one, such as 1e-50, counts as 0 and
    // becomes NULL too.
    if (column.nullWhenZero && single == 0.0f)
        return NullValue();
    // The float is widened again, so the column keeps the rounded value: 0.1 is stored as about
    // 0.10000000149, and SingleValue reads the same float back.
    return QVariant(static_cast<double>(single));
}

} // namespace

std::optional<QVariant> StorableValue(const CatalogColumn& column, const QVariant& value,
                                      QString& error)
{
    if (value.isNull())
        return NullValue();
    switch (column.type) {
    case CatalogColumnType::Long:
        return IntegerInRange(column, value, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max(), error);
    // This type has 16 bits: 32767 fits, 32768 is refused.
    case CatalogColumnType::Integer:
        return IntegerInRange(column, value, std::numeric_limits<int16_t>::min(),
                              std::numeric_limits<int16_t>::max(), error);
    case CatalogColumnType::Byte:
        return IntegerInRange(column, value, 0, 255, error);
    case CatalogColumnType::Single:
        return SingleOf(column, value, error);
    case CatalogColumnType::Text:
        return TextOf(column, value.toString(), error);
    case CatalogColumnType::DateTime: {
        bool ok = false;
        const double date = value.toDouble(&ok);
        if (!ok || !std::isfinite(date)) {
            error = DoesNotFit(value, column);
            return std::nullopt;
        }
        // nullWhenZero is not consulted for dates, so a date of 0 is stored as 0, not as NULL.
        return QVariant(date);
    }
    case CatalogColumnType::LongBinary:
        return QVariant(value.toByteArray());
    }
    return NullValue();
}
