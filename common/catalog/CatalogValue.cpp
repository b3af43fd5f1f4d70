#include "CatalogValue.h"

#include "CatalogSchema.h"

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
    return value.isNull() ? 0 : static_cast<int32_t>(value.toLongLong());
}

float SingleValue(const QVariant& value)
{
    return value.isNull() ? 0.0f : static_cast<float>(value.toDouble());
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

QVariant NullValue() { return QVariant(); }

std::optional<QVariant> IntegerInRange(const CatalogColumn& column, const QVariant& value,
                                       qint64 lowest, qint64 highest, QString& error)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok || number < lowest || number > highest) {
        error = QStringLiteral("The value %1 does not fit the column %2.")
                    .arg(value.toString(), column.name);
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
        error = QStringLiteral("The value %1 does not fit the column %2.")
                    .arg(value.toString(), column.name);
        return std::nullopt;
    }
    if (column.nullWhenZero && single == 0.0f)
        return NullValue();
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
    case CatalogColumnType::Integer:
        return IntegerInRange(column, value, std::numeric_limits<int16_t>::min(),
                              std::numeric_limits<int16_t>::max(), error);
    case CatalogColumnType::Byte:
        return IntegerInRange(column, value, 0, 255, error);
    case CatalogColumnType::Single:
        return SingleOf(column, value, error);
    case CatalogColumnType::Text: {
        const QString text = value.toString();
        return text.isEmpty() ? NullValue() : QVariant(text);
    }
    case CatalogColumnType::DateTime:
        return QVariant(value.toDouble());
    case CatalogColumnType::LongBinary:
        return QVariant(value.toByteArray());
    }
    return NullValue();
}
