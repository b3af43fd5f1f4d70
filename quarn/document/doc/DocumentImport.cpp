// Importing the tile areas of another project file: with their databases,
// tiles, patterns and decors at their source places (or moved), or only
// their outlines for placing them with the mouse.
#include "doc/parts/DocumentImport.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentDatabases.h"
#include "doc/DocumentFrame.h"
#include "doc/IDocumentView.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/IPatternBar.h"

#include "area/CTileArea.h"
#include "pattern/CPattern.h"
#include "projectfile/DatabasesXml.h"
#include "projectfile/LoadRefusal.h"
#include "projectfile/PatternFileName.h"
#include "projectfile/PatternListXml.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectHeaderXml.h"
#include "projectfile/TileAreaListXml.h"
#include "projectfile/TileXml.h"
#include "tile/CAreaTile.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"
#include "DocumentStringIds.h"

#include <algorithm>

namespace {

// A pattern name no other pattern of the list has: the name itself, or
// with " (2)", " (3)", ... appended.
QString UniquePatternName(const CPatternList& patterns, const CPattern& pattern)
{
    // The pattern itself is skipped by its address, so its own entry in the list does not count as
    // taken.
    const auto taken = [&](const QString& name) {
        for (int32_t i = 0; i < patterns.GetCount(); ++i) {
            const CPattern* other = patterns.GetAt(i);
            if (other != &pattern && other->name == name)
                return true;
        }
        return false;
    };
    // Each try starts again from pattern.name: with "A" and "A (2)" taken the result is "A (3)",
    // not "A (2) (3)".
    QString name = pattern.name;
    for (int32_t n = 2; taken(name); ++n)
        name = pattern.name + QStringLiteral(" (%1)").arg(n);
    return name;
}

} // namespace

// Gives how far imported areas move in y to suit this project's workspace height: 5000 here and
// 3000 in the source give 2000. A root with neither width nor height gives 0. The refusal of
// ReadRootAttributes() is not looked at, since LoadImportSource() has already turned such a root
// away.
int32_t DocumentImport::ImportHeightShift(const platform::XmlElement& root) const
{
    ProjectRootAttributes source;
    ReadRootAttributes(root, source);
    const bool sized = root.hasAttribute(QStringLiteral("width")) || root.hasAttribute(QStringLiteral("height"));
    return sized ? Project().workspaceHeight - source.workspaceHeight : 0;
}

// A null element tells the caller to stop. The document is the caller's, and both callers keep it
// in scope for as long as they read from the root.
platform::XmlElement DocumentImport::LoadImportSource(platform::XmlDocument& file, const QString& path)
{
    // The limit has to be in place before load() parses the file.
    file.setElementLimit(projectfile::kElementLimit);
    file.setReadOnly(true);
    if (!file.load(path)) {
        Doc().ShowXmlParseError(file.error(), path);
        return {};
    }
    const platform::XmlElement root = ProjectRoot(file);
    ProjectRootAttributes size;
    if (root.isNull())
        return {};
    // Only the refusal matters here; the values read are dropped, and ImportHeightShift() reads
    // them again.
    if (LoadRefusal refusal = ReadRootAttributes(root, size)) {
        Doc().ReportRefusal(refusal, path);
        return {};
    }
    return root;
}

