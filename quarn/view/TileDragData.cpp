/*
 * Carries a dragged tile through the clipboard format as a compact JSON object and reads it back.
 * Both directions must use the same member names and number ranges, since the reader refuses an
 * object whose kind or sizes do not fit.
 */
#include "TileDragData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

std::unique_ptr<QMimeData> TileDragData::ToMimeData() const
{
    const QJsonObject object{{QStringLiteral("title"), key.title},
                             {QStringLiteral("supplyNumber"), key.supplyNumber},
                             {QStringLiteral("width"), qint64(key.width)},
                             {QStringLiteral("height"), qint64(key.height)},
                             {QStringLiteral("kind"), kind}};
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kMimeType), QJsonDocument(object).toJson(QJsonDocument::Compact));
    // Other programs see the tile's title.
    data->setText(key.title);
    return data;
}

std::optional<TileDragData> TileDragData::FromMimeData(const QMimeData& data)
{
    // Data without this format gives empty bytes, which parse to a null document and fail the
    // object test below.
    const QJsonDocument document = QJsonDocument::fromJson(data.data(QString::fromLatin1(kMimeType)));
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const int kind = object.value(QStringLiteral("kind")).toInt();
    // The default of -1 makes a missing or non-numeric size fail the range check, while a size of
    // 0 passes.
    const qint64 width = object.value(QStringLiteral("width")).toInteger(-1);
    const qint64 height = object.value(QStringLiteral("height")).toInteger(-1);
    // Checked while still 64 bits wide, because the casts to uint32_t below would wrap a larger or
    // negative number silently.
    if ((kind != 1 && kind != 2) || width < 0 || height < 0 || width > UINT32_MAX || height > UINT32_MAX)
        return std::nullopt;
    TileDragData drag;
    // A missing title or supply number is not refused; it becomes an empty string.
    drag.key.title = object.value(QStringLiteral("title")).toString();
    drag.key.supplyNumber = object.value(QStringLiteral("supplyNumber")).toString();
    drag.key.width = uint32_t(width);
    drag.key.height = uint32_t(height);
    drag.kind = kind;
    return drag;
}
