#pragma once

#include "CQuarnSettings.h"

#include <QStringList>

#include <array>
#include <cstdint>

// What the DXF export settings dialog edits, without its widgets: the
// units, the four sizes, the two font choices (entries of the font list, -1
// for none) and the four layer colours (entries of the colour lists, which
// hold the indices 1 to 255 in order; -1 for none).
struct DxfExportSettingsForm {
    static constexpr int kNoEntry = -1;
    static constexpr int32_t kColourCount = 255;

    QStringList fonts;
    int32_t units = 0;
    int legendFont = kNoEntry;
    int32_t legendTextSize = 0;
    int idFont = kNoEntry;
    int32_t idTextSize = 0;
    int32_t legendOffset = 0;
    int32_t lineHeight = 0;
    // Legend, construction elements, tile areas, tiles.
    std::array<int, 4> colours{kNoEntry, kNoEntry, kNoEntry, kNoEntry};

    // The stored values over the list of installed fonts: a stored face that
    // is not listed takes the first font, an empty one none.
    static DxfExportSettingsForm FromSettings(const CQuarnSettings::DxfDrawing& drawing, const QStringList& fonts);
    // The button "Standardní": millimetres, sizes 40 and 50, offset 100,
    // line height 60, "Arial" in both font lists where it is listed, the
    // colours 254, 2, 30 and 140.
    void RestoreStandard();
    // What OK stores: a font without an entry is stored empty, a colour
    // without an entry as 0.
    void Store(CQuarnSettings::DxfDrawing& drawing) const;

    // The entry of the colour index (its list holds 1 to 255).
    static int ColourEntry(int32_t index) { return index >= 1 && index <= kColourCount ? index - 1 : kNoEntry; }
};
