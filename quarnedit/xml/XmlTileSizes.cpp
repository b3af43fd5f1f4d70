/*
 * Judges width, height and one cut of a Geometry element against the tile form's limits and words
 * the log line for the first value refused. Counting the error and skipping the tile are left to
 * the caller.
 */
#include "XmlTileSizes.h"

#include "TileFormLimits.h"
#include "XmlImportContext.h"
#include "numbers/NumberText.h"
#include "strings/ResStrings.h"
#include "xml/XmlElement.h"

namespace {

constexpr uint32_t kRefusedSizeLine = 890;
constexpr uint32_t kOutsideTheForm = 891;

// Sides and cuts have a test and a lowest bound of their own; the highest bound in the message is
// shared.
struct JudgedValue {
    const char* attribute;
    bool (*keeps)(double millimetres);
    double lowest;
};

} // namespace

std::optional<QString> RefusedTileSize(const platform::XmlElement& tile, const platform::XmlElement& geometry)
{
    // Must stay the same choice as in ReadGeometry: chamferOrigin 1 means chamfer, anything else
    // xy.
    const bool chamfer = platform::LeadingInt(geometry.attribute(QStringLiteral("chamferOrigin"))) == 1;
    const JudgedValue judged[] = {{"width", IsTileFormSide, kTileFormSmallestSideMm},
                                  {"height", IsTileFormSide, kTileFormSmallestSideMm},
                                  {chamfer ? "chamfer" : "xy", IsTileFormCut, 0.0}};
    for (const JudgedValue& value : judged) {
        const QString attribute = QString::fromLatin1(value.attribute);
        const QString text = geometry.attribute(attribute);
        // Read in double as the import reads it, judged before it is made a
        // float or a whole number of pixels.
        if (text.isEmpty() || value.keeps(platform::LeadingDouble(text)))
            continue;
        const QString reason = platform::LoadStr(kOutsideTheForm)
                                   .arg(attribute, text, TileFormMillimetres(value.lowest), TileFormMillimetres(kTileFormLargestMm));
        return platform::LoadStr(kRefusedSizeLine).arg(ElementText(tile), QString::number(geometry.line()), reason);
    }
    return std::nullopt;
}
