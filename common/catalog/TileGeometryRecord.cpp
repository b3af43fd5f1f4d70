/*
 * Turns a tile's geometry into the bytes of its stored record and back. A record holds the two
 * texts, the scalar fields, the point count and that many points; one table of fields drives both
 * directions, so they cannot drift apart. ParseTileGeometry reads into a local geometry and hands
 * it over only when it is complete and its sizes and points are in range. Every other outcome
 * resets the caller's geometry to its defaults and returns a status, which TileGeometryStatusText
 * words in Czech.
 */
#include "TileGeometryRecord.h"

#include "ArchiveString.h"
#include "ByteArchive.h"
#include "TileFormLimits.h"
#include "TileGeometry.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// The scalar fields in record order.
struct ScalarField {
    // Exactly one of the two is set in each entry; the loops test the integer and otherwise use
    // the float unchecked.
    int32_t TileGeometry::*integer = nullptr;
    float TileGeometry::*single = nullptr;
};

// The order is the record's layout: moving, adding or removing an entry makes records already
// stored read wrongly.
constexpr ScalarField scalarFields[] = {
    {&TileGeometry::fileNameOrigin, nullptr}, {nullptr, &TileGeometry::width},
    {nullptr, &TileGeometry::height},         {&TileGeometry::shape, nullptr},
    {&TileGeometry::chamferOrigin, nullptr},  {nullptr, &TileGeometry::chamfer},
    {nullptr, &TileGeometry::xy},             {&TileGeometry::cornerUL, nullptr},
    {&TileGeometry::cornerBL, nullptr},       {&TileGeometry::cornerUR, nullptr},
    {&TileGeometry::cornerBR, nullptr},       {&TileGeometry::inverseL, nullptr},
    {&TileGeometry::inverseR, nullptr},
};

TileGeometryStatus Reset(TileGeometry& geometry, TileGeometryStatus status)
{
    geometry = TileGeometry();
    return status;
}

