#pragma once

#include <QString>

#include <vector>

// An installed font as the font list names it: "Family (Style)" and the
// font's file name without its folder.
struct InstalledFont {
    QString displayName;
    QString fileName;
};

// The installed scalable fonts from fontconfig, each family's regular style
// first, families in alphabetical order.
std::vector<InstalledFont> InstalledFonts();

// The first font whose display name begins with the face name (compared
// case-insensitively over the face name's length): true with its display
// name and file name; false with an empty file name when none does.
bool FindFontFile(const QString& faceName, const std::vector<InstalledFont>& fonts, QString& displayName,
                  QString& fileName);

// The font file a DXF text style names for the face: the file found, or the
// face name followed by ".TTF", in capital letters.
QString DxfFontFile(const QString& faceName, const std::vector<InstalledFont>& fonts);
