/*
 * Turns the Tile elements of an XML catalogue into rows of tl_Tile and stages the picture files
 * that come and go with them. ReadTileList runs one TileImport over the tiles in order. For each
 * tile, Read settles title and serie, then references, texts, prices and sizes, then geometry and
 * picture, and inserts the row last. The id maps of the context must be filled before, since tiles
 * refer to rows of the other lists. Sources replaced by a renamed picture are noted in the
 * context, and StageReplacedPictureRemovals works through them once the tiles are in the table.
 */
#include "XmlTileImport.h"

#include "CatalogDatabase.h"
#include "CatalogRecord.h"
#include "CatalogValue.h"
#include "ImportLog.h"
#include "ImportPictures.h"
#include "PictureFile.h"
#include "PictureReadReason.h"
#include "ResampleBitmap.h"
#include "TileFormLimits.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "TileRecord.h"
#include "TransferProgress.h"
#include "XmlCatalogImport.h"
#include "XmlImportContext.h"
#include "XmlTileSizes.h"
#include "numbers/NumberText.h"
#include "strings/ResStrings.h"
#include "xml/XmlElement.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

using platform::XmlElement;

// Ids of the log texts. A changed text must keep its places for values: 887 and 892 are filled
// with two, 899 with five.
constexpr uint32_t kSkippedLine = 804;
constexpr uint32_t kSkippedOverlong = 887;
constexpr uint32_t kTileListLine = 814;
constexpr uint32_t kSizesExchanged = 848;
constexpr uint32_t kNotResampled = 849;
constexpr uint32_t kNotSaved = 850;
constexpr uint32_t kNoPicture = 851;
constexpr uint32_t kUnreadablePicture = 892;
constexpr uint32_t kPriceWithoutCurrency = 899;
// Bilinear.
constexpr int32_t kResampleMethod = 2;

// One reference of a tile: the attribute holding the id used in the file, the column that takes
// the row's id, and a member pointer to the map between the two, so that one loop in Read serves
// all these lists.
struct Reference {
    const char* attribute;
    const char* column;
    XmlIdMap XmlIdMaps::* map;
    uint32_t filledLine; // the first item of the list was used
};

const Reference kReferences[] = {{"materialID", "MaterialID", &XmlIdMaps::materials, 817},
                                 {"glossID", "GlossID", &XmlIdMaps::glosses, 818},
                                 {"typeID", "TypeID", &XmlIdMaps::types, 819},
                                 {"structureID", "StructureID", &XmlIdMaps::structures, 816}};

// Skipped costs one tile and the import goes on; Failed makes ReadTileList stop.
enum class TileOutcome { Stored, Skipped, Failed };

// Context, database and options are held by reference and must outlive the object, which is reused
// for all tiles of a list. The only state of its own is m_title, which Read sets anew before Skip
// or Fault can log it.
class TileImport {
public:
    TileImport(XmlImportContext& context, const XmlImportOptions& options)
        : m_context(context), m_database(context.database), m_options(options) {}

    // The row is inserted at the very end, so an earlier return leaves the table as it was; errors
    // counted and lines logged up to then remain.
    TileOutcome Read(const XmlElement& tile);

private:
    // Counts the error itself, so a caller that returns Skip() must not count the same fault
    // before.
    TileOutcome Skip()
    {
        ++m_context.errorCount;
        m_context.LogLine(kSkippedLine, m_title);
        return TileOutcome::Skipped;
    }
    // Unlike Skip, this lets the tile go on: something was replaced or left as it was, and the row
    // is still to be stored.
    void Fault(uint32_t line)
    {
        ++m_context.errorCount;
        m_context.LogLine(line, m_title);
    }
    // Price%n and Currency%n of one language into the record.
    void TakePrice(const XmlElement& tile, int language, CatalogRecord& record);
    QVariant DeliveryOf(const XmlElement& tile);
    bool ReadGeometry(const XmlElement& element, TileGeometry& geometry);
    // Saves the picture again at one pixel per millimetre under its new
    // name; the geometry then names it. False when the picture was not
    // saved (the geometry keeps its name).
    bool SavePictureAgain(const QString& source, const QString& supplyNumber, TileGeometry& geometry,
                          QString& saved);

