/*
 * Translates between the stored DXF settings, which hold font names and colour indices, and the
 * list entries that the dialog's combos work with. FromSettings makes the entries, RestoreStandard
 * may replace them, and Store turns them back. Font entries are positions in the fonts list passed
 * to FromSettings, so that list must match what the combos show.
 */
#include "DxfExportSettingsForm.h"

#include "fonts/FontFaceMatch.h"

namespace {

// The stored face, or the installed family standing in for it; the first
// entry when nothing does.
int StoredFontEntry(const QString& face, const QStringList& fonts)
{
    // An empty face stays without an entry, so Store writes it back empty instead of picking the
    // first font.
    if (face.isEmpty() || fonts.isEmpty())
        return DxfExportSettingsForm::kNoEntry;
    const int entry = platform::FontFamilyEntry(face, fonts);
    return entry >= 0 ? entry : 0;
}

} // namespace

DxfExportSettingsForm DxfExportSettingsForm::FromSettings(const CQuarnSettings::DxfDrawing& drawing,
                                                          const QStringList& fonts)
{
    DxfExportSettingsForm form;
    form.fonts = fonts;
    form.units = drawing.units;
    form.legendFont = StoredFontEntry(drawing.legendFont, fonts);
    form.legendTextSize = drawing.legendTextSize;
    form.idFont = StoredFontEntry(drawing.idFont, fonts);
    form.idTextSize = drawing.idTextSize;
    form.legendOffset = drawing.legendOffset;
    form.lineHeight = drawing.legendLineHeight;
    form.colours = {ColourEntry(drawing.legendLayerColor), ColourEntry(drawing.elementLayerColor),
                    ColourEntry(drawing.areaLayerColor), ColourEntry(drawing.tileLayerColor)};
    return form;
}

void DxfExportSettingsForm::RestoreStandard()
{
    units = 0;
    legendTextSize = 40;
    idTextSize = 50;
    legendOffset = 100;
    lineHeight = 60;
    // The match is exact and case-sensitive; when it fails, both font choices stay as they were.
    const int arial = fonts.indexOf(QStringLiteral("Arial"));
    if (arial >= 0) {
        legendFont = arial;
        idFont = arial;
    }
    colours = {ColourEntry(254), ColourEntry(2), ColourEntry(30), ColourEntry(140)};
}

void DxfExportSettingsForm::Store(CQuarnSettings::DxfDrawing& drawing) const
{
    // The bounds check turns kNoEntry, or an entry past the end of the list, into an empty name.
    const auto face = [this](int entry) { return entry >= 0 && entry < fonts.size() ? fonts[entry] : QString(); };
    drawing.legendFont = face(legendFont);
    drawing.legendTextSize = legendTextSize;
    drawing.idFont = face(idFont);
    drawing.idTextSize = idTextSize;
    drawing.units = units;
    drawing.legendOffset = legendOffset;
    drawing.legendLineHeight = lineHeight;
    // Adding 1 undoes ColourEntry: 30 is entry 29 and is stored as 30 again. kNoEntry is -1 and so
    // becomes 0, which means a stored index outside 1 to 255 also comes back as 0.
    drawing.legendLayerColor = colours[0] + 1;
    drawing.elementLayerColor = colours[1] + 1;
    drawing.areaLayerColor = colours[2] + 1;
    drawing.tileLayerColor = colours[3] + 1;
}
