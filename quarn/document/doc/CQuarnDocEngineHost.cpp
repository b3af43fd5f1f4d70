// The document as the engine's host: settings, lists, undo and the view and
// frame services the engine reaches through the document.
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/IFrameDialogs.h"
#include "doc/IJobProgress.h"
#include "doc/IMainWindow.h"
#include "doc/IStatusPane.h"
#include "doc/ITilePanel.h"

#include "catalogue/CTileDatabase.h"

#include "area/CTileArea.h"
#include "numbers/NumberText.h"
#include "pattern/CPattern.h"
#include "region/CRegion.h"

#include <QHash>

#include <functional>
#include <utility>

namespace {

// The outlines of a list, as changeable or const as the list.
template <typename Outline, typename Outlines> std::vector<Outline*> OutlinesOf(Outlines& list)
{
    // The pointers are borrowed: the list still owns its outlines, so the vector must not be kept
    // across a change of the list, such as a load that replaces m_project.walls.
    std::vector<Outline*> outlines;
    for (auto& outline : list)
        outlines.push_back(outline.get());
    return outlines;
}

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The mask keeps the one byte that the shift brought down, so the text is a number from 0 to 255
// whatever the higher bits hold.
QString ColourPart(uint32_t colour, int shift) { return platform::FormatInt(int32_t((colour >> shift) & 0xFF)); }

using SettingReader = std::function<QString(const CQuarnSettings&)>;
// Section and key apart, so that a look-up (several for each area drawn)
// builds no string.
using SettingKey = std::pair<QString, QString>;

// The keys the engine reads, as the ini file spells them; the values are the
// settings in memory, which may differ from the file for this run.
const QHash<SettingKey, SettingReader>& SettingReaders()
{
    // Built once, on the first call, and shared by every document. That works because the readers
    // capture nothing: they get the settings as an argument, so a setting changed later is seen at
    // the next look-up without rebuilding the table.
    static const QHash<SettingKey, SettingReader> readers = [] {
        QHash<SettingKey, SettingReader> map;
        const auto key = [](const char* section, const char* name) {
            return SettingKey(QString::fromLatin1(section), QString::fromLatin1(name));
        };
        // Switches go out as the text "1" or "0", never as words, since all values leave here as
        // strings.
        map.insert(key("Settings", "Color"), [](const CQuarnSettings& s) { return Flag(s.display.color); });
        map.insert(key("Settings", "ActivePaveOnly"),
                   [](const CQuarnSettings& s) { return Flag(s.display.activePaveOnly); });
        map.insert(key("Settings", "HidePave"), [](const CQuarnSettings& s) { return Flag(s.display.hidePave); });
        map.insert(key("Drawing", "SimpleEdit"), [](const CQuarnSettings& s) { return Flag(s.drawing.simpleEdit); });
        map.insert(key("JPG export", "NoPaveOutline"),
                   [](const CQuarnSettings& s) { return Flag(s.jpgExport.noPaveOutline); });
        map.insert(key("JPG export", "EnhancedPattern"),
                   [](const CQuarnSettings& s) { return Flag(s.jpgExport.enhancedPattern); });
        map.insert(key("DXF export", "CutTiles"), [](const CQuarnSettings& s) { return Flag(s.dxfExport.cutTiles); });
        // The gap can come from the open project: ApplyProperties writes the file's value into the
        // same field during a load, and this reader then returns that one.
        map.insert(key("Pave settings", "Gap"),
                   [](const CQuarnSettings& s) { return platform::FormatInt(s.paveSettings.gap); });
        map.insert(key("Decor tiles", "HandleInvisible"),
                   [](const CQuarnSettings& s) { return platform::FormatInt(s.decorTiles.handleInvisible); });
        map.insert(key("Default paths", "TextureDir"), [](const CQuarnSettings& s) { return s.defaultPaths.textureDir; });
        map.insert(key("Domal", "BMP"), [](const CQuarnSettings& s) { return Flag(s.domal.bmp); });
        map.insert(key("Domal", "SplitSegment"),
                   [](const CQuarnSettings& s) { return platform::FormatFixed(s.domal.splitSegment, 3); });
        map.insert(key("Domal", "TextureQuality"),
                   [](const CQuarnSettings& s) { return platform::FormatInt(s.domal.textureQuality); });
        map.insert(key("Thumbnails", "TilesMax"),
                   [](const CQuarnSettings& s) { return platform::FormatInt(s.thumbnails.tilesMax); });
        // One integer holds the three parts, red in the lowest byte. For 0x332211 the shifts 0, 8
        // and 16 give 0x11, 0x22 and 0x33, so the three keys read "17", "34" and "51".
        map.insert(key("Colors", "RasterR"), [](const CQuarnSettings& s) { return ColourPart(s.colors.raster, 0); });
        map.insert(key("Colors", "RasterG"), [](const CQuarnSettings& s) { return ColourPart(s.colors.raster, 8); });
        map.insert(key("Colors", "RasterB"), [](const CQuarnSettings& s) { return ColourPart(s.colors.raster, 16); });
        return map;
    }();
    return readers;
}

} // namespace

