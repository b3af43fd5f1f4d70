/*
 * Sums tile counts straight from stored XML into a list the caller owns. The counter opens one
 * document at a time, numbers its tiles by position and walks its areas, which name tiles by that
 * number or through a separate pattern file with its own numbering. Each tile found goes to the
 * result with the area's counts. The result and the error count keep growing from document to
 * document, while the tile list is replaced at each open. The free functions choose which
 * documents and areas are read, and the budget ones then pass the sums to the show callback.
 */
#include "StoredTileCounts.h"

#include "CQuarnDomalProject.h"
#include "HostProjectFiles.h"

#include "doc/CQuarnDoc.h"
#include "projectfile/PatternFileName.h"
#include "projectfile/ProjectXmlText.h"
#include "records/CTileCount.h"

#include "numbers/NumberText.h"
#include "ui/UiServices.h"
#include "xml/XmlElement.h"
#include "HostProjectStringIds.h"

namespace {

using platform::XmlDocument;
using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::FloatAttribute;
using projectfile::IntAttribute;

// Also compared with an area's patternID, so it marks a missing pattern as well as a missing tile.
constexpr int32_t kNoTile = -1;

// Values of an area's paveType attribute. With other values no laid tiles are counted, but the
// decors still are.
enum PaveType { kPrimary = 1, kPrimaryAndSecondary = 2, kPattern = 3 };

// The tiles of the first `TileList` below the element, numbered from 1.
void ReadTileList(const XmlElement& below, CTileCountList& tiles)
{
    // Raised before use, so the first tile gets 1 and the third gets 3. The position alone makes
    // the number, so leaving out an entry here would shift the tiles that areas refer to.
    int32_t number = 0;
    for (const XmlElement& tile : FirstListEntries(below, QStringLiteral("TileList"), QStringLiteral("Tile"))) {
        tiles.Append(tile.attribute(QStringLiteral("name")), tile.attribute(QStringLiteral("dbName")),
                     tile.attribute(QStringLiteral("brandFull")), tile.attribute(QStringLiteral("brand")),
                     tile.attribute(QStringLiteral("sn")), FloatAttribute(tile, QStringLiteral("width")),
                     FloatAttribute(tile, QStringLiteral("height")), 0, 0, ++number,
                     FloatAttribute(tile, QStringLiteral("price")), tile.attribute(QStringLiteral("currency")));
        tiles.SetCurrentNames(tile.attribute(QStringLiteral("family")), tile.attribute(QStringLiteral("serie")), {});
    }
}

} // namespace

StoredTileCounts::StoredTileCounts(platform::UiServices& ui, CTileCountList& result) : m_ui(ui), m_result(result) {}

bool StoredTileCounts::OpenDocument(const QString& path)
{
    // Emptied before the load, so a document that fails to load leaves no tiles of the previous
    // one behind. The result, the error count and the last area's texts are kept.
    m_tiles.RemoveAll();
    m_document = XmlDocument();
    // Needed later, because the pattern files' paths are built from the document's path.
    m_documentPath = path;
    if (!LoadHostProjectXml(m_ui, m_document, path)) {
        ++m_errors;
        return false;
    }
    ReadTileList(m_document.root(), m_tiles);
    return true;
}

// Finds the tile by its number in the given list and adds the counts under that tile's own data. A
// number without a record, such as 5 in a list of three tiles, adds nothing and is not an error.
void StoredTileCounts::AddTile(const CTileCountList& tiles, int32_t number, int32_t count, int32_t cut, int32_t k)
{
    if (number == kNoTile)
        return;
    // Tiles are only found among those of the file being read.
    const CTileCount* tile = nullptr;
    for (const auto& record : tiles.Records()) {
        if (record->number == number) {
            tile = record.get();
            break;
        }
    }
    if (!tile)
        return;
    m_result.AddCount(tile->title, tile->databaseName, tile->brandFullName, tile->brand, tile->supplyNumber,
                      tile->width, tile->height, count, cut, k, tile->unitPrice, tile->currency);
    m_result.SetCurrentNames(tile->family, tile->serie, tile->texturePath);
}