    XmlImportContext& m_context;
    CatalogDatabase& m_database;
    const XmlImportOptions& m_options;
    // Also takes the place of a missing supply number in the name of the saved picture.
    QString m_title;
};

void TileImport::TakePrice(const XmlElement& tile, int language, CatalogRecord& record)
{
    // A price missing or 0 counts as a fault; it stays empty (NULL). So does
    // one the tile form would not hold, or one without its currency, each
    // with a line of its own. Judged in double, before it is made a float.
    const QString attribute = QStringLiteral("price%1").arg(language);
    const QString currencyAttribute = QStringLiteral("currency%1").arg(language);
    // Taken before the price is judged, because a currency that comes back empty makes the price
    // unusable too.
    const QString currency = m_context.TakeText(tile, currencyAttribute, kTileFormCurrencyLength);
    const bool given = !tile.attribute(attribute).isEmpty();
    const double value = platform::LeadingDouble(tile.attribute(attribute));
    const bool outside = given && !IsTileFormPrice(value);
    if (outside)
        m_context.LeaveEmpty(tile, OutsideTheForm(tile, attribute, QStringLiteral("0"),
                                                  platform::FormatInt(static_cast<int32_t>(kTileFormHighestPrice))));
    // The tile form saves no price without its currency: a price of unknown
    // currency is left empty, so the tile can be saved again, and the log
    // says where it stood.
    const bool withoutCurrency = given && !outside && value != 0.0 && currency.isEmpty();
    // Only logs; the error is counted in the branch below. The arg() with several values fills its
    // places in one pass, so a percent sign inside a title or value is not taken for a place.
    if (withoutCurrency)
        m_context.log.WriteLine(platform::LoadStr(kPriceWithoutCurrency)
                                    .arg(ElementText(tile), QString::number(tile.line()), attribute,
                                         tile.attribute(attribute), currencyAttribute));
    const bool taken = given && !outside && !withoutCurrency;
    // A price of "12.5" without a currency gives taken = false: one error, one empty price, NULL
    // in the column. A given 0 that the form accepts is counted here as well, but taken stays true
    // and the column gets 0.
    if (!taken || value == 0.0) {
        // An outside price counted its fault with its line.
        if (!outside)
            ++m_context.errorCount;
        ++m_context.emptyPrices;
    }
    record.push_back({QStringLiteral("Price%1").arg(language), taken ? QVariant(static_cast<float>(value)) : QVariant()});
    record.push_back({QStringLiteral("Currency%1").arg(language), currency});
}

// The delivery time in days, empty when missing or when the tile form would
// not hold it (a fault with its line): never wrapped into the column.
QVariant TileImport::DeliveryOf(const XmlElement& tile)
{
    const QString attribute = QStringLiteral("delivery");
    // Unlike a missing price, a missing delivery time is no fault and counts nothing.
    if (tile.attribute(attribute).isEmpty())
        return {};
    // Beyond 32 bits the reading saturates, and stays outside.
    const int32_t days = platform::LeadingInt(tile.attribute(attribute));
    // The cast to 16 bits must come after this check: 70000 cast unchecked would become 4464.
    if (IsTileFormDelivery(days))
        return QVariant(static_cast<int16_t>(days));
    m_context.LeaveEmpty(tile, OutsideTheForm(tile, attribute, QStringLiteral("0"),
                                              QString::number(kTileFormLongestDelivery)));
    return {};
}