QString CQuarnDoc::SettingValue(const QString& section, const QString& key) const
{
    // The match is exact, upper and lower case included. A pair that is not in the table yields a
    // null string rather than an error, so a key the engine starts to read must first be added to
    // SettingReaders.
    const auto reader = SettingReaders().constFind(SettingKey(section, key));
    return reader == SettingReaders().constEnd() ? QString() : (*reader)(m_settings);
}

QSize CQuarnDoc::LayingWorkspaceSize() const { return {m_project.workspaceWidth, m_project.workspaceHeight}; }

QSize CQuarnDoc::PatternWorkspaceSize() const
{
    return {m_project.patternWorkspaceWidth, m_project.patternWorkspaceHeight};
}

// OnSaveDocument empties the same buffer before it writes, so undo does not reach back past a
// save.
void CQuarnDoc::ClearUndoBuffer() { m_project.undo.RemoveAll(); }

void CQuarnDoc::AddUndoRecord(std::shared_ptr<CUndoRecord> record) { m_project.undo.AddHead(std::move(record)); }

void CQuarnDoc::RestoreUndoBuffer()
{
    m_project.undo.Restore(true);
    // Has to follow the restore: the areas put back may no longer match the tile counts taken
    // earlier. Marking the counts as changed makes the next CountAll, which a save runs through
    // PrepareProjectWrite, work them out again.
    m_project.tileAreas.CountsChanged();
}

// The engine asks whether an area lies on a wall: openings do not count.
const CRegion* CQuarnDoc::WallRegion() const { return m_wallSurfaceRegion.get(); }

// Handed out by value, with a default region where none has been built, so callers need no null
// test. WallRegion differs: its pointer can be null.
CRegion CQuarnDoc::OpeningRegion() const { return m_openingDrawRegion ? *m_openingDrawRegion : CRegion(); }

bool CQuarnDoc::IsRenderingPicture() const { return m_viewState.exportDrawing; }

CTileArea* CQuarnDoc::ActiveArea() { return m_project.tileAreas.activeArea; }
const CTileArea* CQuarnDoc::ActiveArea() const { return m_project.tileAreas.activeArea; }

void CQuarnDoc::ChangePatternUsage(int32_t patternId, int32_t delta)
{
    // The sign picks the call and zero changes nothing. The figures in a saved file do not rest on
    // these running changes, because PrepareProjectWrite recounts the usage first.
    if (delta > 0)
        m_project.patterns.AddUse(patternId);
    else if (delta < 0)
        m_project.patterns.ReleaseUse(patternId);
}

std::vector<CAreaContour*> CQuarnDoc::WallOutlines() { return OutlinesOf<CAreaContour>(m_project.walls); }

std::vector<const CAreaContour*> CQuarnDoc::WallOutlines() const
{
    // The const has to be named in the template argument: a smart pointer in a const list still
    // gives out a changeable outline, and only the vector's element type passes the document's
    // constness on.
    return OutlinesOf<const CAreaContour>(m_project.walls);
}

std::vector<CAreaContour*> CQuarnDoc::OpeningOutlines() { return OutlinesOf<CAreaContour>(m_project.openings); }

std::vector<CTileArea*> CQuarnDoc::TileAreas()
{
    std::vector<CTileArea*> areas;
    // The areas are chained through nextArea, and the vector keeps the order of that chain; with
    // no areas it is empty. It is a snapshot, so an area added later is missing from it and a
    // removed one leaves its pointer dangling.
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea)
        areas.push_back(area);
    return areas;
}

