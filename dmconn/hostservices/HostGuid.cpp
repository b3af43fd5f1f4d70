/*
 * Converts GUIDs between the host's 16 bytes and text through QUuid, copying the first three
 * fields in memory order, so both directions assume a little-endian machine.
 */
#include "HostGuid.h"

#include <QUuid>

#include <cstring>

namespace dmconn {

QString GuidText(const uint8_t* bytes)
{
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    // memcpy because bytes need not be aligned. The bytes 78 56 34 12 become data1 0x12345678, and
    // the text starts with "{12345678-".
    std::memcpy(&data1, bytes, 4);
    std::memcpy(&data2, bytes + 4, 2);
    std::memcpy(&data3, bytes + 6, 2);
    const uint8_t* d = bytes + 8;
    return QUuid(data1, data2, data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]).toString().toUpper();
}

bool ParseGuidText(const QString& text, uint8_t* bytes)
{
    const QUuid uuid = QUuid::fromString(text);
    // A failed parse gives the nil GUID too.
    const bool nilText = text.compare(QUuid().toString(), Qt::CaseInsensitive) == 0 ||
                         text.compare(QUuid().toString(QUuid::WithoutBraces), Qt::CaseInsensitive) == 0;
    if (uuid.isNull() && !nilText)
        return false;
    std::memcpy(bytes, &uuid.data1, 4);
    std::memcpy(bytes + 4, &uuid.data2, 2);
    std::memcpy(bytes + 6, &uuid.data3, 2);
    std::memcpy(bytes + 8, uuid.data4, 8);
    return true;
}

} // namespace dmconn
