/*
 * Names the tables of an older catalogue and reads typed values out of one row, kept as variants
 * by column name.
 */
#include "IOlderCatalogue.h"

#include <limits>

QString OlderTableName(OlderTable table)
{
    switch (table) {
    case OlderTable::Typ: return QStringLiteral("tblTyp");
    case OlderTable::Materialien: return QStringLiteral("tblMaterialien");
    case OlderTable::GlanzMatt: return QStringLiteral("tblGlanzMatt");
    case OlderTable::Strukturen: return QStringLiteral("tblStrukturen");
    case OlderTable::TexturParameter: return QStringLiteral("tblTexturParameter");
    case OlderTable::Hersteller: return QStringLiteral("tblHersteller");
    case OlderTable::Serie: return QStringLiteral("tblSerie");
    case OlderTable::Fliesen: return QStringLiteral("tblFliesen");
    }
    return QString();
}

bool OlderRow::IsNull(const QString& column) const
{
    // value() answers an invalid variant for a column that was never set, and an invalid variant
    // is null.
    return m_values.value(column).isNull();
}

QString OlderRow::Text(const QString& column) const
{
    const QVariant value = m_values.value(column);
    return value.isNull() ? QString() : value.toString();
}

std::optional<int32_t> OlderRow::Long(const QString& column) const
{
    const QVariant value = m_values.value(column);
    // Only a variant that holds a 64-bit integer counts; a text "12" or a double 12.0 gives
    // nothing instead of being converted.
    if (value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    const qlonglong number = value.toLongLong();
    // 2147483648 gives nothing, so it cannot be mistaken for another record's number.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(number);
}
