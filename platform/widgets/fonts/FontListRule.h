#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// True for a font family that the font combo box lists: one with an outline
// face in TrueType or OpenType form (fontconfig's formats "TrueType" and
// "CFF"), and not a symbol font. Type 1, bitmap and symbol fonts are left out.
bool IsListedFontFamily(const QStringList& fontFormats, bool symbolFont);

} // namespace platform
