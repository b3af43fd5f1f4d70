// The project file as a whole: saving, loading and the order of its
// sections. The sections themselves are in projectfile/.
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentOffer.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/ICoordinateBars.h"
#include "doc/IPatternBar.h"

#include "doc/ProjectFileContent.h"
#include "doc/SavedDatabases.h"
#include "filewrite/InterruptedSaveText.h"
#include "filewrite/OutputFiles.h"
#include "hostside/HostSideLimits.h"
#include "hostside/IHostSideLookup.h"

#include "projectfile/DatabasesXml.h"
#include "projectfile/EnvironmentXml.h"
#include "projectfile/LoadRefusal.h"
#include "projectfile/OutlineListXml.h"
#include "projectfile/PatternListXml.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/PatternFileName.h"
#include "projectfile/ProjectHeaderXml.h"
#include "projectfile/ProjectXmlText.h"
#include "projectfile/TileAreaListXml.h"
#include "projectfile/TileXml.h"

#include "tile/CAreaTile.h"

#include "files/AtomicFileSet.h"
#include "files/FileSetRecovery.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "text/PathText.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "xml/XmlStreamedDocument.h"
#include "AppStringIds.h"
#include "DocumentStringIds.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <malloc.h>
#include <utility>

namespace {


// Answers every tile with "database missing": the tiles are built from
// their elements.
class ElementOnlyLookup final : public IProjectTileLookup
{
public:
    std::unique_ptr<CAreaTile> LoadProjectTile(const ProjectTileQuery&, uint8_t& loadResult) override
    {
        loadResult = tilebits::kDatabaseMissing;
        return nullptr;
    }
};

// Reads the tiles from their elements and checks the areas against them,
// for the refusals alone: whatever is read is dropped.
LoadRefusal CheckFileTilesAndAreas(const platform::XmlElement& root, const EngineRoles& host)
{
    ElementOnlyLookup elementsOnly;
    FileTiles tiles;
    bool tilesMissing = false;
    LoadRefusal refusal = ReadUsedTilesXml(root, host, elementsOnly, TilePositionsInUse(root), tiles, tilesMissing);
    if (!refusal)
        refusal = CheckTileAreaListXml(root, host, tiles);
    return refusal;
}

bool EndsWithXml(const QString& path) { return path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive); }


} // namespace

LoadRefusal CQuarnDoc::CheckTilesAndAreas(const platform::XmlElement& root)
{
    return CheckFileTilesAndAreas(root, *this);
}

bool CQuarnDoc::IsProjectFile(const QString& path)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    document.setReadOnly(true);
    return document.load(path) && projectfile::HoldsProject(document);
}

bool CQuarnDoc::ReadProjectToOpen(const QString& path)
{
    m_readToOpen.reset();
    auto document = std::make_shared<platform::XmlDocument>();
    if (LoadRefusal refusal = ReadProjectFile(path, *document)) {
        ReportRefusal(refusal, path);
        return false;
    }
    if (!projectfile::HoldsProject(*document)) {
        Ui().messageBox(kStrNotAProject, platform::MessageIcon::Exclamation);
        return false;
    }
    m_readToOpenPath = path;
    m_readToOpen = std::move(document);
    return true;
}

LoadRefusal CQuarnDoc::ReadProjectFile(const QString& path, platform::XmlDocument& document)
{
    // A save of this project that a crash interrupted is finished first, so
    // that the files read are of one save. The project's files lie beside
    // the file a link leads to, as a save writes them.
    if (const std::optional<SaveRefusal> unresolved = FinishInterruptedSave(ProjectFileOnDisk(path), true))
        ShowFileNotice(unresolved->id, unresolved->text, platform::MessageIcon::Exclamation);
    // Read-only: libxml2's own tree takes some 5 KB for an element of twenty
    // attributes, 5 GB at the element limit.
    document.setElementLimit(m_context.elementLimit);
    LimitProjectFileCounts(document);
    document.setReadOnly(true);
    if (!document.load(path))
        return LoadRefusal::FromXmlError(document.error(), path);
    return {};
}