// Every check that can refuse the file comes before the first change to the project. After that
// the import runs to its end, and false then means that the tiles or areas were not read
// completely, not that the project is unchanged.
bool DocumentImport::ImportAreas(const QString& path, bool deleteAreas, QPoint from, QPoint to)
{
    platform::XmlDocument file;
    const platform::XmlElement root = LoadImportSource(file, path);
    if (root.isNull())
        return false;
    // What the project reader refuses changes nothing here either.
    if (LoadRefusal refusal = Doc().CheckTilesAndAreas(root)) {
        Doc().ReportRefusal(refusal, path);
        return false;
    }

    // The project changes from here on, and the undo steps from before the import are dropped.
    Project().undo.RemoveAll();
    Doc().SetModifiedFlag(true);
    // Only the areas go. The project's patterns stay, so the imported ones still need new ids and
    // names.
    if (deleteAreas)
        Project().tileAreas.RemoveAll();
    Project().tileAreas.UnpickAll();
    Project().tileAreas.ClearSelection();
    IDocumentView* view = Doc().View();
    // No return lies between this and SetBusy(false) below; one added there would leave the view
    // busy.
    if (view)
        view->SetBusy(true);

    const int32_t heightShift = ImportHeightShift(root);
    // The databases are opened before the tiles are read, because the tile lookup finds nothing in
    // a database that is not open.
    ImportDatabases(root);
    FileTiles tiles;
    bool tilesMissing = false;
    bool complete =
        !ReadUsedTilesXml(root, Doc().Roles(), Doc().TileLookup(), TilePositionsInUse(root), tiles, tilesMissing);
    // Joined with the old value, so an import that finds all its tiles does not clear an earlier
    // flag; the message below then appears for those tiles too.
    Project().tilesMissing = Project().tilesMissing || tilesMissing;
    PatternIdMap patternIds;
    const std::vector<CPattern*> patterns = ImportPatterns(root, patternIds);
    std::vector<LoadedTileArea> areas;
    // The call stands to the left of && so that the areas are read even when the tiles already
    // made complete false.
    complete = !ReadTileAreaListXml(root, Doc().Roles(), tiles, areas) && complete;
    for (LoadedTileArea& loaded : areas) {
        // The area leaves its smart pointer here and is handed to the project's list by Add()
        // below.
        CTileArea* area = loaded.area.release();
        // A host surface, the area's number and level belong to the source
        // project.
        area->isUserWallId = false;
        area->userWallId = area->userSideIndex = area->userIcType = 0;
        area->changeDMOrientation = false;
        // -1 stands for no pattern. An id that the map does not know also becomes -1, as the bare
        // number could belong to a different pattern of this project.
        if (area->patternID != -1) {
            const auto id = patternIds.find(area->patternID);
            area->patternID = id != patternIds.end() ? id->second : -1;
        }
        // The whole area follows, its laying origin and decors included.
        area->Move(QPoint(0, 0), QPoint(0, heightShift));
        // The second move comes on top of the height shift: with a shift of 2000, from (0, 0) and
        // to (500, 0), the area ends 500 further in x and 2000 in y.
        area->Move(from, to);
        Project().tileAreas.Add(area, true, true);
    }
    // Read before the usage is recounted and the areas are laid again, so that both work on
    // patterns with their file contents.
    ReadImportedPatternFiles(path, patterns);

    Project().patterns.RecountUsage();
    Doc().TileDatabases().RecountDatabaseUse();
    Project().selectedOpening = nullptr;
    Project().paveEnv.hlines.DeselectHLines();
    Project().patternEnv.hlines.DeselectHLines();
    Doc().Frame().patternBar->RefreshPatternBar();
    Project().tileAreas.RelayAll();
    if (view) {
        view->SetBusy(false);
        view->ZoomAll();
        view->OnSelectArea();
    }
    // The count covers this import alone, since ReadImportedPatternFiles() sets it to 0 first.
    if (Project().patternFileFailures > 0)
        Doc().Ui().messageBox(kStrPatternFilesFailed, platform::MessageIcon::Exclamation);
    if (Project().tilesMissing)
        Doc().Ui().messageBox(kStrTilesMissing, platform::MessageIcon::Information);
    if (Doc().RemoveInvalidObjects(false) > 0)
        Doc().Ui().messageBox(kStrInvalidObjectsRemoved, platform::MessageIcon::Information);
    return complete;
}

// Opens the source's databases that are not open yet. File name and version must both match for
// one to count as open, so another version of an open file is opened beside it.
void DocumentImport::ImportDatabases(const platform::XmlElement& root)
{
    const bool hadDatabases = Databases().openCount > 0;
    if (const std::optional<DatabasesXml> section = ReadDatabasesXml(root)) {
        for (const DatabaseEntryXml& entry : section->databases) {
            if (Doc().TileDatabases().FindOpenDatabase(entry.fileName, entry.version))
                continue;
            // Without a free slot the database is not opened; its tiles are
            // then reported as not found.
            const int32_t identifier = Databases().ids.Allocate();
            if (identifier == CIdPool::kPoolFull)
                continue;
            Doc().TileDatabases().OpenProjectDatabase(entry, identifier);
        }
    }
    // Counted again after the loop. The bars are reloaded only if the first open database came
    // with this import; otherwise they keep what they show.
    if (Databases().openCount == 0)
        Doc().TileDatabases().ReportNoDatabases();
    else if (!hadDatabases)
        Doc().Catalogue().ReloadCatalogueBars(0);
}