// False means that the file name or a needed value is empty, and Read skips the tile. Ranges are
// not judged here; RefusedTileSize has to run first.
bool TileImport::ReadGeometry(const XmlElement& element, TileGeometry& geometry)
{
    QString file = element.attribute(QStringLiteral("file"));
    if (file.isEmpty())
        return false;
    // A bare file name lies in the texture root itself.
    file.replace(u'/', u'\\');
    // Without a separator lastIndexOf gives -1, so split is 0 and the whole text is the name.
    // "Keramo/Klasik/a.jpg" becomes the folder "Keramo\Klasik\", with its closing backslash, and
    // the name "a.jpg".
    const qsizetype split = file.lastIndexOf(u'\\') + 1;
    geometry.folderPart = file.left(split);
    geometry.fileName = file.mid(split);
    const auto text = [&](const char* name) { return element.attribute(QString::fromLatin1(name)); };
    if (text("fileNameOrigin").isEmpty() || text("width").isEmpty() || text("height").isEmpty()
        || text("shape").isEmpty() || text("chamferOrigin").isEmpty())
        return false;
    geometry.fileNameOrigin = platform::LeadingInt(text("fileNameOrigin"));
    geometry.width = static_cast<float>(platform::LeadingDouble(text("width")));
    geometry.height = static_cast<float>(platform::LeadingDouble(text("height")));
    geometry.shape = platform::LeadingInt(text("shape"));
    geometry.chamferOrigin = platform::LeadingInt(text("chamferOrigin"));
    // Only the cut that chamferOrigin names has to be given; the other is worked out from it, and
    // its attribute is ignored. RefusedTileSize makes the same choice with the same test. If the
    // two differed, a cut could be read here without having been judged.
    const char* cutValue = geometry.chamferOrigin == 1 ? "chamfer" : "xy";
    if (text(cutValue).isEmpty())
        return false;
    if (geometry.chamferOrigin == 1) {
        geometry.chamfer = static_cast<float>(platform::LeadingDouble(text("chamfer")));
        ChamferToXy(geometry);
    } else {
        geometry.xy = static_cast<float>(platform::LeadingDouble(text("xy")));
        XyToChamfer(geometry);
    }
    const std::pair<const char*, int32_t TileGeometry::*> flags[] = {
        {"cornerUL", &TileGeometry::cornerUL}, {"cornerUR", &TileGeometry::cornerUR},
        {"cornerBL", &TileGeometry::cornerBL}, {"cornerBR", &TileGeometry::cornerBR},
        {"inverseL", &TileGeometry::inverseL}, {"inverseR", &TileGeometry::inverseR}};
    for (const auto& [name, flag] : flags) {
        // The flags matter for shape 1 only; any other shape gets 0 and no fault. For shape 1 a
        // missing flag counts an error without a log line and becomes 0, as does any text other
        // than "1".
        geometry.*flag = 0;
        if (geometry.shape != 1)
            continue;
        if (text(name).isEmpty())
            ++m_context.errorCount;
        geometry.*flag = text(name) == QStringLiteral("1") ? 1 : 0;
    }
    return true;
}