// ---- Saving ----

bool CQuarnDoc::OnSaveDocument(const QString& requestedPath, const std::optional<FileAlongside>& alongside)
{
    // A save that a laying's progress let through would find the project
    // half laid.
    if (IsLayingRunning()) {
        Ui().messageBox(kStrSaveFailed, platform::MessageIcon::Stop);
        return false;
    }
    m_project.undo.RemoveAll();
    // The file the project was opened from or saved to keeps its name; a
    // name without ".xml" gets it only as the name of a new file.
    const bool ownFile = m_patternDesign->HoldsPatternFilesAt(ProjectFileOnDisk(requestedPath));
    const QString path =
        EndsWithXml(requestedPath) || ownFile ? requestedPath : requestedPath + QStringLiteral(".xml");

    QString cancelledArea;
    // The user cancelled a count: the file keeps its last whole counts
    // rather than take figures of an area that is no longer what it held.
    if (!PrepareProjectWrite(cancelledArea)) {
        ReportFileError(platform::FormatResStr(kStrSaveCancelledByLaying, cancelledArea), false);
        return false;
    }
    const std::optional<SaveRefusal> refusal = WriteProjectFiles(path, PatternFileWrite::Save, alongside);
    // The file's text and the heap pages its making freed go back to the
    // system rather than stay with the program while it waits.
    malloc_trim(0);
    // One box tells why and that nothing changed: the caller adds none.
    if (refusal) {
        Ui().messageBox(refusal->id, refusal->text + u'\n' + platform::LoadStr(kStrProjectNotSaved),
                        platform::MessageIcon::Stop);
        return false;
    }
    m_project.noFile = false;
    m_pathName = path;
    SetTitle(PathGetTitle(path));
    return true;
}

std::optional<QString> CQuarnDoc::WriteProjectCopy(const QString& path, const FileAlongside& alongside)
{
    QString cancelledArea;
    if (!PrepareProjectWrite(cancelledArea))
        return platform::FormatResStr(kStrSaveCancelledByLaying, cancelledArea);
    if (const std::optional<SaveRefusal> refusal = WriteProjectFiles(path, PatternFileWrite::Snapshot, alongside))
        return refusal->text;
    return std::nullopt;
}

std::optional<SaveRefusal> CQuarnDoc::WriteProjectFiles(const QString& path, PatternFileWrite mode,
                                                        const std::optional<FileAlongside>& alongside)
{
    // A link is followed once, for the whole set of files.
    const QString target = ProjectFileOnDisk(path);
    const bool tell = mode == PatternFileWrite::Save;
    // With a file alongside (a host project's list one folder above), the
    // journal lies beside that file, where the whole set lies, so that the
    // set copied whole after a crash recovers itself.
    const QString journalOwner = alongside ? alongside->path : target;
    if (alongside) {
        if (std::optional<SaveRefusal> interrupted =
                FinishInterruptedSave(journalOwner, tell, QString(), QFileInfo(target).absolutePath()))
            return interrupted;
    }
    if (std::optional<SaveRefusal> interrupted =
            FinishInterruptedSave(target, tell, alongside ? alongside->path : QString()))
        return interrupted;
    SaveRefusal refusal;
    m_patternDesign->CheckPatternFiles(target, mode, refusal);
    if (!refusal.text.isEmpty())
        return refusal;

    platform::AtomicFileSet files(journalOwner);
    if (mode == PatternFileWrite::Save)
        m_patternDesign->StageRemovedPatternFiles(files, target);
    // The project's text goes into the set's file as it is made; one the
    // load would refuse gives the file up, and the old file stays. The file
    // alongside goes last: an interrupted commit that renamed it had
    // renamed the project's files before.
    const auto writeProject = [this, &target, &refusal](platform::FileSetStream& stream) {
        return WriteProjectText(stream, QFileInfo(target).absolutePath(), refusal);
    };
    if (m_patternDesign->StagePatternFiles(files, PatternFilePrefix(target), mode)
        && files.AddStreamed(target, writeProject) && (!alongside || files.Add(alongside->path, alongside->bytes))
        && files.Commit()) {
        if (mode == PatternFileWrite::Save)
            m_patternDesign->RememberPatternFiles(target);
        return std::nullopt;
    }
    if (!refusal.text.isEmpty())
        return refusal;
    // The system's own words go to the log; the user reads the program's.
    qWarning().noquote() << files.FailedPath() << files.FailureReason();
    refusal.Add(kStrFileNotSaved,
                FileNotSavedText(files.FailedPath(), files.FailureCode(), files.FailedKind()));
    return refusal;
}