bool CQuarnDoc::SnapToAreaVertices(QPoint point, int32_t tolerance, QPoint& vertex) const
{
    // A local that is dropped on return: this interface reports only the vertex, whereas
    // SnapToAreaEdges passes the caller's own distance through.
    double distance = 0.0;
    return m_project.tileAreas.SnapToVertices(point, tolerance, distance, vertex);
}

bool CQuarnDoc::SnapToAreaEdges(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                                QPoint& end) const
{
    return m_project.tileAreas.SnapToEdges(point, tolerance, distance, foot, start, end);
}

const IPatternSnapTargets* CQuarnDoc::ActivePatternTiles() const
{
    // The result points into the active pattern itself, so it lasts only as long as that pattern
    // does. Callers must expect null when no pattern is active.
    const CPattern* pattern = m_project.patterns.Active();
    return pattern ? &pattern->areas : nullptr;
}

// The project's tile databases come with the catalogue; until one is open
// there is no texture folder and no filter.
bool CQuarnDoc::TileDatabaseTextureFolder(int32_t databaseNumber, QString& folder) const
{
    const CTileDatabase* database = TileDatabases().Database(databaseNumber);
    if (!database)
        return false;
    // Written only on success; on false the caller's string keeps what it held, so the result must
    // be checked before the folder is used.
    folder = database->textures;
    return true;
}

const CTileFilter* CQuarnDoc::ActiveTileFilter() const
{
    // Null can mean that no database is active or that the active one has no filter. The filter
    // stays owned by its database.
    return m_tileDatabases.activeDatabase ? m_tileDatabases.activeDatabase->filter.get() : nullptr;
}

ITileCatalogue::CatalogueSelection CQuarnDoc::SelectedCatalogue() const
{
    // The braces below fill the selection by position, so brand, family and serie must stay in the
    // order in which CatalogueSelection declares them.
    const DocumentCatalogueBar& bar = m_catalogue->Bar();
    return {bar.brand.id, bar.family.id, bar.serie.id};
}

// The frame's services are called without a test, here and in the methods below, so they must be
// attached before the engine runs. The view is different: m_pView may be null, and each method
// that uses it has an answer for that case.
QImage CQuarnDoc::ResourceBitmap(int32_t id) const { return m_frame.mainWindow->ResourceBitmap(id); }

float CQuarnDoc::Zoom() const { return m_pView ? m_pView->Zoom() : 1.0f; }

void CQuarnDoc::LogicalToDevice(QPoint* points, int32_t count) const
{
    // Converts the points in place. Without a view they stay as they are, which agrees with the
    // 1.0 that Zoom gives then: (120, 80) remains (120, 80).
    if (m_pView)
        m_pView->LogicalToDevice(points, count);
}

bool CQuarnDoc::IsTangentClick() const { return m_pView && m_pView->IsTangentClick(); }

int32_t CQuarnDoc::OutlineInputKind() const { return m_pView ? m_pView->OutlineInputKind() : kCurveInput; }

int32_t CQuarnDoc::LayingSnapTolerance() const { return m_project.paveEnv.snap.tolerance; }

// Without a view the engine gets Qt's defaults: a solid black pen here, and in Brush a brush that
// fills nothing, so shapes would be drawn as bare outlines.
QPen CQuarnDoc::Pen(ViewPen pen) const { return m_pView ? m_pView->Pen(pen) : QPen(); }

QBrush CQuarnDoc::Brush(ViewBrush brush) const { return m_pView ? m_pView->Brush(brush) : QBrush(); }

QPen CQuarnDoc::PatternVectorPen() const { return m_pView ? m_pView->PatternVectorPen() : QPen(); }

QBrush CQuarnDoc::PatternVectorBrush() const { return m_pView ? m_pView->PatternVectorBrush() : QBrush(); }

bool CQuarnDoc::IsGapDisplayOn() const { return m_pView && m_pView->IsGapDisplayOn(); }

bool CQuarnDoc::IsTilePanelListShown() const { return m_frame.tilePanel->IsTilePanelListShown(); }