// Adds the tiles of the area's pattern. False means only that the pattern file did not load; an
// area without a pattern id, or a document without patterns, adds nothing and succeeds.
bool StoredTileCounts::CountPatternTiles(const XmlElement& area)
{
    const int32_t patternId = IntAttribute(area, QStringLiteral("patternID"));
    if (patternId == kNoTile)
        return true;
    const QList<XmlElement> patterns =
        FirstListEntries(m_document.root(), QStringLiteral("PatternList"), QStringLiteral("Pattern"));
    if (patterns.isEmpty())
        return true;
    // A pattern id that names no pattern looks for the pattern file of an
    // empty name, which a save never writes: the area counts as broken.
    QString name;
    for (const XmlElement& pattern : patterns) {
        // The first pattern with the id is taken when several share it.
        if (IntAttribute(pattern, QStringLiteral("id")) == patternId) {
            name = pattern.attribute(QStringLiteral("name"));
            break;
        }
    }
    XmlDocument file;
    const QString path = PatternFilePath(PatternFilePrefix(m_documentPath), name, kPatternFileExtension);
    if (!LoadHostProjectXml(m_ui, file, path)) {
        // The other areas are still counted, but this error is enough for DomalProjectBudget to
        // show no budget.
        ++m_errors;
        return false;
    }
    CTileCountList patternTiles;
    const XmlElement pattern = file.elements(QStringLiteral("Pattern")).value(0);
    // Without a Pattern element the list stays empty, so the counts below find no tile and add
    // nothing.
    if (!pattern.isNull())
        ReadTileList(pattern, patternTiles);
    // Counts and tiles are paired by position: the second TileCount belongs to the pattern file's
    // second tile. With three tiles in the file, a fourth count is ignored.
    int32_t number = 0;
    for (const XmlElement& count :
         FirstListEntries(area, QStringLiteral("PatternTilesCountList"), QStringLiteral("TileCount"))) {
        AddTile(patternTiles, ++number, IntAttribute(count, QStringLiteral("tileCount")),
                IntAttribute(count, QStringLiteral("tileCountCut")), IntAttribute(count, QStringLiteral("tileCountK")));
    }
    return true;
}

bool StoredTileCounts::CountArea(const XmlElement& area)
{
    // The primary tile is counted the same way for both kinds, so they share one branch.
    switch (IntAttribute(area, QStringLiteral("paveType"))) {
    case kPrimaryAndSecondary:
    case kPrimary:
        AddTile(m_tiles, IntAttribute(area, QStringLiteral("primTileID")), IntAttribute(area, QStringLiteral("primTileCount")),
                IntAttribute(area, QStringLiteral("primTileCountCut")), IntAttribute(area, QStringLiteral("primTileCountK")));
        // Secondary tile attributes stored with any other paveType are ignored.
        if (IntAttribute(area, QStringLiteral("paveType")) == kPrimaryAndSecondary)
            AddTile(m_tiles, IntAttribute(area, QStringLiteral("secTileID")),
                    IntAttribute(area, QStringLiteral("secTileCount")),
                    IntAttribute(area, QStringLiteral("secTileCountCut")),
                    IntAttribute(area, QStringLiteral("secTileCountK")));
        break;
    case kPattern:
        // Returning here leaves out the decors too, so an area whose pattern file does not load
        // adds nothing at all.
        if (!CountPatternTiles(area))
            return false;
        break;
    default:
        break;
    }
    // The flag decides, not the list: a stored DecoratingList is not counted unless this attribute
    // is 1.
    if (area.attribute(QStringLiteral("bDecoratings")).compare(QLatin1String("1"), Qt::CaseInsensitive) != 0)
        return true;
    // Decor tile ids refer to the document's own list, even in an area laid with a pattern.
    for (const XmlElement& decor : FirstListEntries(area, QStringLiteral("DecoratingList"), QStringLiteral("Decorating")))
        AddTile(m_tiles, IntAttribute(decor, QStringLiteral("tileID")), IntAttribute(decor, QStringLiteral("tileCount")),
                IntAttribute(decor, QStringLiteral("tileCountCut")), IntAttribute(decor, QStringLiteral("tileCountK")));
    return true;
}

void StoredTileCounts::CountAreas(std::optional<int32_t> onlyArea)
{
    for (const XmlElement& area :
         FirstListEntries(m_document.root(), QStringLiteral("TileAreaList"), QStringLiteral("TileArea"))) {
        if (onlyArea && IntAttribute(area, QStringLiteral("iID")) != *onlyArea)
            continue;
        // Set before the counting, so LastAreaText also names an area whose pattern file then
        // fails to load.
        m_lastId = area.attribute(QStringLiteral("iID"));
        m_lastName = area.attribute(QStringLiteral("sID"));
        // A failed area does not end the loop; without onlyArea the rest are counted as usual.
        if (CountArea(area) && onlyArea)
            return;
    }
}

