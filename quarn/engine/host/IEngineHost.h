#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QSize>
#include <QString>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class QPoint;
class CAreaTile;
class CAreaContour;
class CRegion;
class CTileArea;
class IPatternSnapTargets;
class CUndoRecord;
class CDecorating;
class IDxfTileWriter;
class CPattern;
struct CTileFilter;
struct NewSegmentFields;
struct ArcSegmentFields;

namespace platform {
class Clock;
class RandomGenerator;
class UiServices;
}

// What the engine needs of the project document and the design view. The
// document implements it; tests fake it. The engine never reaches a widget:
// dialogs are asked for their answers, message boxes go through UiServices.
class IEngineHost
{
public:
    // The view's outline input kinds.
    static constexpr int32_t kArcInput = 0;
    static constexpr int32_t kCurveInput = 1;

    virtual ~IEngineHost() = default;

    // ---- Document ----
    // A value of the settings object, [section] key, as the ini file holds
    // it; empty when it is not set.
    virtual QString SettingValue(const QString& section, const QString& key) const = 0;
    // Laying workspace (4040 x 2640 in a new document) and pattern-design
    // workspace (3000 x 3000), model units.
    virtual QSize LayingWorkspaceSize() const = 0;
    virtual QSize PatternWorkspaceSize() const = 0;
    // The one-level undo buffer: every recorded edit empties it first, then
    // adds its records (each in front of the others).
    virtual void ClearUndoBuffer() = 0;
    // Shared so that this seam needs only the declaration of the record.
    virtual void AddUndoRecord(std::shared_ptr<CUndoRecord> record) = 0;
    // The wall surface: the walls less the openings (plan units), or null
    // when there is no wall.
    virtual const CRegion* WallRegion() const = 0;
    // The union of the opening outlines in device units, rebuilt before each
    // drawing.
    virtual CRegion OpeningRegion() const = 0;
    // The document is rendering the project into a picture: areas are drawn
    // unpicked and without vertex marks.
    virtual bool IsRenderingPicture() const = 0;
    // The area list's active area, or null.
    virtual CTileArea* ActiveArea() const = 0;
    // One more (delta 1) or one less (delta -1) area laid with the pattern.
    virtual void ChangePatternUsage(int32_t patternId, int32_t delta) = 0;

    // ---- Outlines, areas and snapping ----
    // The wall outlines and the opening outlines, in the document's order;
    // not owned.
    virtual std::vector<CAreaContour*> WallOutlines() const = 0;
    virtual std::vector<CAreaContour*> OpeningOutlines() const = 0;
    // The tile areas from the bottom of the stack to the top; not owned.
    virtual std::vector<CTileArea*> TileAreas() const = 0;
    // Kind 0 the walls, 1 the openings (any other kind: false): the nearest
    // outline vertex within the tolerance, with its distance.
    virtual bool FindNearestOutlineVertex(int32_t kind, QPoint point, int32_t tolerance, double& distance,
                                          QPoint& vertex) const = 0;
    // Kind 0 the walls, 1 the openings: the foot on the first outline with
    // an edge within the tolerance, and that edge's end points.
    virtual bool HitTestOutlineEdge(int32_t kind, QPoint point, int32_t tolerance, QPoint& foot, QPoint& start,
                                    QPoint& end) const = 0;
    // The area list's snaps: the first area (areas being reshaped skipped)
    // with a vertex or an edge within the tolerance answers.
    virtual bool SnapToAreaVertices(QPoint point, int32_t tolerance, QPoint& vertex) const = 0;
    virtual bool SnapToAreaEdges(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                                 QPoint& end) const = 0;
    // The tiles of the active pattern as snap targets; null without an
    // active pattern.
    virtual const IPatternSnapTargets* ActivePatternTiles() const = 0;

    // ---- Tile databases and the catalogue ----
    // The texture folder of the open tile database under that 0-based
    // number, relative to [Default paths] TextureDir; false when no database
    // is open under the number.
    virtual bool TileDatabaseTextureFolder(int32_t databaseNumber, QString& folder) const = 0;
    // The active tile database's filter record; null without an active
    // database or when it has no record.
    virtual const CTileFilter* ActiveTileFilter() const = 0;
    // The ids of the catalogue bars' current brand, family and serie.
    struct CatalogueSelection
    {
        int32_t brandId = 0;
        int32_t familyId = 0;
        int32_t serieId = 0;
    };
    virtual CatalogueSelection SelectedCatalogue() const = 0;
    // A bitmap of the program's resources (the texture placeholders 141 and
    // 295 are 48 x 48); a null image when there is none.
    virtual QImage ResourceBitmap(int32_t id) const = 0;