void CQuarnDoc::EnableTilePanel(bool enable) { m_frame.tilePanel->EnableTilePanel(enable); }

void CQuarnDoc::BeginProgress(int32_t stringId, int32_t range) { m_frame.statusPane->BeginProgress(stringId, range); }

void CQuarnDoc::StepProgress() { m_frame.statusPane->StepProgress(); }

void CQuarnDoc::EndProgress() { m_frame.statusPane->EndProgress(); }

// The context holds the user interface, the random generator and the clock by pointer, and they
// are handed out as references: all three must be set before use.
platform::UiServices& CQuarnDoc::Ui() { return *m_context.ui; }

bool CQuarnDoc::AskNewSegment(bool closing, NewSegmentFields& fields) { return m_frame.dialogs->AskNewSegment(closing, fields); }

bool CQuarnDoc::AskArcSegment(bool closing, ArcSegmentFields& fields) { return m_frame.dialogs->AskArcSegment(closing, fields); }

platform::RandomGenerator& CQuarnDoc::Random() { return *m_context.random; }

const platform::Clock& CQuarnDoc::Time() const { return *m_context.clock; }

void CQuarnDoc::ShowStatusText(const QString& text) { m_frame.statusPane->ShowStatusText(text); }

void CQuarnDoc::SetStatusReady() { m_frame.statusPane->SetStatusReady(); }

// Null while no DXF export runs: tiles are then not written anywhere.
IDxfTileWriter* CQuarnDoc::DxfTileWriter() { return m_dxfTileWriter; }

CPattern* CQuarnDoc::FindPattern(int32_t id) { return m_project.patterns.FindById(id); }
const CPattern* CQuarnDoc::FindPattern(int32_t id) const { return m_project.patterns.FindById(id); }

void CQuarnDoc::SetModified() { SetModifiedFlag(true); }

bool CQuarnDoc::AskRemoveInvalidDecors(const QString& areaLabel, const std::list<PartPointer<CDecorating*>>& decors,
                                       int32_t invalidCount)
{
    return m_frame.dialogs->AskRemoveInvalidDecors(areaLabel, decors, invalidCount);
}

// The application keeps its quiet flag set while it opens a host project's
// list and lays or counts its documents one after another.
bool CQuarnDoc::IsHostBatchRunning() const { return m_context.isQuiet && m_context.isQuiet(); }

QString CQuarnDoc::ReportHeading() const { return m_host->m_binding.messagePrefix; }

void CQuarnDoc::AppendReport(const QString& line) { m_host->m_binding.messages.append(line); }

void CQuarnDoc::BeginLaying(const CTileArea& area, int64_t mostTiles)
{
    // The hold is taken before the progress begins, because progress can let events through and a
    // host's event would then meet a half-laid area. Without a host link there is nothing to hold.
    if (m_host->m_hostLink)
        m_layingHold = m_host->m_hostLink->HoldHostEvents();
    // The label is made by a function, so its text is built only if asked for. The function refers
    // to the area, which must therefore stay alive for as long as the progress may call it.
    m_layingProgress.Begin(*m_frame.jobProgress, Time(), [&area] { return area.FormatAreaLabel(); }, mostTiles);
}

// The engine has to stop laying on false. When the user cancels during a save's count,
// PrepareProjectWrite learns the area's name from the same progress object and gives the save up.
bool CQuarnDoc::LayingGoesOn(int64_t laidTiles) { return m_layingProgress.GoesOn(laidTiles); }

void CQuarnDoc::EndLaying()
{
    // The progress ends before the hold is released, so that IsLayingRunning no longer reports a
    // laying when the host's events are let go.
    m_layingProgress.End();
    // The waiting events run once the laying has returned to the loop.
    m_layingHold.reset();
}

// OnSaveDocument asks this first and refuses to save while it is true.
bool CQuarnDoc::IsLayingRunning() const { return m_layingProgress.IsRunning(); }

// Not called directly by RebuildAfterLoad, which leaves this work and the midpoints to the
// RelayAll that follows it.
void CQuarnDoc::RebuildSnapPoints() { m_project.paveEnv.RebuildSnapPoints(); }

void CQuarnDoc::RebuildMidpoints() { m_project.paveEnv.RebuildMidpoints(); }