std::optional<SaveRefusal> CQuarnDoc::FinishInterruptedSave(const QString& path, bool tell, const QString& alongside,
                                                            const QString& documentsFolder)
{
    platform::FileSetScope scope;
    if (!alongside.isEmpty())
        scope.files.push_back(alongside);
    if (!documentsFolder.isEmpty())
        scope.nameFolders.push_back(documentsFolder);
    const platform::FileSetRecovery recovery = platform::FinishInterruptedFileSet(path, {}, scope);
    switch (recovery.outcome) {
    case platform::FileSetRecovery::Outcome::None:
        return std::nullopt;
    case platform::FileSetRecovery::Outcome::Completed:
    case platform::FileSetRecovery::Outcome::RolledBack: {
        const uint32_t id = recovery.outcome == platform::FileSetRecovery::Outcome::Completed
                                ? kStrSaveResumedCompleted
                                : kStrSaveResumedRolledBack;
        const QString text = platform::FormatResStr(id, path);
        qInfo().noquote() << text;
        if (tell)
            ShowFileNotice(id, text, platform::MessageIcon::Information);
        return std::nullopt;
    }
    case platform::FileSetRecovery::Outcome::Unresolved:
        break;
    }
    if (recovery.failure != 0)
        qWarning().noquote() << recovery.failedPath << std::strerror(recovery.failure);
    SaveRefusal refusal;
    refusal.Add(kStrSaveResumeFailed, platform::FormatResStr(kStrSaveResumeFailed, path, recovery.failedPath,
                                                             InterruptedSaveReasonText(recovery), recovery.journal));
    return refusal;
}

bool CQuarnDoc::PrepareProjectWrite(QString& cancelledArea)
{
    // The stored counts must be current. Areas off every wall stay: only the
    // explicit command and the load remove invalid objects.
    m_project.patterns.RecountUsage();
    m_layingProgress.TakeCancelledArea();
    m_project.tileAreas.CountAll();
    cancelledArea = m_layingProgress.TakeCancelledArea();
    // The cancelled area was left unlaid: the next save counts it again.
    if (!cancelledArea.isEmpty()) {
        m_project.tileAreas.CountsChanged();
        return false;
    }
    TileDatabases().RecountDatabaseUse();
    return true;
}

bool CQuarnDoc::WriteProjectText(platform::FileSetStream& stream, const QString& spillFolder, SaveRefusal& refusal)
{
    platform::XmlStreamedDocument document(
        kProjectRootName, m_context.elementLimit, [&stream](QByteArrayView text) { return stream.write(text); },
        spillFolder);
    QString unopenableTile;
    if (m_pView)
        m_pView->SetBusy(true);
    WriteXml(document, &unopenableTile);
    if (m_pView)
        m_pView->SetBusy(false);
    // A file the load would refuse is not written. Its elements are counted
    // as the load counts them, those of the file.
    if (document.elementCount() > m_context.elementLimit)
        refusal.Add(kStrTooManyElementsToSave, platform::FormatResStr(kStrTooManyElementsToSave, m_context.elementLimit));
    if (unopenableTile.isEmpty())
        unopenableTile = UnopenableTileElement(document.root());
    if (!unopenableTile.isEmpty())
        refusal.Add(kStrTileWouldNotOpen, platform::FormatResStr(kStrTileWouldNotOpen, unopenableTile));
    return refusal.text.isEmpty() && document.finish();
}

