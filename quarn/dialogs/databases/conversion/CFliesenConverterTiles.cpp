// The tile pass of the older-catalogue conversion: a tl_Tile row per older
// tile with its geometry record, and its picture as a JPEG.
#include "CFliesenConverter.h"

#include "IConversionProgress.h"

#include "CatalogDatabase.h"
#include "CatalogPaths.h"
#include "IVornikLibrary.h"
#include "PictureFile.h"
#include "TileGeometry.h"
#include "VornikGeometry.h"

#include "files/Containment.h"
#include "files/FileLookup.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "ConversionStringIds.h"

#include <QDir>
#include <QImage>

using platform::LoadStr;

namespace {

// The older catalogue names a serie by language column 1.
constexpr int32_t kFirstLanguageColumn = 1;

QString Backslashed(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The last folder name of a root as the user picked it.
QString LastFolderName(const QString& root)
{
    const QStringList parts = Backslashed(root).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

} // namespace

int32_t CFliesenConverter::ConvertTiles()
{
    const std::optional<std::vector<OlderRow>> rows = m_oldDb.ReadTable(OlderTable::Fliesen);
    if (!rows)
        return DatabaseError(m_oldDb.LastError());
    if (rows->empty())
        return 0;
    m_context.progress->BeginRange(m_passStatus, static_cast<int32_t>(rows->size()));
    m_context.vornik->Init(m_strOldDb);
    VornikGeometry block;
    ClearVornikGeometry(block);
    for (const OlderRow& tile : *rows) {
        if (ConvertTile(tile, block) != 0) {
            m_context.vornik->Close();
            return -1;
        }
        m_context.progress->Step();
    }
    m_context.vornik->Close();
    return 0;
}

int32_t CFliesenConverter::ConvertTile(const OlderRow& tile, VornikGeometry& block)
{
    const std::optional<int32_t> olderId = tile.Long(QStringLiteral("ID"));
    // Tiles without a description or a serie are left out silently.
    if (!olderId || tile.IsNull(QStringLiteral("Beschreibung")) || tile.IsNull(QStringLiteral("SerienID")))
        return 0;
    const QString tileId = QString::number(*olderId);
    const std::optional<int32_t> serieId = LookUpOlderId(m_series, tile.Long(QStringLiteral("SerienID")));
    if (!serieId) {
        TileProblem(kStrTileSkipped, tileId);
        return 0;
    }
    const struct {
        const OlderIdPairs& map;
        const char* column;
        uint32_t supplied;
    } lookups[] = {{m_materials, "MaterialID", kStrMaterialSupplied},
                   {m_glosses, "Glanz/Matt", kStrGlossSupplied},
                   {m_types, "Typ", kStrTypeSupplied},
                   {m_structures, "StrukturID", kStrStructureSupplied}};
    int32_t ids[5] = {*serieId};
    for (size_t i = 0; i < std::size(lookups); ++i) {
        const std::optional<int32_t> id =
            LookUpOrFirst(lookups[i].map, tile.Long(QString::fromUtf8(lookups[i].column)), lookups[i].supplied, tileId);
        if (!id)
            return 0;
        ids[i + 1] = *id;
    }
    if (m_context.vornik->GetGeometrie(*olderId, block) == -1) {
        TileProblem(kStrTileSkipped, tileId);
        return 0;
    }

    TileGeometry geometry;
    geometry.width = block.WidthCm() * 10.0f;
    geometry.height = block.HeightCm() * 10.0f;
    const QString picturePath = block.PicturePath();
    const QString title = FileTitleOfPath(picturePath);
    QString error;
    const std::optional<SerieNames> names = ReadSerieNames(*m_newDb, *serieId, kFirstLanguageColumn, error);
    if (!names) {
        // Both lines count: every numbered line is one of the problems reported.
        Problem(DatabaseErrorLine(error));
        m_context.ui->messageText(error, platform::MessageIcon::Exclamation);
        TileProblem(kStrTileSkipped, tileId);
        return 0;
    }

    const QString source = SourcePicture(picturePath, title);
    if (m_bFlat) {
        geometry.folderPart = LastThreeFolders(Backslashed(source));
        if (geometry.folderPart.isEmpty())
            TileProblem(kStrTileSkipped, tileId);
    } else {
        geometry.folderPart = TreeFolder(*names);
    }
    // A title without a dot stays empty: the file is ".jpg".
    geometry.fileName = (title.isEmpty() ? title : SafePathComponent(title)) + QStringLiteral(".jpg");
    geometry.fileNameOrigin = 1;
    geometry.chamferOrigin = 0;
    QString target;
    if (m_bFlat) {
        const qsizetype dot = source.lastIndexOf(QLatin1Char('.'));
        target = (dot < 0 ? source : source.left(dot)) + QStringLiteral(".jpg");
    } else {
        target = platform::PathUnderRoot(m_strDstTextures, geometry.folderPart + geometry.fileName).value_or(QString());
    }
    ConvertGeometry(block, geometry, tileId);
    // A tile left out gets no picture either.
    bool failed = false;
    if (WriteRow(QStringLiteral("tl_Tile"), TileRowOfOlderTile(tile, ids, geometry), failed))
        ConvertPicture(source, target, tileId);
    return failed ? -1 : 0;
}

std::optional<int32_t> CFliesenConverter::LookUpOrFirst(const OlderIdPairs& map, std::optional<int32_t> olderId,
                                                        uint32_t supplied, const QString& tileId)
{
    if (const std::optional<int32_t> found = LookUpOlderId(map, olderId))
        return found;
    if (map.empty()) {
        TileProblem(kStrTileSkipped, tileId);
        return std::nullopt;
    }
    // A null ID finds nothing either: the first value stands in.
    TileProblem(supplied, tileId);
    return map.front().second;
}

QString CFliesenConverter::SourcePicture(const QString& picturePath, const QString& title) const
{
    QString relative;
    if (m_bFlat) {
        relative = LastThreeFolders(picturePath) + title + QStringLiteral(".bmp");
    } else {
        // The part after the root's last folder name: a picture stored as
        // ...\Textures\Brand\Serie\x.bmp is read as Brand\Serie\x.bmp below
        // a root whose last folder is Textures.
        const QString rootName = LastFolderName(m_strSrcTextures);
        const qsizetype at = rootName.isEmpty() ? -1 : picturePath.indexOf(rootName);
        if (at >= 0)
            relative = picturePath.mid(at + rootName.size() + 1);
    }
    // Never outside the root; an empty part names the root itself, which
    // is no picture.
    if (relative.isEmpty())
        return m_strSrcTextures;
    return platform::PathUnderRoot(m_strSrcTextures, relative).value_or(QString());
}

QString CFliesenConverter::TreeFolder(const SerieNames& names)
{
    QString relative;
    for (const QString& name : {names.brand, names.family, names.serie}) {
        relative += SafePathComponent(name);
        const std::optional<QString> folder = platform::PathUnderRoot(m_strDstTextures, relative);
        if (!folder || !QDir().mkpath(platform::ToFileSystemPath(*folder)))
            Problem(LoadStr(kStrFolderNotCreated) + platform::JoinPath(m_strDstTextures, relative));
        relative += QLatin1Char('\\');
    }
    return relative;
}

void CFliesenConverter::ConvertPicture(const QString& source, const QString& target, const QString& tileId)
{
    QImage picture;
    if (!source.isEmpty()) {
        if (const std::optional<QString> found = platform::ResolveStoredPath(source, m_strSrcTextures))
            picture = ReadPictureFile(platform::ToFileSystemPath(*found)).picture;
    }
    if (picture.isNull()) {
        TileProblem(kStrNoSourcePicture, tileId);
        return;
    }
    if (target.isEmpty() || !SavePicture(picture, platform::ToFileSystemPath(target)))
        TileProblem(kStrPictureNotSaved, tileId);
}

void CFliesenConverter::ConvertGeometry(const VornikGeometry& block, TileGeometry& geometry, const QString& tileId)
{
    const int32_t count = block.PointCount();
    std::array<CPoint2D, VornikGeometry::maxPoints> points;
    for (int i = 0; i < VornikGeometry::maxPoints; ++i)
        points[static_cast<size_t>(i)] = block.Point(i);
    if (count >= 1 && count <= VornikGeometry::maxPoints
        && DeriveGeometryFromOutline(geometry, points.data(), count, OutlineDerivation::Conversion) == 0)
        return;
    // No outline to take (none, more points than the block holds, or no
    // extent): the plain rectangle of the tile's size.
    geometry.shape = 0;
    BuildTileOutline(geometry);
    TileProblem(kStrTileSkipped, tileId);
}