bool TileImport::SavePictureAgain(const QString& source, const QString& supplyNumber, TileGeometry& geometry,
                                  QString& saved)
{
    const PictureFileRead read = ReadPictureFile(source);
    if (read.fault == PictureReadFault::Missing) {
        Fault(kNoPicture);
        return false;
    }
    if (read.fault != PictureReadFault::None) {
        ++m_context.errorCount;
        m_context.log.WriteLine(platform::LoadStr(kUnreadablePicture)
                                    .arg(QDir::toNativeSeparators(source), PictureReadReason(read))
                                + m_title);
        return false;
    }
    const QImage& picture = read.picture;
    const float ratio = static_cast<float>(picture.width()) / static_cast<float>(picture.height());
    // Swaps the sides when the picture's ratio lies nearer to the swapped ones. A picture of 600
    // by 300 has ratio 2; for a tile 300 wide and 600 high, height/width is 2 and width/height
    // 0.5, so the tile becomes 600 by 300. A square picture says nothing about the direction. The
    // swap stays even if saving fails further down.
    if (ratio != 1.0f
        && std::fabs(ratio - geometry.height / geometry.width) < std::fabs(ratio - geometry.width / geometry.height)) {
        std::swap(geometry.width, geometry.height);
        Fault(kSizesExchanged);
    }
    // Sizes the tile form keeps (RefusedTileSize): whole millimetres fit.
    const auto width = static_cast<int32_t>(geometry.width);
    const auto height = static_cast<int32_t>(geometry.height);
    // The new name goes into a copy, so that each return of false below leaves the geometry with
    // its old name.
    TileGeometry renamed = geometry;
    // With the separators "x" and "_", a tile of 300 by 300 and supply number S-0006 passes on
    // 300x300_S-0006. Without a supply number the title steps in, or such tiles of one size in one
    // folder would share a name.
    renamed.fileName = TextureNameOfTitle(platform::FormatInt(width) + m_options.sizeSeparator
                                          + platform::FormatInt(height) + m_options.nameSeparator
                                          + (supplyNumber.isEmpty() ? m_title : supplyNumber));
    const std::optional<QString> target = TexturePathOf(m_options.textureRoot, renamed);
    if (!target) {
        Fault(kNotSaved);
        return false;
    }
    QImage result = picture;
    // A picture that already has the right size and 24 bits is encoded as it is. If converting or
    // resampling fails, the picture is still saved under the new name at its own size, with a
    // fault logged.
    if (picture.width() != width || picture.height() != height || PictureBitsPerPixel(picture) != 24) {
        QImage converted;
        QImage scaled;
        if (ConvertTo24Bit(&converted, &picture) == 0
            && ResamplePicture(&scaled, &converted, width, height, kResampleMethod) == 0)
            result = scaled;
        else
            Fault(kNotResampled);
    }
    // Written aside: the picture takes its place with the catalogue's commit.
    const std::optional<QByteArray> encoded = EncodePicture(result, *target);
    if (!encoded || !m_context.pictures->Add(*target, *encoded)) {
        Fault(kNotSaved);
        return false;
    }
    saved = *target;
    geometry.fileName = renamed.fileName;
    geometry.fileNameOrigin = 1;
    return true;
}