// The save's own writer, its text dropped as it is made. The tile counts
// are taken as they stand: a save lays again only areas changed since.
bool CQuarnDoc::SaveFitsElementLimit()
{
    m_project.patterns.RecountUsage();
    TileDatabases().RecountDatabaseUse();
    platform::XmlStreamedDocument counted(kProjectRootName, m_context.elementLimit);
    WriteXml(counted, nullptr);
    return counted.elementCount() <= m_context.elementLimit;
}

void CQuarnDoc::WriteXml(platform::XmlStreamedDocument& document, QString* unopenableTile)
{
    platform::XmlElement root = document.root();
    WriteRootAttributes(root, ProductText(), m_project.workspaceWidth, m_project.workspaceHeight);
    WriteOrderXml(root, m_offer->Order());
    WritePropertiesXml(root, CurrentProperties());
    WritePaveEnvironmentXml(root, m_project.paveEnv, m_project.paveCoords);
    WritePatternEnvironmentXml(root, m_project.patternEnv, m_project.patternCoords);
    WriteDatabasesXml(root, TileDatabases().CurrentDatabasesSection());
    TileListWriter tiles(root);
    WriteWallListXml(root, m_project.walls, QSize(m_project.workspaceWidth, m_project.workspaceHeight));
    WriteHoleListXml(root, m_project.openings);
    // Each area and its tiles are turned into text as soon as they are
    // written: a project of many areas never stands whole in memory, and
    // one of more elements than a file may hold stops where it passes them.
    // A tile the load would refuse stops it too (checked before its text
    // goes).
    WriteTileAreaListXml(
        root, m_project.tileAreas, m_project.patterns, tiles,
        [this](const CAreaTile& tile) { return TileDatabases().OpenDatabaseText(tile); },
        [&document, &tiles, unopenableTile](const platform::XmlElement& areaList) {
            if (unopenableTile && !(*unopenableTile = UnopenableTileElement(tiles.List())).isEmpty())
                return false;
            return document.flushChildren(tiles.List()) && document.flushChildren(areaList);
        });
    WritePatternListXml(root, m_project.patterns);
}

// ---- Loading ----

// The whole file is read before anything of the open project changes; a
// refusal shows its reason and leaves the project, its path, title and
// modified mark as they were.
bool CQuarnDoc::SaveProjectFile(const QString& path)
{
    if (!OnSaveDocument(path))
        return false;
    if (!IsHostMacroMode())
        SetModifiedFlag(false);
    return true;
}

