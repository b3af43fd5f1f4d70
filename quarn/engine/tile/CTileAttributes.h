#pragma once

#include <QString>

#include <cstdint>

namespace platform {
class XmlElement;
}

// The attributes of a `Tile` element of a project or pattern file, as the
// readers collect them before they find or build the tile.
struct CTileAttributes
{
    // A missing attribute reads as empty text or 0. A width that is not
    // positive takes the height (100 when that is not positive either), a
    // height that is not positive the width; a negative corner size becomes
    // 0; lRev and rRev are set only by the value "1".
    void ReadXml(const platform::XmlElement& element);

    QString name;
    QString serie;
    QString family;
    QString brand;
    QString brandFull;
    QString id;
    QString sn;
    QString dbLanguage;
    float width = 0.0f;
    float height = 0.0f;
    uint8_t cornerCode = 0;
    int32_t cornerXY = 0;
    bool rRev = false;
    bool lRev = false;
};