TileOutcome TileImport::Read(const XmlElement& tile)
{
    m_title = tile.attribute(QStringLiteral("title1"));
    const int32_t serieFileId = platform::LeadingInt(tile.attribute(QStringLiteral("serieID")));
    const std::optional<int32_t> serie = m_context.maps.series.Find(serieFileId);
    // A missing title or an unknown serie ends the whole import, while an unusable reference, size
    // or geometry further down costs only this tile.
    if (m_title.isEmpty()) {
        m_context.Refuse(kTileListLine, tile, MissingAttribute(QStringLiteral("title1")));
        return TileOutcome::Failed;
    }
    if (serieFileId == 0 || !serie) {
        m_context.Refuse(kTileListLine, tile,
                         UnknownReference(tile, QStringLiteral("serieID"), QStringLiteral("SerieList")));
        return TileOutcome::Failed;
    }
    // The tile's name: one the catalogue cannot hold leaves the tile out.
    if (const std::optional<QString> overlong = OverlongText(tile, QStringLiteral("title1"))) {
        ++m_context.errorCount;
        m_context.log.WriteLine(platform::LoadStr(kSkippedOverlong).arg(ElementText(tile), *overlong));
        return TileOutcome::Skipped;
    }
    // Columns are pushed even when their value is empty, so the record of every tile names the
    // same ones.
    CatalogRecord record;
    for (int language = 1; language <= 5; ++language)
        record.push_back({QStringLiteral("Title%1").arg(language),
                          m_context.TakeText(tile, QStringLiteral("title%1").arg(language))});
    record.push_back({QStringLiteral("SerieID"), *serie});
    for (const Reference& reference : kReferences) {
        const QString text = tile.attribute(QString::fromLatin1(reference.attribute));
        const XmlIdMap& map = m_context.maps.*reference.map;
        std::optional<int32_t> row;
        // A missing reference falls back to the first row of its list, with a fault. An id that is
        // given but is 0 or unknown skips the tile instead, and so does a missing reference to an
        // empty list.
        if (text.isEmpty()) {
            row = map.First();
            if (!row)
                return Skip();
            Fault(reference.filledLine);
        } else {
            const int32_t fileId = platform::LeadingInt(text);
            row = fileId == 0 ? std::nullopt : map.Find(fileId);
            if (!row)
                return Skip();
        }
        record.push_back({QString::fromLatin1(reference.column), *row});
    }
    for (int language = 1; language <= 5; ++language) {
        record.push_back({QStringLiteral("Description%1").arg(language),
                          m_context.TakeText(tile, QStringLiteral("description%1").arg(language))});
        TakePrice(tile, language, record);
    }
    // Read once for both uses, so the column and the picture's name hold the same text.
    const QString supplyNumber = m_context.TakeText(tile, QStringLiteral("sn"));
    record.push_back({QStringLiteral("SupplyNumber"), supplyNumber});
    record.push_back({QStringLiteral("DeliveryTime"), DeliveryOf(tile)});

    const XmlElement geometryElement = tile.descendants(QStringLiteral("Geometry")).first();
    // Judged before ReadGeometry makes floats of the sizes and before a picture with that many
    // pixels is made.
    if (const std::optional<QString> refusal = RefusedTileSize(tile, geometryElement)) {
        ++m_context.errorCount;
        m_context.log.WriteLine(*refusal);
        return TileOutcome::Skipped;
    }
    TileGeometry geometry;
    if (!ReadGeometry(geometryElement, geometry))
        return Skip();
    // Must be taken before SavePictureAgain, which may rename the geometry; the key has to be that
    // of the source.
    const QString sourceKey = TexturePictureKey(geometry);
    std::optional<QString> source;
    QString saved;
    if (!m_options.textureRoot.isEmpty()) {
        source = TexturePathOf(m_options.textureRoot, geometry);
        if (!source)
            return Skip();
        // The result is not needed: on false, saved stays empty and the tile is stored under the
        // picture name the file gave.
        SavePictureAgain(*source, supplyNumber, geometry, saved);
    } else {
        Fault(kNoPicture);
    }
    // Has to follow the picture step, which may have exchanged width and height.
    BuildTileOutline(geometry);
    record.push_back({QStringLiteral("Geometry"), SerializeTileGeometry(geometry)});

    // A picture saved over its own source must not be noted, or the new file would be up for
    // removal. A filled saved implies that source is set.
    if (!saved.isEmpty() && saved != *source)
        m_context.replacedPictures.emplace(sourceKey, *source);
    if (m_database.InsertRow(QStringLiteral("tl_Tile"), record))
        return TileOutcome::Stored;
    m_context.DatabaseFailure();
    return TileOutcome::Failed;
}

} // namespace

bool ReadTileList(XmlImportContext& context, const QList<XmlElement>& tiles, const XmlImportOptions& options)
{
    TileImport import(context, options);
    for (const XmlElement& tile : tiles) {
        // Advance is asked after each stored or skipped tile, and not after a failed one.
        if (import.Read(tile) == TileOutcome::Failed || !context.Advance())
            return false;
    }
    return true;
}

void StageReplacedPictureRemovals(XmlImportContext& context)
{
    if (context.replacedPictures.empty())
        return;
    // Read inside the import's transaction: its own tiles count.
    CatalogDatabase& database = context.database;
    QSqlQuery rows(database.Connection());
    rows.setForwardOnly(true);
    rows.prepare(QStringLiteral("SELECT Geometry FROM tl_Tile"));
    // If the query fails, the old pictures stay where they are.
    if (!database.Run(rows))
        return;
    QSet<QString> named;
    while (rows.next()) {
        TileGeometry geometry;
        if (ParseTileGeometry(BytesValue(rows.value(0)), geometry) == TileGeometryStatus::Ok)
            named.insert(TexturePictureKey(geometry));
    }
    // A read that broke off names too few: nothing is deleted on its word.
    if (!database.ReadToEnd(rows))
        return;
    // When two tiles used one source and only one of them could be saved again, the other still
    // names it, so its key is found and the file stays.
    for (const auto& [key, path] : context.replacedPictures) {
        if (!named.contains(key))
            context.pictures->Remove(path);
    }
}