bool CQuarnDoc::LoadDocument(const QString& path, bool wallsFromFile, bool* wallsChanged)
{
    if (wallsChanged)
        *wallsChanged = false;
    // The project's files lie beside the file a link leads to, as a save
    // writes them.
    const QString onDisk = ProjectFileOnDisk(path);
    ProjectFileContent content;
    // What File Open's check read, else the file read now.
    std::shared_ptr<const platform::XmlDocument> read = std::exchange(m_readToOpen, nullptr);
    if (std::exchange(m_readToOpenPath, QString()) != path)
        read = nullptr;
    LoadRefusal refusal;
    if (!read) {
        auto document = std::make_shared<platform::XmlDocument>();
        refusal = ReadProjectFile(path, *document);
        read = std::move(document);
    }
    const platform::XmlElement root = refusal ? platform::XmlElement() : ProjectRoot(*read);
    if (!refusal && root.isNull()) {
        refusal = {LoadRefusal::Reason::NotAProject};
    } else if (!refusal) {
        if (m_pView)
            m_pView->SetBusy(true);
        refusal = ReadXml(root, wallsFromFile, content);
        if (m_pView)
            m_pView->SetBusy(false);
    }
    if (refusal) {
        ReportRefusal(refusal, path);
        return false;
    }
    CDomalSideRecordList hostSides = wallsFromFile ? CDomalSideRecordList() : HostSidesOf(root);
    if (!DomalSidesFitWorkspace(hostSides)) {
        // The host's sides cannot be laid out: the file's own walls stay.
        if (m_context.hostMacroMode)
            CollectMessage(DomalSidesRefusal());
        else
            Ui().messageBox(kStrHostSidesTooLarge, DomalSidesRefusal(), platform::MessageIcon::Exclamation);
        hostSides.clear();
    }

    // A document of a host project is loaded by its full path; its name
    // within the project folder is what the host project lists.
    m_host->m_binding.fileName = QFileInfo(path).isAbsolute() ? PathGetFileName(path) : QString();
    m_host->m_binding.changeId = 0;
    m_project.tileAreas.RemoveAll();
    m_project.pickedWall = nullptr;
    m_project.selectedOpening = nullptr;
    ClearWallOutlines();
    ClearOpeningOutlines();
    m_project.paveEnv.hlines.DeleteHLines();
    ApplyXml(root, std::move(content));
    if (!hostSides.empty()) {
        const bool changed = TakeHostSides(root, hostSides);
        if (wallsChanged)
            *wallsChanged = changed;
    }
    LoadPatternFiles(PatternFilePrefix(onDisk));
    m_patternDesign->RememberPatternFiles(onDisk);
    // The program writes more elements than some files hold (a count list
    // for every area, a tile for every use): a project whose save could not
    // be opened again is refused now, not at its first save. It has
    // replaced the one open before, which a save would write over with it:
    // an empty, untitled project takes its place.
    if (!SaveFitsElementLimit()) {
        ClearRefusedProject();
        LoadRefusal tooLarge{LoadRefusal::Reason::SaveTooLarge};
        ReportRefusal(tooLarge, path);
        return false;
    }

    RebuildAfterLoad();
    // Unchanged also while the notices' boxes turn the event loop (an
    // autosave tick then finds nothing to copy).
    m_modified = false;
    m_project.noFile = false;
    m_project.tileAreas.RelayAll();
    if (m_pView) {
        m_pView->ZoomAll();
        m_pView->OnSelectArea();
    }
    ShowLoadNotices();
    // The project is what the file holds: what the open itself left out (an
    // area off every wall) is still in the file, and a save offered now would
    // write a smaller project over it.
    m_modified = false;
    return true;
}

void CQuarnDoc::ClearRefusedProject()
{
    m_project.walls.clear();
    m_project.openings.clear();
    m_host->m_binding.fileName.clear();
    m_host->m_binding.isDomalProject = false;
    m_patternDesign->ForgetPatternFiles();
    m_pathName.clear();
    m_project.noFile = true;
    ResetProject();
    m_modified = false;
}

CDomalSideRecordList CQuarnDoc::HostSidesOf(const platform::XmlElement& root) const
{
    if (!m_host->m_hostSideLookup)
        return {};
    auto keys = [&root](const QString& list, const QString& entry) {
        std::vector<StoredHostKey> found;
        const platform::XmlElement element = projectfile::FirstDescendant(root, list);
        for (const platform::XmlElement& outline : element.isNull() ? QList<platform::XmlElement>()
                                                                   : element.descendants(entry))
            found.push_back({projectfile::IntAttribute(outline, QStringLiteral("id")),
                             projectfile::IntAttribute(outline, QStringLiteral("sideIndex")),
                             projectfile::IntAttribute(outline, QStringLiteral("constructionType"))});
        return found;
    };
    return m_host->m_hostSideLookup->SidesOfStoredOutlines(keys(QStringLiteral("WallList"), QStringLiteral("Wall")),
                                                   keys(QStringLiteral("HoleList"), QStringLiteral("Hole")));
}

bool CQuarnDoc::TakeHostSides(const platform::XmlElement& root, CDomalSideRecordList& sides)
{
    ClearWallOutlines();
    ClearOpeningOutlines();
    Host().UnfoldDomalSides(sides);
    // The file's outlines were checked by the read; here they are compared only.
    if (!CompareOutlineListsXml(root, m_project.walls, m_project.openings).changed)
        return false;
    const QString text = platform::LoadStr(kStrHostProjectChanged).arg(m_host->m_binding.fileName);
    if (m_context.hostMacroMode)
        CollectMessage(text);
    if (!m_context.isQuiet || !m_context.isQuiet())
        Ui().messageBox(kStrHostProjectChanged, text, platform::MessageIcon::Information);
    return true;
}