QString StoredTileCounts::LastAreaText() const
{
    // Filling both places in one call keeps a percent sign and digit inside the id text from being
    // taken for a place to fill. The leading space separates the text from the path it is appended
    // to.
    return QStringLiteral(" (%1,%2)").arg(m_lastId, m_lastName);
}

HostObjectName SplitHostObjectName(const QString& name)
{
    // The last colon splits, so the file name may contain one itself: "a:b.xml:7" gives "a:b.xml"
    // and 7. Without a colon the whole text is the file name and the area is 0.
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return {name, 0};
    return {name.left(colon), platform::LeadingInt(QStringView(name).mid(colon + 1))};
}

namespace {

// The document the host object belongs to, opened; false when it is refused.
bool OpenHostObjectDocument(CQuarnDomalProject& project, StoredTileCounts& counter, const QString& fileName,
                            QString& path)
{
    const std::optional<QString> listed = ListedDocumentPath(project.Document().Ui(), project.projectFolder, fileName,
                                                                 project.listPath);
    if (!listed)
        return false;
    path = *listed;
    return counter.OpenDocument(path);
}

// A document that is refused or does not load is passed over and the others are still counted.
// Only a failed load raises the counter's error count.
void CountListedDocuments(platform::UiServices& ui, const QString& listPath, const QString& folder,
                          const QList<CQuarnDomalProject::Entry>& entries, StoredTileCounts& counter)
{
    for (const CQuarnDomalProject::Entry& entry : entries) {
        const std::optional<QString> path = ListedDocumentPath(ui, folder, entry.fileName, listPath);
        if (path && counter.OpenDocument(*path))
            counter.CountAreas();
    }
}

} // namespace

void ReadAreaTileCounts(CQuarnDomalProject& project, const QString& hostObjectName, const ShowStoredBudget& show)
{
    // Declared before the counter, which keeps a reference to it and adds to it while reading.
    CTileCountList counts;
    StoredTileCounts counter(project.Document().Ui(), counts);
    const HostObjectName object = SplitHostObjectName(hostObjectName);
    QString path;
    if (!OpenHostObjectDocument(project, counter, object.fileName, path))
        return;
    counter.CountAreas(object.areaId);
    // Reached with an empty list when the document opens but no area has the number; a document
    // that does not open never gets this far.
    show(path, counts);
}

void ReadDocTileCounts(CQuarnDomalProject& project, const QString& hostObjectName, const ShowStoredBudget& show)
{
    CTileCountList counts;
    StoredTileCounts counter(project.Document().Ui(), counts);
    QString path;
    // The area number in the name, if there is one, is dropped here, since all areas are counted.
    if (!OpenHostObjectDocument(project, counter, SplitHostObjectName(hostObjectName).fileName, path))
        return;
    counter.CountAreas();
    // The area text is complete only after CountAreas, which sets it.
    show(path + counter.LastAreaText(), counts);
}

void ReadProjectTileCounts(CQuarnDomalProject& project, const ShowStoredBudget& show)
{
    CTileCountList counts;
    CollectProjectTileCounts(project, counts);
    show(project.listPath, counts);
}

void CollectProjectTileCounts(CQuarnDomalProject& project, CTileCountList& counts)
{
    // The error count ends with this counter, so callers get the sums of whatever could be read.
    StoredTileCounts counter(project.Document().Ui(), counts);
    CountListedDocuments(project.Document().Ui(), project.listPath, project.projectFolder, project.Entries(), counter);
}

int32_t DomalProjectBudget(platform::UiServices& ui, const QString& listPath, const ShowStoredBudget& show)
{
    XmlDocument list;
    if (!LoadHostProjectXml(ui, list, listPath))
        return -1;
    // Other well-formed XML loads too, so this element is what identifies a host-project list.
    if (list.elements(QStringLiteral("QuarnDomalProject")).isEmpty())
        return -1;
    QList<CQuarnDomalProject::Entry> entries;
    for (const XmlElement& document : list.elements(QStringLiteral("QuarnDoc")))
        entries.append({document.attribute(QStringLiteral("fileName")), 0});
    CTileCountList counts;
    StoredTileCounts counter(ui, counts);
    CountListedDocuments(ui, listPath, GetProjectFolder(listPath), entries, counter);
    // Checked after all documents were tried. One broken file withholds the budget, as partial
    // sums would look like the whole project's.
    if (counter.Errors() > 0) {
        ui.messageBox(kStrBrokenHostProject, platform::MessageIcon::Exclamation);
        return 0;
    }
    show(listPath, counts);
    return 0;
}