bool ReadScalars(ByteArchive& archive, TileGeometry& geometry)
{
    for (const ScalarField& field : scalarFields) {
        const bool ok = field.integer ? archive.ReadInt32(geometry.*field.integer)
                                      : archive.ReadFloat(geometry.*field.single);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

QByteArray SerializeTileGeometry(const TileGeometry& geometry)
{
    ByteArchive archive;
    WriteArchiveString(archive, geometry.folderPart);
    WriteArchiveString(archive, geometry.fileName);
    for (const ScalarField& field : scalarFields) {
        if (field.integer)
            archive.WriteInt32(geometry.*field.integer);
        else
            archive.WriteFloat(geometry.*field.single);
    }
    // Keeps the written count equal to the points that follow: 9 is written as 8, -1 as 0.
    const int32_t count = std::clamp(geometry.pointCount, 0, TileGeometry::maxPoints);
    archive.WriteInt32(count);
    for (int32_t i = 0; i < count; ++i) {
        // Serialize also serves for reading and so may change its point; a copy keeps the geometry
        // const.
        CPoint2D point = geometry.outline[i];
        point.Serialize(archive);
    }
    return archive.Stored();
}

TileGeometryStatus ParseTileGeometry(QByteArrayView bytes, TileGeometry& geometry, QString* valueFault)
{
    if (bytes.isEmpty())
        return Reset(geometry, TileGeometryStatus::Empty);
    TileGeometry read;
    ByteArchive archive(bytes);
    // An archive that has failed ran out of bytes; a text refused without that is itself damaged.
    if (!ReadArchiveString(archive, read.folderPart) || !ReadArchiveString(archive, read.fileName))
        return Reset(geometry, archive.Failed() ? TileGeometryStatus::Truncated : TileGeometryStatus::BadString);
    if (!ReadScalars(archive, read) || !archive.ReadInt32(read.pointCount))
        return Reset(geometry, TileGeometryStatus::Truncated);
    // Must come before the loop, which uses the count to index an array of eight.
    if (read.pointCount < 0 || read.pointCount > TileGeometry::maxPoints)
        return Reset(geometry, TileGeometryStatus::BadPointCount);
    for (int32_t i = 0; i < read.pointCount; ++i)
        read.outline[i].Serialize(archive);
    // Reading the points reports nothing by itself, so one look at the archive after the loop
    // covers them all.
    if (archive.Failed())
        return Reset(geometry, TileGeometryStatus::Truncated);
    if (const QString fault = TileGeometryValueFault(read); !fault.isEmpty()) {
        // Written only for OutOfRange; for any other status the caller's string keeps what it
        // held.
        if (valueFault)
            *valueFault = fault;
        return Reset(geometry, TileGeometryStatus::OutOfRange);
    }
    geometry = read;
    return TileGeometryStatus::Ok;
}

// Returns the first fault found, sizes before points, or an empty text for none. The caller must
// keep pointCount at eight or below, as ParseTileGeometry does by its earlier check.
QString TileGeometryValueFault(const TileGeometry& geometry)
{
    // A number as the form would show it; what it cannot show (NaN, an
    // infinity) as C prints it.
    const auto shown = [](double value) {
        // The bound keeps a huge float from being written out with all its digits, up to 39 of
        // them.
        return std::isfinite(value) && std::fabs(value) < 1e12 ? TileFormMillimetres(value) : QString::number(value);
    };
    const struct {
        const char* name;
        float value;
        bool (*fits)(double);
    } sizes[] = {{"šířka", geometry.width, IsTileFormSide},
                 {"výška", geometry.height, IsTileFormSide},
                 {"zkosení", geometry.chamfer, IsTileFormCut},
                 {"odsazení zkosení", geometry.xy, IsTileFormCut}};
    for (const auto& size : sizes) {
        // The test doubles as the key to the lower limit shown: 0,01 for a side, 0 for a cut. A
        // width of 0 reads "šířka 0 mm je mimo rozsah formuláře dlaždice (0,01 až 5000 mm)".
        if (!size.fits(size.value))
            return QStringLiteral("%1 %2 mm je mimo rozsah formuláře dlaždice (%3 až %4 mm)")
                .arg(QString::fromUtf8(size.name), shown(size.value),
                     TileFormMillimetres(size.fits == IsTileFormSide ? kTileFormSmallestSideMm : 0.0),
                     TileFormMillimetres(kTileFormLargestMm));
    }
    for (int32_t i = 0; i < geometry.pointCount; ++i) {
        const CPoint2D& point = geometry.outline[i];
        if (!IsTileOutlineCoordinate(point.x) || !IsTileOutlineCoordinate(point.y))
            return QStringLiteral("bod obrysu %1 [%2; %3] mm leží mimo ±%4 mm")
                .arg(i + 1)
                .arg(shown(point.x), shown(point.y), TileFormMillimetres(kTileOutlineLimitMm));
    }
    return QString();
}

QString TileGeometryStatusText(TileGeometryStatus status)
{
    switch (status) {
    case TileGeometryStatus::Ok:
        return QString();
    case TileGeometryStatus::Empty:
        return QStringLiteral("dlaždice nemá záznam tvaru");
    case TileGeometryStatus::Truncated:
        return QStringLiteral("záznam tvaru dlaždice končí předčasně");
    case TileGeometryStatus::BadString:
        return QStringLiteral("záznam tvaru dlaždice obsahuje poškozený text");
    case TileGeometryStatus::BadPointCount:
        return QStringLiteral("záznam tvaru dlaždice udává nemožný počet bodů obrysu (možných je 0 až 8)");
    case TileGeometryStatus::OutOfRange:
        return QStringLiteral("záznam tvaru dlaždice udává rozměr, jaký dlaždice mít nemůže");
    }
    // Reached only by a value outside the enumeration; with no default in the switch, a compiler
    // can warn when a new status lacks its text.
    return QString();
}