LoadRefusal CQuarnDoc::ReadXml(const platform::XmlElement& root, bool wallsFromFile, ProjectFileContent& content)
{
    if (LoadRefusal refusal = ReadRootAttributes(root, content.root))
        return refusal;
    ProjectProperties properties = CurrentProperties();
    if (ReadPropertiesXml(root, properties))
        content.properties = properties;
    if (LoadRefusal refusal = ReadPaveEnvironmentXml(root, wallsFromFile, content.pave))
        return refusal;
    if (LoadRefusal refusal = ReadPatternEnvironmentXml(root, content.pattern))
        return refusal;
    // Without the host link the stored outlines are the walls, as when no
    // host element of the file is found.
    if (LoadRefusal refusal = ReadOutlineListsXml(root, content.walls, content.openings).refusal)
        return refusal;
    // Opening the databases changes the document and asks questions: the
    // tiles and areas are checked first, without databases, so that most
    // refused files change nothing.
    if (LoadRefusal refusal = CheckFileTilesAndAreas(root, *this))
        return refusal;
    // A catalogue's record can still refuse the file (a tile beyond the
    // limits): the databases open before are put back then.
    SavedDatabases saved = TileDatabases().SaveDatabases();
    TileDatabases().ReadDatabasesSection(root);
    LoadRefusal refusal = ReadCatalogueTilesAndAreas(root, content);
    if (refusal)
        TileDatabases().RestoreDatabases(saved);
    return refusal;
}

LoadRefusal CQuarnDoc::ReadCatalogueTilesAndAreas(const platform::XmlElement& root, ProjectFileContent& content)
{
    if (LoadRefusal refusal =
            ReadUsedTilesXml(root, *this, *this, TilePositionsInUse(root), content.tiles, content.tilesMissing))
        return refusal;
    content.patterns = std::make_unique<CPatternList>(*this);
    content.patternIds = ReadPatternListXml(root, *content.patterns);
    return ReadTileAreaListXml(root, *this, content.tiles, content.areas);
}

void CQuarnDoc::ApplyXml(const platform::XmlElement& root, ProjectFileContent content)
{
    m_project.tilesMissing = content.tilesMissing;
    m_host->m_binding.isDomalProject = content.root.isDomalProject;
    m_project.workspaceWidth = content.root.workspaceWidth;
    m_project.workspaceHeight = content.root.workspaceHeight;
    if (content.properties)
        ApplyProperties(*content.properties);
    m_offer->ChangeOfferOrder([&root](COrderInfo& order) { ReadOrderXml(root, order); });
    ApplyPaveEnvironment(std::move(content.pave), m_project.paveEnv, m_project.paveCoords);
    ApplyPatternEnvironment(std::move(content.pattern), m_project.patternEnv, m_project.patternCoords);
    m_project.walls = std::move(content.walls);
    m_project.openings = std::move(content.openings);
    m_project.patterns.TakeOver(*content.patterns);
    // The areas name the patterns by the numbers the renumbering gave them.
    std::vector<CTileArea*> areas;
    for (const LoadedTileArea& loaded : content.areas)
        areas.push_back(loaded.area.get());
    RemapAreaPatternIds(content.patternIds, areas);
    for (LoadedTileArea& loaded : content.areas)
        m_project.tileAreas.AddLoaded(loaded.id, loaded.area.release(), loaded.picked, false);
}