    // ---- Design view ----
    // Device units per plan unit.
    virtual float Zoom() const = 0;
    // Converts plan points to device points in place, as the view draws.
    virtual void LogicalToDevice(QPoint* points, int32_t count) const = 0;
    // The user held Ctrl during the click that is being handled.
    virtual bool IsTangentClick() const = 0;
    // kCurveInput or kArcInput.
    virtual int32_t OutlineInputKind() const = 0;
    // The laying environment's snap tolerance, model units.
    virtual int32_t LayingSnapTolerance() const = 0;
    // The view's pens and brushes, made from the [Colors] settings.
    enum class ViewPen { Pick, Area, PickSeg, OriginPicked, OriginUnpicked, HLine, HLineAuto, Raster, Snap };
    enum class ViewBrush {
        PickCrossHatch,
        PickBackDiagonal,
        AreaCrossHatch,
        AreaBackDiagonal,
        PickSegSolid,
        OriginPicked,
        OriginUnpicked,
        Raster
    };
    virtual QPen Pen(ViewPen pen) const = 0;
    virtual QBrush Brush(ViewBrush brush) const = 0;

    // ---- Tile panel and main frame ----
    // The tile panel shows its icon list of tiles.
    virtual bool IsTilePanelListShown() const = 0;
    virtual void EnableTilePanel(bool enable) = 0;
    // The message pane shows the string and the progress bar runs from 0 to
    // range in steps of 1; the end hides the bar and shows "Připraven".
    virtual void BeginProgress(int32_t stringId, int32_t range) = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;

    // ---- Pattern design ----
    // The view's pattern-vector pen and brush ([Colors] PatternVec): the
    // origin, the shift vectors and the gap marks.
    virtual QPen PatternVectorPen() const = 0;
    virtual QBrush PatternVectorBrush() const = 0;
    // The view shows the gap contours and gap marks of pattern tiles.
    virtual bool IsGapDisplayOn() const = 0;
    // The document's status of the clicked pattern tile; null: no tile.
    virtual void ShowTileStatus(const CAreaTile* tile) = 0;

    // ---- Dialogs and message boxes ----
    virtual platform::UiServices& Ui() = 0;
    // Shows the new-segment dialog (closing: for the edge back to the start)
    // with the fields filled in; true and the fields as the user left them
    // when the user confirmed.
    virtual bool AskNewSegment(bool closing, NewSegmentFields& fields) = 0;
    // Shows the new-arc dialog the same way.
    virtual bool AskArcSegment(bool closing, ArcSegmentFields& fields) = 0;

    // ---- Laying and decors ----
    // The process-wide random generator, and the clock whose time reseeds it
    // before a laying with random rotation.
    virtual platform::RandomGenerator& Random() = 0;
    virtual const platform::Clock& Time() const = 0;
    // The main frame's message pane: a text, then ready (string 200) again.
    virtual void ShowStatusText(const QString& text) = 0;
    virtual void SetStatusReady() = 0;
    // The DXF tile writer while the document's DXF export runs, else null.
    virtual IDxfTileWriter* DxfTileWriter() = 0;
    // The pattern of the document's pattern list with the id (the first one),
    // or null.
    virtual CPattern* FindPattern(int32_t id) const = 0;
    // Marks the document modified.
    virtual void SetModified() = 0;
    // Applies every record of the undo buffer, re-lays the areas they name
    // and empties the buffer.
    virtual void RestoreUndoBuffer() = 0;
    // The invalid-decors dialog with the area's label, its decors and the
    // number of placements that no tile took; true when the user confirms
    // removing them.
    virtual bool AskRemoveInvalidDecors(const QString& areaLabel, const std::list<CDecorating*>& decors,
                                        int32_t invalidCount) = 0;
    // The program runs as the host's macro; the documents of a host project
    // are being processed one after another.
    virtual bool IsHostMacroMode() const = 0;
    virtual bool IsHostBatchRunning() const = 0;
    // The report of the host-project processing: the current heading (the
    // document's name) and the list the lines are appended to.
    virtual QString ReportHeading() const = 0;
    virtual void AppendReport(const QString& line) = 0;

    // ---- Long layings ----
    // A laying that records a plan or counts tells the document that it
    // begins (laying at most mostTiles tiles), how many tiles it has laid
    // every so many tiles, and that it ended. LayingGoesOn answers false once
    // the user cancelled it: the laying stops and its area stays unlaid. A
    // laying into a painter is part of a paint and is never reported.
    virtual void BeginLaying(const CTileArea& area, int64_t mostTiles) = 0;
    virtual bool LayingGoesOn(int64_t laidTiles) = 0;
    virtual void EndLaying() = 0;
    // A laying is running: what its progress lets through meanwhile (a
    // paint, a timer) starts no other laying.
    virtual bool IsLayingRunning() const = 0;
};
