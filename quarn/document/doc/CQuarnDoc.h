#pragma once

#include "doc/DocumentDatabases.h"
#include "doc/DocumentFrame.h"
#include "doc/DocumentViewState.h"
#include "doc/parts/ICatalogueBar.h"
#include "doc/IDocumentView.h"
#include "doc/LayingProgress.h"
#include "doc/ProjectContent.h"
#include "doc/SaveRefusal.h"
#include "doc/parts/DocumentServices.h"

#include "CQuarnSettings.h"
#include "hostside/IHostLink.h"
#include "hostside/IHostProject.h"
#include "arealist/ITileAreaListHost.h"
#include "hostside/CDomalSideRecord.h"
#include "host/EngineRoles.h"
#include "host/IEditRecorder.h"
#include "host/IEngineDialogs.h"
#include "host/IEngineRandom.h"
#include "host/IEngineSettings.h"
#include "host/IFrameStatus.h"
#include "host/IHostBatchReport.h"
#include "host/ILayingProgress.h"
#include "host/IProjectLists.h"
#include "host/ISnapSources.h"
#include "host/ITileCatalogue.h"
#include "host/IViewPens.h"
#include "host/IViewState.h"
#include "host/IWallSurface.h"
#include "projectfile/IProjectTileLookup.h"
#include "projectfile/ProjectFileLimits.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class CatalogDatabase;
class DocumentAutoSave;
class DocumentCatalogue;
class DocumentDecors;
class DocumentHost;
class DocumentImport;
class DocumentOffer;
class DocumentPatternDesign;
class DocumentTileDatabases;
class DocumentTilePanel;
struct DocumentPartContext;
enum class PatternFileWrite;
class CHLine;
class CRegion;
class CTileArea;
class CAreaContour;
class CPattern;
struct SnapState;
struct SnapTargets;
class IHostSideLookup;
class CTileDatabase;
struct DatabaseEntryXml;
struct DatabasesXml;
struct LoadRefusal;
struct TileDatabaseText;
struct WallDefinition;
struct ProjectFileContent;
struct SavedDatabases;
struct ProjectProperties;

namespace platform {
class AtomicFileSet;
enum class MessageIcon;
class XmlDocument;
class XmlStreamedDocument;
class FileSetStream;
class XmlElement;
struct XmlError;
class Clock;
class RandomGenerator;
class UiServices;
}