void CQuarnDoc::RebuildAfterLoad()
{
    m_project.tileAreas.ClearSelection();
    m_project.paveEnv.hlines.DeselectHLines();
    m_project.patternEnv.hlines.DeselectHLines();
    m_project.selectedOpening = nullptr;
    m_project.pickedWall = m_project.walls.empty() ? nullptr : m_project.walls.front().get();
    // An opened project's wall is there: no outline is being drawn.
    if (m_pView)
        m_pView->ResetWallDrawing();
    ApplyWorkspaceToView();
    UpdateSnapThreshold();
    // The snap points and midpoints are rebuilt by RelayAll, which follows:
    // over a long wall crossed by helper lines they cost as much as the read.
    m_project.paveEnv.UpdateIntersections();
    m_project.patternEnv.UpdateIntersections();
    m_frame.coordinateBars->FillCoordStack(CoordsStack(m_pView && m_pView->IsPatternMode()));
    m_viewState.patternBarShown = m_project.patterns.GetCount() > 0;
    m_frame.patternBar->ShowPatternBar(m_viewState.patternBarShown);
}

void CQuarnDoc::ShowLoadNotices()
{
    const auto notice = [this](uint32_t id, platform::MessageIcon icon) { ShowFileNotice(id, platform::LoadStr(id), icon); };
    if (m_project.patternFileFailures > 0)
        notice(kStrPatternFilesFailed, platform::MessageIcon::Exclamation);
    if (m_project.tilesMissing)
        notice(kStrTilesMissing, platform::MessageIcon::Information);
    if (!m_context.hostMacroMode && m_host->m_binding.isDomalProject)
        Ui().messageBox(kStrEditingHostProject, platform::MessageIcon::Information);
    if (RemoveInvalidObjects(false) > 0)
        notice(kStrInvalidObjectsRemoved, platform::MessageIcon::Information);
}

void CQuarnDoc::ShowFileNotice(uint32_t id, const QString& text, platform::MessageIcon icon)
{
    const bool collect = m_context.hostMacroMode;
    const bool quiet = m_context.isQuiet && m_context.isQuiet();
    if (collect)
        CollectMessage(text);
    if (!collect || !quiet)
        Ui().messageBox(id, text, collect ? platform::MessageIcon::Information : icon);
}

// ---- Helpers ----

void CQuarnDoc::ReportRefusal(LoadRefusal& refusal, const QString& path)
{
    refusal.file = path;
    ReportFileError(LoadRefusalText(refusal), true);
}

void CQuarnDoc::ReportFileError(const QString& text, bool reading)
{
    if (reading && m_context.hostMacroMode)
        CollectMessage(text);
    Ui().messageText(text, platform::MessageIcon::Stop);
}

QString CQuarnDoc::ProductText() const
{
    return platform::LoadStr(m_context.hostMacroMode ? kStrHostProduct : kStrProduct);
}

ProjectProperties CQuarnDoc::CurrentProperties() const
{
    ProjectProperties properties;
    properties.snapThreshold = m_settings.snap.value;
    properties.snapType = m_settings.snap.type;
    properties.snapTarget = m_settings.snap.target;
    properties.coordsStackSize = m_settings.coordsStack.size;
    properties.paveThickness = m_settings.paveSettings.thickness;
    properties.gap = m_settings.paveSettings.gap;
    properties.gapColor = m_settings.paveSettings.gapColor;
    properties.marginX = m_pView ? m_pView->MarginX() : kWorkspaceMargin;
    properties.marginY = m_pView ? m_pView->MarginY() : kWorkspaceMargin;
    return properties;
}

void CQuarnDoc::ApplyProperties(const ProjectProperties& properties)
{
    m_settings.snap.value = properties.snapThreshold;
    m_settings.snap.type = properties.snapType;
    m_settings.snap.target = properties.snapTarget;
    m_settings.coordsStack.size = properties.coordsStackSize;
    m_settings.paveSettings.thickness = properties.paveThickness;
    m_settings.paveSettings.gap = properties.gap;
    m_settings.paveSettings.gapColor = properties.gapColor;
    if (m_pView)
        m_pView->SetMargins(properties.marginX, properties.marginY);
    m_frame.coordinateBars->ShowMargins(properties.marginX, properties.marginY);
}