// Adds the file's patterns behind the project's and fills ids with the way from a file id to the
// project's id. File ids are shifted by the largest id in use: with 5 as the largest, 1 and 2
// become 6 and 7. In a project without patterns the shift is 0.
std::vector<CPattern*> DocumentImport::ImportPatterns(const platform::XmlElement& root, PatternIdMap& ids)
{
    int32_t largest = 0;
    for (int32_t i = 0; i < Project().patterns.GetCount(); ++i)
        largest = std::max(largest, Project().patterns.GetAt(i)->id);
    CPatternList file(Doc().Roles());
    const PatternIdMap fileIds = ReadPatternListXml(root, file);
    std::vector<CPattern*> added;
    for (int32_t i = 0; i < file.GetCount(); ++i) {
        const CPattern* read = file.GetAt(i);
        // The last argument can be true only for the file's active pattern, and only if no project
        // id was above 0.
        added.push_back(Project().patterns.Add(read->id + largest, read->name, largest == 0 && read == file.Active()));
    }
    // Ids moved past 31 or onto a taken one get free ones; the areas follow.
    const PatternIdMap renumbered = Project().patterns.RenumberIds();
    // The shift comes first, then the renumbering: with 30 as the largest id, file id 2 becomes
    // 32, and if that was renumbered to 4, areas with pattern 2 get 4.
    const auto projectId = [&](int32_t fileId) {
        const int32_t shifted = fileId + largest;
        const auto moved = renumbered.find(shifted);
        return moved != renumbered.end() ? moved->second : shifted;
    };
    for (int32_t i = 0; i < file.GetCount(); ++i)
        ids[file.GetAt(i)->id] = projectId(file.GetAt(i)->id);
    // These entries are written second, so they win where an id is in both loops.
    for (const auto& [fileId, readId] : fileIds)
        ids[fileId] = projectId(readId);
    return added;
}

void DocumentImport::ReadImportedPatternFiles(const QString& projectPath, const std::vector<CPattern*>& patterns)
{
    Project().patternFileFailures = 0;
    const QString prefix = PatternFilePrefix(projectPath);
    for (CPattern* pattern : patterns) {
        // The file lies beside the source project under the name used there, so it is read before
        // the pattern is renamed. A pattern whose file fails stays in the list and is only
        // counted.
        if (!Doc().ReadPatternXml(PatternFilePath(prefix, pattern->name, kPatternFileExtension), *pattern))
            ++Project().patternFileFailures;
        // Saved under one name, two patterns would share one pattern file.
        pattern->name = UniquePatternName(Project().patterns, *pattern);
    }
}

// Leaves the project as it is and only fills imported. The areas get the same height shift as in
// ImportAreas(), so the outlines lie where an import without a further move would put them.
bool DocumentImport::ImportAreaGeometry(const QString& path, ImportedOutlines& imported)
{
    // Emptied first, because the bounds below only widen and a failed load must not leave outlines
    // from an earlier call.
    imported = ImportedOutlines();
    platform::XmlDocument file;
    const platform::XmlElement root = LoadImportSource(file, path);
    if (root.isNull())
        return false;
    // Outlines need no tiles, so the areas are read against an empty list and no database is
    // opened.
    CTileList noTiles(Doc().Roles());
    std::vector<LoadedTileArea> areas;
    if (LoadRefusal refusal = ReadTileAreaListXml(root, Doc().Roles(), noTiles, areas)) {
        Doc().ReportRefusal(refusal, path);
        return false;
    }
    const int32_t heightShift = ImportHeightShift(root);
    for (const LoadedTileArea& loaded : areas) {
        CTileArea& area = *loaded.area;
        // Moved before the outline is prepared, so that the vertices measured below are the
        // shifted ones.
        area.Move(QPoint(0, 0), QPoint(0, heightShift));
        area.PrepareOutline();
        for (const QPoint& vertex : area.workOutline) {
            imported.left = std::min(imported.left, vertex.x());
            imported.top = std::min(imported.top, vertex.y());
            imported.right = std::max(imported.right, vertex.x());
            imported.bottom = std::max(imported.bottom, vertex.y());
        }
        imported.outlines.push_back(area.workOutline);
    }
    return true;
}