// The project document: one tiling project (walls, openings, tile areas,
// patterns, drawing environments, order data) and the program's settings.
// The program makes one and hands it to what works on it; no code reaches it
// otherwise. It is the engine's host: the engine reaches the document and,
// through it, the view and the main frame.
//
// Its operations are split over files by topic: CQuarnDoc.cpp (life cycle,
// new projects, the save question), CQuarnDocFile.cpp (the project file),
// CQuarnDocPatternFiles.cpp (the pattern files), CQuarnDocRegions.cpp,
// CQuarnDocHitTests.cpp, CQuarnDocCoords.cpp, CQuarnDocInvalidObjects.cpp,
// CQuarnDocEngineHost.cpp, the lookup of a file's tile in its database
// (CQuarnDocProjectTile.cpp), one area's settings from its dialog
// (CQuarnDocAreaSettings.cpp).
//
// Its parts ask it for what they need through DocumentServices, which it
// implements privately: an operation the parts ask for is the document's
// own, declared here with `override`; only what the parts alone ask for is
// private (CQuarnDocServices.cpp).
class CQuarnDoc final : public IEngineSettings,
                        public IEditRecorder,
                        public IViewState,
                        public IWallSurface,
                        public ISnapSources,
                        public IProjectLists,
                        public ITileCatalogue,
                        public IViewPens,
                        public IFrameStatus,
                        public IEngineDialogs,
                        public IEngineRandom,
                        public ILayingProgress,
                        public IHostBatchReport,
                        public ITileAreaListHost,
                        public IProjectTileLookup,
                        private DocumentServices
{
public:
    // What the document is built with. The services must outlive it.
    struct Context
    {
        QString iniPath;    // the main ini file
        QString iniDefaults; // on a first start, the defaults it is made from (CQuarnSettings)
        QString dataFolder; // the program's data folder
        platform::UiServices* ui = nullptr;
        platform::RandomGenerator* random = nullptr;
        const platform::Clock* clock = nullptr;
        // The main frame's roles; a null role acts as without windows.
        DocumentFrame frame;
        // The program runs as the host's macro ("as_domal_macro").
        bool hostMacroMode = false;
        // The application's quiet flag: notices of loading are only collected.
        std::function<bool()> isQuiet;
        // 0 in the program's first instance, 1 in a second one: only the
        // first writes and deletes autosave copies.
        int32_t instanceIndex = 0;
        // The DXF writer library (libDrawport.so); empty when it is missing.
        QString drawportLibrary;
        // Host-macro mode: the link to the host that ConnectDomal makes
        // (connecting as it is made), and the host project's list it makes
        // once connected. Null: no connection.
        std::function<std::unique_ptr<IHostLink>()> hostLinkFactory;
        HostProjectFactory hostProjectFactory;
        // The most XML elements a project file may hold: more are refused
        // by the load, and a save that would write more is refused too.
        qsizetype elementLimit = projectfile::kElementLimit;
    };

    // Workspace of a new document and the margin around a wall, model units.
    static constexpr int32_t kDefaultWorkspaceWidth = ProjectContent::kDefaultWorkspaceWidth;
    static constexpr int32_t kDefaultWorkspaceHeight = ProjectContent::kDefaultWorkspaceHeight;
    static constexpr int32_t kWorkspaceMargin = ProjectContent::kWorkspaceMargin;
    static constexpr int32_t kDatabaseSlots = DocumentDatabases::kSlots;
    // Catalogue selection meaning "all" (brand, family, serie) or "none".
    static constexpr int32_t kAllOrNone = DocumentCatalogueBar::kAllOrNone;
    // Results of the database operations (besides the catalogue's -400 to -402).
    static constexpr int32_t kNoFreeDatabaseId = DocumentDatabases::kNoFreeDatabaseId;
    static constexpr int32_t kDatabaseIdOutOfRange = DocumentDatabases::kDatabaseIdOutOfRange;
    static constexpr int32_t kDatabaseSlotEmpty = DocumentDatabases::kDatabaseSlotEmpty;
    static constexpr int32_t kDatabaseInUse = DocumentDatabases::kDatabaseInUse;
    static constexpr int32_t kDatabaseNotCreated = -1000;

    explicit CQuarnDoc(Context context);
    ~CQuarnDoc() override;
    CQuarnDoc(const CQuarnDoc&) = delete;
    CQuarnDoc& operator=(const CQuarnDoc&) = delete;

    // ---- Life cycle and new projects (CQuarnDoc.cpp) ----
    // File New; the first call (program start) only prepares empty lists.
    bool OnNewDocument();
    bool OnOpenDocument(const QString& path) override;
    // The save question before the project is closed or replaced: true when
    // the caller may go on. In host-macro mode the work the host has not
    // taken is asked for as before another side while the host runs, and
    // kept as the autosave copy for the next start once it has ended.
    bool SaveModified();
    // An empty title, or "Untitled" while there is no file, reads "Bez názvu".
    void SetTitle(const QString& title) override;
    const QString& Title() const { return m_title; }
    void SetPathName(const QString& path) override { m_pathName = path; }
    const QString& PathName() const override { return m_pathName; }
    bool IsModified() const override { return m_modified; }
    // Every change of the project passes here (or through SetModified): the
    // areas' counts are then no longer taken as current by a save.
    void SetModifiedFlag(bool modified = true) override;
    // Between view (y downward) and document (y upward) coordinates; the
    // same formula maps both ways. A size of (0, 0) means the workspace.
    int32_t ViewToDocY(int32_t y, QSize size = QSize(0, 0)) const;
    void SetView(IDocumentView* view);
    IDocumentView* View() override { return m_pView; }
    const IDocumentView* View() const { return m_pView; }
    // Every role set: those the context left null act as without windows.
    // A const document hands out none: the frame's roles change things.
    const DocumentFrame& Frame() override { return m_frame; }
    bool IsHostMacroMode() const override { return m_context.hostMacroMode; }
    // The program's name and version as the files' `quarn` attribute has it.
    QString ProductText() const override;
    // A project without databases opens those the settings know ([Databases])
    // that lie in the database folder, the first becoming the active one; a
    // database that cannot be read is left out after its message, and one
    // refused for what its file is is not tried again until the file changes.
    // The project does not count as changed by it (CQuarnDocKnownDatabases.cpp).
    void OpenKnownDatabases() override;

    // ---- The transfer to the host (CQuarnDocTransfer.cpp) ----
    // Command 32863: the laid areas into the host after the transfer dialog.
    void OnTransferToDomal();
    // The project before another host side replaces it: a project of the
    // host's sides goes into the host as command 32863 transfers it (no
    // dialog), any other is saved through File Save. False when it was not
    // stored: the caller keeps the project open.
    bool HandOverBeforeNewSide();
    // Command 32863's rule: a host project's document whose message boxes
    // the program owns, shown with textures on every area.
    bool CanTransferToDomal() const;
    // Every tile area to the wall outline it lies on (its user binding
    // first), taking over the wall's id, side and construction type.
    void AssignAreasToWalls();

    // ---- The project file (CQuarnDocFile.cpp) ----
    // A file written in the project save's own transaction: the host
    // project's list that names the project.
    struct FileAlongside
    {
        QString path;
        QByteArray bytes;
    };
    // Writes the project to the path (".xml" appended when missing, unless
    // the path is the file the project was opened from or saved to) through
    // a temporary file; the previous file stays whole when anything fails.
    // A pattern file there that this project did not read or write is
    // refused before anything is written. The file alongside, when given,
    // replaces its old content together with the project's files or not at
    // all.
    bool OnSaveDocument(const QString& path, const std::optional<FileAlongside>& alongside = std::nullopt);
    // The project as a copy at path (".xml" included), with the file
    // alongside in the same transaction: the project's path, title, undo
    // buffer and modified mark stay. None, or why nothing was written (not
    // shown to the user).
    std::optional<QString> WriteProjectCopy(const QString& path, const FileAlongside& alongside);
    // File Save and Save As: OnSaveDocument; once the file is written the
    // project counts as saved (not modified), except in host-macro mode,
    // where the mark stays as it was. A refused save keeps the mark too.
    bool SaveProjectFile(const QString& path);
    // Loads a project file; wallsFromFile false rebuilds the walls from the
    // host, wallsChanged receives whether they differ from the stored ones.
    // A file that cannot be read or is refused shows one message (its
    // reason) and changes nothing of the open project.
    bool LoadDocument(const QString& path, bool wallsFromFile, bool* wallsChanged) override;
    // File Open's check before anything of the open project changes: reads
    // the file (a save of it that a crash interrupted is finished first) and
    // shows why it is refused: beyond a limit (which, on what line, in which
    // file) or no project (no QuarnDoc root holding a WallList). What was
    // read is kept for the OnOpenDocument of that path that follows, which
    // then reads the file no second time.
    bool ReadProjectToOpen(const QString& path);
    // True for an XML file whose project root (QuarnDoc) holds a WallList.
    static bool IsProjectFile(const QString& path);
    // A notice of loading: collected as prefix + " : " + text (line feeds as
    // blanks) in host-macro mode.
    void CollectMessage(const QString& text) override;

    // ---- Status texts and new-area checks (CQuarnDocStatus.cpp) ----
    // The information pane: "name (WxH)" in whole millimetres; none clears it.
    void ShowTileText(const CAreaTile* tile);
    // The helper line's direction, "%.0f°" counter-clockwise from the x axis
    // with y down the screen (89 to 91 read 90, 269 to 271 read 270); no
    // line, or one of zero length, clears the pane.
    void ShowAngleStatus(const CHLine* line);
    // The last selected pattern tile in pattern design, else the last area
    // of the selection.
    void UpdateSelectionStatus() override;
    // The area lies within a wall outline's bounds grown by twice the laying
    // thickness; wholly inside that band beside an outline it is exempt from
    // the wall crop (noWallCrop switched on).
    bool FitsWallOutline(CTileArea& area);
    // Shape finished, surface at least 1000, a rectangle at least 10 on each
    // side, a polygon with vertices.
    static bool IsAreaShapeValid(const CTileArea* area);
    // The checks of a newly drawn area in order; code 0 valid, 1 no wall
    // outline fits, 2 shape too small or unfinished, 3 not on the wall.
    static constexpr int32_t kAreaValid = 0;
    static constexpr int32_t kAreaOffWalls = 1;
    static constexpr int32_t kAreaShapeInvalid = 2;
    static constexpr int32_t kAreaNotOnWall = 3;
    bool ValidateNewArea(CTileArea& area, int32_t& code);
    // The pattern read from a file takes the active pattern's place (id,
    // usage, position); its users are laid again, the undo buffer is emptied
    // and the project is modified. Without an active pattern nothing
    // changes. 0.
    int32_t ReplaceActivePattern(std::unique_ptr<CPattern> pattern);
    // The tiles of the patterns and areas that were not found in their
    // databases, in the frame's dialog with the project's name (its path
    // when empty) and the company; string 69 when there are none. 0.
    int32_t ShowTilesNotLoaded(const QString& projectName);

    // ---- One area's settings from its dialog (CQuarnDocAreaSettings.cpp) ----
    // Each names the area by one of the project's areas; another area
    // changes nothing.
    // What the area dialog's OK takes from its working copy besides the
    // laying values.
    struct AreaSettingsChange
    {
        // CUndoRecord's UNDO_AREA flags of what differs from the area.
        uint32_t changedFields = 0;
        bool noWallCrop = false;
        bool noHoleCrop = false;
        // No record of the dialog went into the undo buffer yet: it is
        // emptied first.
        bool startsUndoStep = true;
    };
    // The area takes the working copy's laying once the dialog accepted
    // it: one undo record (the changed fields, the old values of what they
    // name), the copy's values copied over, the decors taken out when the
    // laying kind changed (not between one and two tiles), and the laying
    // kind applied with the pattern uses moved. The project is modified.
    void ChangeAreaSettings(const CTileArea& area, const CTileArea& copy, const AreaSettingsChange& change);
    // The area's note and cost coefficient.
    void DescribeArea(const CTileArea& area, const QString& note, float coefficient);
    // The trim coefficient of a tile the area (one of the project's) is laid
    // with: its own, a decor's, or one of any pattern (the area dialog may
    // show another pattern than the area is laid with); another tile
    // changes nothing. The old coefficient is recorded for undo (the undo
    // buffer emptied first when startsUndoStep) and the project is
    // modified; true when the coefficient changed.
    bool SetAreaTileTrim(const CTileArea& area, const CAreaTile& tile, float coefficient, bool startsUndoStep);
    // The area's decor at the index goes, undoable (the record is added
    // even when the index names none); true when one went. The project is
    // modified. startsUndoStep as in AreaSettingsChange: the undo buffer is
    // emptied first.
    bool RemoveAreaDecor(const CTileArea& area, int index, bool startsUndoStep);
    // The placements of the area's decors that no longer fit go (the undo
    // buffer emptied first when startsUndoStep).
    void RemoveInvalidAreaDecors(const CTileArea& area, bool startsUndoStep);
    // The dialog was cancelled: what it changed in the project before its
    // OK (decors removed, tiles trimmed) comes back, when the undo step holds
    // such a change. The modified flag stays.
    void TakeBackAreaDialogEdits();
    // After the dialog changed the area: the project is modified and the
    // area laid again when textures are shown.
    void AreaSettingsChanged(const CTileArea& area);

    // ---- Drawing and picture exports (CQuarnDocDxfExport.cpp, CQuarnDocAreaPictures.cpp) ----
    // Writes the laying plan as a DXF drawing with the settings' DXF options.
    // The drawing is written beside the target under a temporary name and
    // replaces the target only when it is complete. -1 when nothing was
    // written (the library, the file or a text could not be handled, or the
    // target could not be replaced); otherwise the number of failed writer
    // calls, tiles without a record counted among them (0 = success). When
    // the disk refused the drawing, whyNotWritten gets the user's text of it.
    int32_t ExportDxf(const QString& path, QString* whyNotWritten = nullptr);
    // The same, holding at most that many bytes of laid tile outlines at
    // once: an area whose outlines do not fit is laid again while its tiles
    // are written.
    int32_t ExportDxf(const QString& path, size_t keptOutlineBytes, QString* whyNotWritten = nullptr);
    // The drawing of the export to path written by the library into
    // drawingFile: the failed writer calls, or -1 when the drawing is not
    // whole (whyNotWritten names path).
    int32_t WriteDxfDrawing(const QString& path, const QString& drawingFile, size_t keptOutlineBytes,
                            QString* whyNotWritten);
    // One JPEG picture of each tile area's laying into the folder (no
    // trailing separator), "<id>_<name>.jpg", or "<id>.jpg" when the area has
    // no name, its name is no single file-name component, or the picture
    // cannot be written under it. The number of areas left without a picture;
    // when the disk refused one, whyNotWritten gets the user's text of the
    // first refusal. An earlier picture of the name stays as it was.
    int32_t ExportAreasJpg(const QString& folder, QString* whyNotWritten = nullptr);
    // The areas drawn from the bottom of the stack to the top, each laid
    // first where it is not (BuildAreaDeviceRegions has built their
    // regions).
    void DrawAreas(QPainter& painter);
    // The areas drawn for a picture at the scale's divisor, each area's
    // device region built just before it is drawn.
    void RenderAreasScaled(int32_t divisor, QPainter& painter);
    bool IsDxfLibraryAvailable() const { return !m_context.drawportLibrary.isEmpty(); }

    // ---- The parts' operations ----
    // Each part's operations are in its own class, handed out here.
    // The catalogue bar, the catalogue tile list and their reads.
    DocumentCatalogue& Catalogue() override { return *m_catalogue; }
    const DocumentCatalogue& Catalogue() const override { return *m_catalogue; }
    // The host: its link and project list, the project of its sides, the
    // document's entry in its project.
    DocumentHost& Host() override { return *m_host; }
    const DocumentHost& Host() const { return *m_host; }
    // Importing the areas of another project file.
    DocumentImport& Import() { return *m_import; }
    // The tile panel's actions on the project.
    DocumentTilePanel& TilePanel() { return *m_tilePanel; }
    // The decor tools' edits of the active area.
    DocumentDecors& Decors() { return *m_decors; }
    // The offer: the order, the tile counts and the budgets.
    DocumentOffer& Offer() { return *m_offer; }
    const DocumentOffer& Offer() const { return *m_offer; }
    // Autosave and recovery.
    DocumentAutoSave& AutoSaving() { return *m_autoSave; }
    // The tile databases: the slots, adding and removing, their alias,
    // texture folder and language, the project file's `Databases` section.
    DocumentTileDatabases& TileDatabases() override { return *m_tileDatabaseOps; }
    const DocumentTileDatabases& TileDatabases() const override { return *m_tileDatabaseOps; }
    // Pattern design's commands and the active pattern's edits.
    DocumentPatternDesign& PatternDesign() { return *m_patternDesign; }

    // ---- Pattern files (CQuarnDocPatternFiles.cpp) ----
    // Normalises the pattern (tiles outside the design workspace go), renews
    // its thumbnails and writes its file atomically. An error is shown; false
    // when the file was not written (or without a pattern).
    bool WritePatternXml(const QString& path, CPattern* pattern) override;
    // Adds a pattern file's content to the pattern (its id stays). A file that
    // cannot be parsed shows the parser's reason; false for that and for a
    // damaged file, the pattern then as it was.
    bool ReadPatternXml(const QString& path, CPattern& pattern) override;
    // The pattern's preview picture, one pixel per model unit around its
    // tiles and vectors, reduced by [JPG export] PatternResize, saved in the
    // format of the path's extension. 0, or -1 when not made or not saved.
    int32_t DrawPatternPreview(const QString& path, const CPattern& pattern);
    // The preview DrawPatternPreview saves; null when it cannot be made.
    QImage PatternPreview(const CPattern& pattern) const override;
    // True when a pattern of the name gets a file name the file system takes
    // beside the project's file (beside a file named by the title while the
    // project has none).
    bool PatternNameFitsFile(const QString& name) const;
    // How many bytes of a pattern's name fit beside the project's file.
    int32_t PatternNameBytes() const;

    // ---- Regions (CQuarnDocRegions.cpp) ----
    void BuildWallRegion() override;
    void BuildOpeningRegion();
    void BuildWallSurfaceRegion() override;
    // The openings as polygons through their segments' start points, in the
    // painter's device units; divisor > 1 for a picture at a reduced scale.
    void BuildOpeningDrawRegion(const QPainter& painter);
    void BuildOpeningDrawRegionScaled(int32_t divisor, const QPainter& painter);
    // Every area's region in the painter's device units, before a drawing.
    void BuildAreaDeviceRegions(const QPainter& painter);
    // Wall, opening and wall-surface regions, in this order.
    void BuildOutlineRegions() override;
    const CRegion* WallOutlineRegion() const { return m_wallRegion.get(); }
    const CRegion* WallSurfaceRegion() const { return m_wallSurfaceRegion.get(); }
    const CRegion* OpeningRegionModel() const { return m_openingRegion.get(); }
    const CRegion* OpeningDrawRegion() const { return m_openingDrawRegion.get(); }

    // ---- New areas in a clicked region, the whole-wall view ----
    // A tile area that fills the smallest closed outline round the point that
    // the walls, openings, areas and shown helper lines form: 1 when nothing
    // lies under the point or no outline closes (a beep), else 0 (an area made
    // as the only selected one with its undo record, the project modified, or
    // refused after the document's questions, or with a beep when it would
    // overlap an area). (CQuarnDocRegionAreas.cpp)
    int32_t CreateAreaInRegion(int32_t x, int32_t y);
    // The view's margins (horizontal, vertical; each at least 20) that show
    // every tile area and laying helper line round the workspace.
    // (CQuarnDocWallMargins.cpp)
    QSize ZoomToWall();

    // ---- Outlines: hit tests and coordinates (CQuarnDocHitTests.cpp) ----
    int32_t ClearWallOutlines() override;
    int32_t ClearOpeningOutlines() override;
    bool HitTestWall(int32_t x, int32_t y);
    bool HitTestWallForPolygon(int32_t x, int32_t y);
    const CAreaContour* FindWallAt(int32_t x, int32_t y) const;
    bool HitTestOpening(int32_t x, int32_t y);
    void DeleteSelectedOpening();
    bool FindOutlineEdgeDirection(int32_t kind, int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot) const;
    void ViewToDocPoint(QPoint& point, QSize size = QSize(0, 0)) const;
    void DocToViewPoint(QPoint& point, QSize size = QSize(0, 0)) const;
    QPoint MakeDocPoint(int32_t x, int32_t y, QSize size = QSize(0, 0)) const;
    QPoint MakeViewPoint(int32_t x, int32_t y, QSize size = QSize(0, 0)) const;
    // What a picture of the project shows: the workspace within 40 units of
    // the view's margins; outside pattern design widened to the whole laying
    // workspace (exactly it with the default margins of 20).
    QRect GetDrawingExtent() const override;

    // ---- Coordinate stacks and snapping (CQuarnDocCoords.cpp) ----
    bool PushCoords(int32_t x, int32_t y, bool patternMode);
    bool RemoveCoords(bool patternMode);
    void SaveCoordsNote(bool patternMode);
    bool UseCoordsInInput(bool patternMode);
    void SetCoordsStackSize(int32_t size, bool patternMode);
    void SetSnapThreshold(int32_t value, int32_t type);
    void UpdateSnapThreshold();
    std::list<CCoords>& CoordsStack(bool patternMode)
    {
        return patternMode ? m_project.patternCoords : m_project.paveCoords;
    }

    // ---- Removing invalid objects (CQuarnDocInvalidObjects.cpp) ----
    // Laying mode: deletes the areas that lie on no wall; pattern mode:
    // removes the active pattern's tiles outside the design area. The count
    // removed; the undo buffer is emptied when it is above 0.
    int32_t RemoveInvalidObjects(bool patternMode) override;

    // ---- The engine's roles and ITileAreaListHost (CQuarnDocEngineHost.cpp) ----
    // The document as the roles it plays, handed to the engine's objects.
    operator EngineRoles() { return EngineRoles::PlayedBy(*this); }
    QString SettingValue(const QString& section, const QString& key) const override;
    QSize LayingWorkspaceSize() const override;
    QSize PatternWorkspaceSize() const override;
    void ClearUndoBuffer() override;
    void AddUndoRecord(std::shared_ptr<CUndoRecord> record) override;
    const CRegion* WallRegion() const override;
    CRegion OpeningRegion() const override;
    bool IsRenderingPicture() const override;
    CTileArea* ActiveArea() override;
    const CTileArea* ActiveArea() const override;
    void ChangePatternUsage(int32_t patternId, int32_t delta) override;
    std::vector<CAreaContour*> WallOutlines() override;
    std::vector<const CAreaContour*> WallOutlines() const override;
    std::vector<CAreaContour*> OpeningOutlines() override;
    std::vector<CTileArea*> TileAreas() override;
    bool FindNearestOutlineVertex(int32_t kind, QPoint point, int32_t tolerance, double& distance,
                                  QPoint& vertex) const override;
    bool HitTestOutlineEdge(int32_t kind, QPoint point, int32_t tolerance, QPoint& foot, QPoint& start,
                            QPoint& end) const override;
    bool SnapToAreaVertices(QPoint point, int32_t tolerance, QPoint& vertex) const override;
    bool SnapToAreaEdges(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                         QPoint& end) const override;
    const IPatternSnapTargets* ActivePatternTiles() const override;
    bool TileDatabaseTextureFolder(int32_t databaseNumber, QString& folder) const override;
    const CTileFilter* ActiveTileFilter() const override;
    CatalogueSelection SelectedCatalogue() const override;
    QImage ResourceBitmap(int32_t id) const override;
    float Zoom() const override;
    void LogicalToDevice(QPoint* points, int32_t count) const override;
    bool IsTangentClick() const override;
    int32_t OutlineInputKind() const override;
    int32_t LayingSnapTolerance() const override;
    QPen Pen(ViewPen pen) const override;
    QBrush Brush(ViewBrush brush) const override;
    bool IsTilePanelListShown() const override;
    void EnableTilePanel(bool enable) override;
    void BeginProgress(int32_t stringId, int32_t range) override;
    void StepProgress() override;
    void EndProgress() override;
    QPen PatternVectorPen() const override;
    QBrush PatternVectorBrush() const override;
    bool IsGapDisplayOn() const override;
    void ShowTileStatus(const CAreaTile* tile) override;
    platform::UiServices& Ui() override;
    bool AskNewSegment(bool closing, NewSegmentFields& fields) override;
    bool AskArcSegment(bool closing, ArcSegmentFields& fields) override;
    platform::RandomGenerator& Random() override;
    const platform::Clock& Time() const override;
    void ShowStatusText(const QString& text) override;
    void SetStatusReady() override;
    IDxfTileWriter* DxfTileWriter() override;
    CPattern* FindPattern(int32_t id) override;
    const CPattern* FindPattern(int32_t id) const override;
    void SetModified() override;
    void RestoreUndoBuffer() override;
    bool AskRemoveInvalidDecors(const QString& areaLabel, const std::list<PartPointer<CDecorating*>>& decors,
                                int32_t invalidCount) override;
    bool IsHostBatchRunning() const override;
    QString ReportHeading() const override;
    void AppendReport(const QString& line) override;
    void BeginLaying(const CTileArea& area, int64_t mostTiles) override;
    bool LayingGoesOn(int64_t laidTiles) override;
    void EndLaying() override;
    bool IsLayingRunning() const override;
    void ShowAreaStatus(const CTileArea* area) override;
    void RebuildSnapPoints() override;
    void RebuildMidpoints() override;
    // The tile from its database (CQuarnDocProjectTile.cpp).
    std::unique_ptr<CAreaTile> LoadProjectTile(const ProjectTileQuery& query, uint8_t& loadResult) override;

    // ---- Changes of the document's state ----
    // Every change of a part goes through an operation here, so the modified
    // flag, the undo records and the relaying are seen to in one place.

    // The settings and the view state are plain values that the user sets
    // switch by switch: `change` edits them (and writes the ini sections it
    // changed) while the document holds them.
    void ChangeSettings(const std::function<void(CQuarnSettings&)>& change);
    void ChangeViewState(const std::function<void(DocumentViewState&)>& change);

    // Editing the areas, helper lines, openings and patterns.
    // patternDesign chooses pattern design's helper lines, snap and tiles
    // over the laying's.

    // The selection. Nothing selected anywhere: areas, the active pattern's
    // tiles, both environments' helper lines and the opening.
    void SelectNothing();
    // Every area; the laying's helper lines and the opening lose theirs
    // when any area is selected.
    void SelectAllAreas();
    // Every tile of the active pattern; pattern design's helper lines lose
    // theirs when any tile is selected.
    void SelectAllPatternTiles();
    // The active pattern's tile selection (nothing without one): none
    // selected; a click that selects the tile hit (add toggles it), true on
    // a hit; the press of a drag, which keeps a selected tile's selection.
    void DeselectPatternTiles();
    bool SelectPatternTileAt(bool add, QPoint point);
    void SelectTopPatternTileAt(QPoint point);
    // The edge of an active pattern's tile at the point: its direction and
    // the foot on it.
    bool FindPatternTileEdgeAt(QPoint point, QPoint& direction, QPoint& foot);
    // The area hit tests: FindAreaAt only sets the area under the point as
    // the hovered one; PickAreaAt changes the selection. True on a hit.
    bool FindAreaAt(QPoint point);
    bool PickAreaAt(QPoint point);
    void ClearAreaSelection();
    // A click on the laying workspace: the topmost area there selected
    // alone, or with add toggled in the selection; a click beside every
    // area deselects them all. The area list's result.
    bool SelectAreaAt(bool add, int32_t x, int32_t y);
    // The selected opening is selected no more.
    void DeselectOpening();
    void DeselectHelperLines(bool patternDesign);
    // The helper line at the point becomes the selected one, unless helper
    // lines are hidden (then none stays selected). True on a hit that stays.
    bool SelectShownHelperLineAt(bool patternDesign, QPoint point);
    // Hidden helper lines: none selected, none current.
    void DropHelperLineSelection(bool patternDesign);
    // Hit tests of the helper lines: the line hit (its foot on it), or the
    // nearest within the tolerance; null when none.
    const CHLine* HitTestHelperLine(bool patternDesign, QPoint point, QPoint& foot);
    const CHLine* FindNearestHelperLine(bool patternDesign, QPoint point, int32_t tolerance, double& distance,
                                        QPoint& foot);
    // The edge of an area at the point: its direction and the foot on it.
    bool FindAreaEdgeAt(QPoint point, int32_t& dx, int32_t& dy, QPoint& foot);

    // The cursor point snapped with the targets; the snap's state tells
    // whether it was found and how its marker looks.
    const SnapState& SnapCursor(QPoint& point, const SnapTargets& targets, bool patternDesign);
    // The snap marker goes with what it found.
    void ResetSnap(bool patternDesign);

    // The regions of every area (of one) anew, then the snapping's points.
    void RebuildAreaRegions();
    void RebuildAreaRegion(CTileArea& area) override;

    // The selected tiles, areas, helper line or opening go (one undo step).
    void DeleteSelection(bool patternDesign);
    // A new area drawn by the user joins the project as the only selected
    // one, undoable (the undo buffer holds only its insertion), with every
    // area's region anew; the project is modified.
    void InsertNewArea(std::unique_ptr<CTileArea> area);
    // A new opening joins the openings, with the wall's regions and every
    // area's region anew; the undo buffer is emptied and the project is
    // modified.
    void AddOpening(std::unique_ptr<CAreaContour> opening);
    // The wall outline the user draws, the first one (nothing without a
    // wall): the point its next segment would end at, a segment appended
    // (a curve or an arc; false without a wall), and the outline closed,
    // with the wall's regions anew. Appending and closing modify the
    // project.
    void SetWallOutlineEndPoint(QPoint point);
    bool AppendWallOutlineSegment(QPoint end, bool curve);
    void CloseWallOutline();
    void SetPickedWall(const CAreaContour* wall);
    // The wall once it stands: the first wall outline when it has edges and
    // is not being drawn. Null without one, also for the free outline of a
    // new project before its first point.
    const CAreaContour* FinishedWall() const;
    // The first wall outline's colour (the wall the wall dialog shows); the
    // project is modified when it differs. Nothing without a wall.
    void SetWallColour(uint32_t colour);
    // The default wall colour, written to the settings file when it
    // changed. A free outline not finished yet is the wall that colour is
    // for: it takes the colour too, and the project stays as it was.
    void SetDefaultWallColour(uint32_t colour);
    // A helper line joins the environment; the project is modified. One of
    // the laying empties the undo buffer.
    void InsertHelperLine(std::unique_ptr<CHLine> line, bool patternDesign);
    // The helper lines stretched over the extent.
    void ExtendHelperLines(bool patternDesign, const QRect& extent);

    // Laying of the selected areas; the project is modified and the areas
    // are laid again when textures are shown.
    void SetSelectedLayingAngle(float angle);
    void SetSelectedLayingOrigin(QPoint origin);
    void TurnSelectedLayingToward(QPoint point);
    // The hovered area's laying is given to the selected ones; false when
    // no area is at the point.
    bool TakeOverLayingAt(QPoint point);
    // The active area's laying origin goes to the end of its edge at the
    // point nearer to it; false without an active area or with no edge
    // there.
    bool PlaceActiveAreaLayingOrigin(QPoint point);
    void RelaySelectedAreas();
    void RelayPickedAreas();
    void RelayAllAreas();
    // The selected areas (tiles in pattern design) to the front or back;
    // true when the order changed.
    bool ReorderSelection(bool toFront, bool patternDesign);
    // The selected areas' gap colour, undoable; laid again with textures.
    void SetSelectedGapColour(uint32_t colour);
    // What the properties dialog of several areas gives each selected area:
    // only the fields it holds (the ones checked), the origin in model units.
    // A row offset (dx) or column offset (dy) goes only to an area that
    // offsetApplies allows it, asked with the values the area has so far.
    struct SelectedAreasProperties
    {
        std::optional<QPoint> origin;
        std::optional<float> angle;
        std::optional<int32_t> gap;
        std::optional<uint32_t> gapColour;
        std::optional<int32_t> dx;
        std::optional<int32_t> dy;
        std::function<bool(const CTileArea& area, int32_t offset, bool columnOffset)> offsetApplies;
    };
    // The fields go to every selected area, one undo record per area with
    // the old values of what changed it; laid again with textures. Nothing
    // held changes nothing (false), else the project is modified.
    bool ChangeSelectedAreasProperties(const SelectedAreasProperties& properties);
    // The selected areas are bound to the picked wall's host element, and
    // then deselected.
    void AssignSelectionToPickedWall();
    // The selected areas bound by the user to a wall are so no more; the
    // project is modified when one was.
    void CancelSelectionWallAssignment();
    // The active area gains or loses its picked vertex (a rectangle is
    // replaced by a polygon in its place); false when nothing changed.
    bool ChangeActiveAreaVertex(bool insert);
    // Reshaping the active area by a vertex or a side, by mouse and by typed
    // values; without an active area each changes nothing and a pick gives
    // CTileArea::kPickNone.
    // The vertex, side or polygon edge within the tolerance of the point
    // becomes the area's pick (savePick keeps it for the pop-up menu's
    // commands); what was picked.
    int32_t PickActiveAreaVertex(QPoint point, int32_t tolerance, bool savePick);
    // The press of a drag: a vertex or a side picked at the point starts
    // the reshape, one undo step holding the shape as it was, and the
    // project is modified; a polygon edge or nothing starts none (the
    // menu's saved pick is no longer shown). What was picked.
    int32_t BeginActiveAreaReshape(QPoint point, int32_t tolerance);
    // The drag: the picked vertex (kPickVertex) or side (kPickVerticalSide
    // or kPickHorizontalSide) follows the point; the shape is renewed.
    void DragActiveAreaReshape(QPoint point, int32_t dragged);
    // The release: the reshape ends and the area is laid again.
    void EndActiveAreaReshape();
    // The pick the pop-up menu saved is the pick again, for typed values;
    // the project is modified. The active area, or null.
    const CTileArea* RestoreActiveAreaMenuPick();
    // A typed value: the picked vertex moves to the target, a picked side
    // to the target's x or y, as one undo step (no target moves nothing).
    // Then the pick goes and the area's shape, regions and laying are
    // renewed.
    void MoveActiveAreaPick(std::optional<QPoint> target);
    // The active area's pick goes.
    void DropActiveAreaPick();
    // The shape editing goes on in the other area under the point, selected
    // alone; neither area shows the menu's saved pick any more. False when
    // the point holds no area or the active one.
    bool ContinueShapeEditingAt(QPoint point);
    // The last undo step is taken back; false when there is none.
    bool UndoLastChange();

    // Moving and copying the selection (model units) by typed values, each
    // one undo step that modifies the project: the selected areas (their
    // regions renewed after) or, in pattern design, the selected tiles.
    void MoveSelectionBy(bool patternDesign, QPoint offset);
    void CopySelectionBy(bool patternDesign, QPoint step, int32_t count);
    // Moving or copying (count copies) from one picked point to the other,
    // one undo step that modifies the project: the current helper line, else
    // outside pattern design the selected opening, else the selected areas
    // or tiles. A moved or copied helper line is stretched over the extent.
    void MoveOrCopySelection(bool patternDesign, bool copy, QPoint from, QPoint to, int32_t count,
                             const QRect& extent);

    // Patterns and textures.
    void ReloadTextures();
    // The active pattern's thumbnail and the image lists anew.
    void RefreshPatternImages();
    // A new empty pattern becomes the active one; the project is modified.
    CPattern* AddEmptyPattern();
    // The pattern AddEmptyPattern added goes again; previous (one of the
    // project's patterns, or none) is active.
    void DropAddedPattern(const CPattern* previous);
    void ClearMissingTilesMark();
    void RecountPatternUsage();
    void DeleteActivePattern();
    void RenameActivePattern(const QString& name);

    // The rasters and the patterns' uses.
    // The laying raster's steps and its reference point, the latter as the
    // user types it (from the wall's lower left corner).
    void SetLayingRaster(int32_t stepX, int32_t stepY, QPoint referenceFromLowerLeft);
    void SetPatternRaster(int32_t stepX, int32_t stepY);
    // Pattern design's workspace, model units.
    void SetPatternWorkspace(int32_t width, int32_t height);
    // The patterns' thumbnails for the target, cropped or not.
    void UpdatePatternThumbnails(int32_t which, bool crop);
    // The area, when it is laid with a pattern, no longer uses it.
    void ReleaseAreaPattern(const CTileArea& area) override;
    // The area takes the pattern: the use of the pattern it was laid with
    // (if any) goes to the new one. Its laying kind is left to the caller.
    void LayAreaWithPattern(CTileArea& area, int32_t patternId) override;

    // ---- The document's state, by part, to read ----
    // (The document's own folder changes a part through DocumentParts.h.)
    // Walls, openings, areas, patterns, environments, undo and order.
    const ProjectContent& Project() const { return m_project; }
    const CQuarnSettings& Settings() const override { return m_settings; }
    // The open tile databases and which of them the catalogue shows.
    const DocumentDatabases& Databases() const { return m_tileDatabases; }
    const DocumentViewState& ViewState() const { return m_viewState; }

private:
    // The parts, changeable, for the document's own folder.
    friend struct DocumentParts;
    // A project put together outside the editor is made as a part is.
    friend class DocumentSetUp;

    // What a part is made with: the document as what the parts ask of it
    // (DocumentServices) and the state the parts change.
    DocumentPartContext PartContext();

    ProjectContent m_project;
    DocumentViewState m_viewState;
    DocumentDatabases m_tileDatabases;
    CQuarnSettings m_settings;
    // The first OnNewDocument (program start) only prepares empty lists.
    bool m_firstNew = true;
    bool m_newDone = false;

    // The settings of [Settings] as the user set them, before host-macro mode
    // overrode three of them for this run; the ini file gets these.
    std::optional<CQuarnSettings::Display> m_userDisplay;

    // What only the parts ask of the document (CQuarnDocServices.cpp); the
    // rest of DocumentServices is the document's operations above.
    bool IsQuiet() const override;
    int32_t InstanceIndex() const override;
    void SeedRandomFromClock() override;
    EngineRoles Roles() override { return *this; }
    IProjectTileLookup& TileLookup() override { return *this; }
    void SetHostLinkFactories(std::function<std::unique_ptr<IHostLink>()> link,
                              HostProjectFactory project) override;
    bool HasHostLinkFactory() const override;
    bool HasHostProjectFactory() const override;
    std::unique_ptr<IHostLink> MakeHostLink() override;
    std::unique_ptr<IHostProject> MakeHostProject() override;
    void RestoreModifiedFlag(bool modified) override { m_modified = modified; }
    bool TakeFirstNewProject() override;

    // One known database opened for OpenKnownDatabases: 0, or the failure
    // (a message was shown); and the mark of one refused as its file is now
    // (an empty stamp forgets it).
    int32_t OpenKnownDatabase(const CDatabaseAlias& known, const QString& path);
    void MarkKnownDatabaseRefused(const QString& name, const QString& stamp);
    // Whether this run has opened the known databases once: a file refused
    // before is tried, and so told, again at the first time of each run.
    bool m_knownDatabasesOpened = false;

    // SaveModified in host-macro mode over modified work: true when the
    // caller may go on (handed over, given up, or kept for recovery).
    bool KeepHostWork();
    // The transfer once agreed: the project into the host project's list and
    // its areas into the host as objects. False, with no host object made,
    // when the document could not be stored (the save showed why).
    bool InsertAreasIntoDomal();
    // The project's own area that the caller names by a const one; null
    // when the project holds no such area.
    CTileArea* HeldArea(const CTileArea& area) override;
    void ResetProject() override;
    void ResetCatalogueAreasAndPatterns() override;
    // The prefix of this project's pattern files; without a file the title
    // stands for the file's name.
    QString OwnPatternFilePrefix() const;
    void WriteSettingsOnClose();
    bool RunWallDefinition();
    void AddNewWallOutline(const WallDefinition& wall);
    void ApplyWorkspaceToView() override;
    // The laying raster's reference where the settings put it on the
    // current workspace's wall.
    void PlaceRasterReferenceFromSettings();

    // The snapping's crossing points and edge midpoints anew; the regions of
    // the selected areas anew, then those points (CQuarnDocAreaEdits.cpp).
    void RebuildSnapPointsAndMidpoints();
    void RebuildSelectedAreaRegions();

    // The parts of moving and copying the selection (CQuarnDocAreaEdits.cpp);
    // the caller has begun the undo step.
    void MoveSelectedAreas(QPoint from, QPoint to);
    // count copies of each selected area, step apart; the last copy of each
    // stays selected.
    void CopySelectedAreas(QPoint step, int32_t count);
    // The current helper line moved or copied by the offset, stretched over
    // the extent; the copy becomes the current line.
    void MoveOrCopyHelperLine(bool patternDesign, bool copy, QPoint offset, const QRect& extent);
    // The selected opening moved or copied from one point to the other.
    void MoveOrCopyOpening(bool copy, QPoint from, QPoint to);

    // The project file (CQuarnDocFile.cpp).
    // The counts brought up to date for a write of the project; false when
    // the user cancelled a count (cancelledArea names its area).
    bool PrepareProjectWrite(QString& cancelledArea) override;
    // The project file's text into the stream as it is made; false, with
    // why in refusal, for a file the load would refuse (more elements than
    // the limit, a tile it could not read), or when the text could not be
    // written. spillFolder: where text written ahead of its place is kept.
    bool WriteProjectText(platform::FileSetStream& stream, const QString& spillFolder, SaveRefusal& refusal);
    // unopenableTile, where given, stops the writing at the first tile the
    // load would refuse, and tells which.
    void WriteXml(platform::XmlStreamedDocument& document, QString* unopenableTile);
    // Whether the elements a save of the project would write now are within
    // the element limit, counted by the save's own writer.
    bool SaveFitsElementLimit();
    // The project a load applied and then refused gives way to an empty,
    // untitled one.
    void ClearRefusedProject();
    LoadRefusal ReadXml(const platform::XmlElement& root, bool wallsFromFile, ProjectFileContent& content);
    // The tiles against their databases, the patterns and the areas.
    LoadRefusal ReadCatalogueTilesAndAreas(const platform::XmlElement& root, ProjectFileContent& content);
    void ApplyXml(const platform::XmlElement& root, ProjectFileContent content);
    void RebuildAfterLoad();
    void ShowLoadNotices();
    // A notice about the project's files: collected in host-macro mode and
    // shown there only when not quiet (then as information).
    void ShowFileNotice(uint32_t id, const QString& text, platform::MessageIcon icon);
    // Host mode: the surfaces the file's outlines name, from the host;
    // empty without a lookup or when the host has none of them.
    CDomalSideRecordList HostSidesOf(const platform::XmlElement& root) const;
    // Host mode, once the stored project is applied: the walls and openings
    // rebuilt from the host's sides; true when the stored ones differ
    // (string 60 then collected and shown).
    bool TakeHostSides(const platform::XmlElement& root, CDomalSideRecordList& sides);
    void ReportFileError(const QString& text, bool reading);
    ProjectProperties CurrentProperties() const;
    // The project file at path and its patterns' files replace the old ones
    // together, or none of them does; a save also removes the files of
    // patterns renamed or deleted since the project file was last read or
    // written there. A link to the project file is followed once: every
    // file of the set goes beside the file it leads to. None, or why
    // nothing was written.
    std::optional<SaveRefusal> WriteProjectFiles(const QString& path, PatternFileWrite mode,
                                                 const std::optional<FileAlongside>& alongside);
    // The parts' save: nothing alongside.
    std::optional<SaveRefusal> WriteProjectFiles(const QString& path, PatternFileWrite mode) override
    {
        return WriteProjectFiles(path, mode, std::nullopt);
    }
    // A save of the project at path that a crash interrupted is completed
    // or rolled back before the project's files are read or written; tell
    // shows which. None, or why it could be neither. alongside: the one
    // file outside the project's folder that a journal beside the project
    // may name (the host project's list, which journals of older builds
    // named from there).
    std::optional<SaveRefusal> FinishInterruptedSave(const QString& path, bool tell, const QString& alongside = {},
                                                     const QString& documentsFolder = {});
    // Fills every pattern from its file, counting the failures in
    // m_project.patternFileFailures, and recounts the usage.
    void LoadPatternFiles(const QString& prefix);
    void ShowXmlParseError(const platform::XmlError& error, const QString& path) override;
    // The refusal of the file at path, named, shown as the file's error.
    void ReportRefusal(LoadRefusal& refusal, const QString& path) override;
    // The project file read as a load reads it, a save of it that a crash
    // interrupted finished first; the refusal when it cannot be read.
    LoadRefusal ReadProjectFile(const QString& path, platform::XmlDocument& document);
    void ApplyProperties(const ProjectProperties& properties);
    // The file's tiles and areas read for their refusals alone, without
    // databases: nothing of the project changes.
    LoadRefusal CheckTilesAndAreas(const platform::XmlElement& root) override;

    // The lookup of a file's tile in its database (CQuarnDocProjectTile.cpp).
    static constexpr int32_t kTileNotFound = -1;
    // The open database of a file's tile, added and opened when needed.
    CTileDatabase* ResolveTileDatabase(const ProjectTileQuery& query, uint8_t& loadResult);
    // The ID of the file's tile in the database, kTileNotFound; nothing
    // after a database error (its reason in error).
    std::optional<int32_t> SearchTileRecord(CatalogDatabase& file, int32_t language, const ProjectTileQuery& query,
                                            QString& error);
    std::unique_ptr<CAreaTile> BuildCatalogueTile(CatalogDatabase& file, const CTileDatabase& database,
                                                  int32_t tileId, QString& error);

    // The DXF export's writer of laid tiles while it runs; null otherwise.
    IDxfTileWriter* m_dxfTileWriter = nullptr;

    Context m_context;
    DocumentFrame m_frame;
    LayingProgress m_layingProgress;
    // Host events wait from a laying's beginning to its end: its progress
    // lets them in while the project is half laid.
    std::unique_ptr<IHostLink::EventHold> m_layingHold;
    IDocumentView* m_pView = nullptr;
    QString m_title;
    QString m_pathName;
    bool m_modified = false;
    // The file ReadProjectToOpen read, until the open of that path takes it.
    QString m_readToOpenPath;
    std::shared_ptr<const platform::XmlDocument> m_readToOpen;

    // The parts, each with its own state; they go before the members above
    // (the host's link and project list may still reach the frame).
    std::unique_ptr<DocumentCatalogue> m_catalogue;
    std::unique_ptr<DocumentHost> m_host;
    std::unique_ptr<DocumentImport> m_import;
    std::unique_ptr<DocumentTilePanel> m_tilePanel;
    std::unique_ptr<DocumentDecors> m_decors;
    std::unique_ptr<DocumentOffer> m_offer;
    std::unique_ptr<DocumentAutoSave> m_autoSave;
    std::unique_ptr<DocumentTileDatabases> m_tileDatabaseOps;
    std::unique_ptr<DocumentPatternDesign> m_patternDesign;

    std::unique_ptr<CRegion> m_wallRegion;
    std::unique_ptr<CRegion> m_openingRegion;
    std::unique_ptr<CRegion> m_wallSurfaceRegion;
    std::unique_ptr<CRegion> m_openingDrawRegion;
};
