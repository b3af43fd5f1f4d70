#pragma once

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "host/CTileFilter.h"
#include "host/IEngineHost.h"
#include "host/SegmentDialogFields.h"
#include "region/CRegion.h"
#include "undo/CUndoRecord.h"

#include "numbers/Rounding.h"
#include "ui/CRuntimeRandom.h"
#include "ui/FixedClock.h"

#include <QDateTime>
#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// A document and view for engine tests: a new document's workspaces, zoom 1,
// dialogs that answer through scripts (cancel unless a test says otherwise)
// and keep what they were shown.
class FakeEngineHost : public IEngineHost
{
public:
    QString SettingValue(const QString& section, const QString& key) const override
    {
        const auto found = settings.find({section, key});
        return found == settings.end() ? QString() : found->second;
    }
    QSize LayingWorkspaceSize() const override { return layingWorkspace; }
    QSize PatternWorkspaceSize() const override { return patternWorkspace; }
    ~FakeEngineHost() override { ClearUndoBuffer(); }
    void ClearUndoBuffer() override
    {
        // A record that took a decor or a placement out of its list owns it
        // until it is applied.
        for (const auto& record : undoRecords) {
            if ((record->areaFlags & CUndoRecord::UNDO_DECOR_TAKEN) && !record->applied) {
                if (record->placement)
                    delete record->placement;
                else
                    delete record->decor;
            }
        }
        undoRecords.clear();
    }
    void AddUndoRecord(std::shared_ptr<CUndoRecord> record) override
    {
        undoRecords.insert(undoRecords.begin(), std::move(record));
    }
    const CRegion* WallRegion() const override { return wallRegion ? &*wallRegion : nullptr; }
    CRegion OpeningRegion() const override { return openingRegion; }
    bool IsRenderingPicture() const override { return renderingPicture; }
    CTileArea* ActiveArea() const override { return activeArea; }
    void ChangePatternUsage(int32_t patternId, int32_t delta) override { patternUsage[patternId] += delta; }
    std::vector<CAreaContour*> WallOutlines() const override { return walls; }
    std::vector<CAreaContour*> OpeningOutlines() const override { return openings; }
    std::vector<CTileArea*> TileAreas() const override { return areas; }
    bool FindNearestOutlineVertex(int32_t kind, QPoint point, int32_t tolerance, double& distance,
                                  QPoint& vertex) const override
    {
        if (kind != 0 && kind != 1)
            return false;
        bool found = false;
        for (const CAreaContour* outline : kind == 0 ? walls : openings) {
            double d = 0.0;
            QPoint hit;
            if (outline->FindNearestVertex(point, tolerance, d, hit) && (!found || d < distance)) {
                distance = d;
                vertex = hit;
                found = true;
            }
        }
        return found;
    }
    bool HitTestOutlineEdge(int32_t kind, QPoint point, int32_t tolerance, QPoint& foot, QPoint& start,
                            QPoint& end) const override
    {
        if (kind != 0 && kind != 1)
            return false;
        for (const CAreaContour* outline : kind == 0 ? walls : openings)
            if (outline->HitTestEdge(point, tolerance, foot, start, end))
                return true;
        return false;
    }
    bool SnapToAreaVertices(QPoint point, int32_t tolerance, QPoint& vertex) const override
    {
        double distance = 0.0;
        for (CTileArea* area : areas)
            if (!area->isReshaping && area->SnapToVertex(point, tolerance, distance, vertex))
                return true;
        return false;
    }
    bool SnapToAreaEdges(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                         QPoint& end) const override
    {
        for (CTileArea* area : areas)
            if (!area->isReshaping && area->SnapToEdge(point, tolerance, distance, foot, start, end))
                return true;
        return false;
    }
    const IPatternSnapTargets* ActivePatternTiles() const override { return patternTiles; }
    bool TileDatabaseTextureFolder(int32_t databaseNumber, QString& folder) const override
    {
        const auto found = textureFolders.find(databaseNumber);
        if (found == textureFolders.end())
            return false;
        folder = found->second;
        return true;
    }
    const CTileFilter* ActiveTileFilter() const override { return tileFilter ? &*tileFilter : nullptr; }
    CatalogueSelection SelectedCatalogue() const override { return catalogue; }
    // Each placeholder in a colour of its own, so that a test can tell them.
    QImage ResourceBitmap(int32_t id) const override
    {
        QImage bitmap(48, 48, QImage::Format_RGB32);
        bitmap.fill(QColor::fromRgb(static_cast<QRgb>(0x10000 * (id % 256) + 0x40)));
        return bitmap;
    }
    float Zoom() const override { return zoom; }
    void LogicalToDevice(QPoint* points, int32_t count) const override
    {
        for (int32_t i = 0; i < count; ++i)
            points[i] = QPoint(RoundToInt(points[i].x() * double(zoom)), RoundToInt(points[i].y() * double(zoom)));
    }
    bool IsTangentClick() const override { return tangentClick; }
    int32_t OutlineInputKind() const override { return inputKind; }
    int32_t LayingSnapTolerance() const override { return snapTolerance; }
    QPen Pen(ViewPen pen) const override
    {
        switch (pen) {
        case ViewPen::Pick: return QPen(QColor(Qt::red), 2);
        case ViewPen::Area: return QPen(QColor(Qt::blue), 0);
        case ViewPen::PickSeg: return QPen(QColor(Qt::green), 2);
        case ViewPen::OriginPicked: return QPen(QColor(Qt::magenta), 0);
        case ViewPen::OriginUnpicked: return QPen(QColor(Qt::darkMagenta), 0);
        case ViewPen::HLine: return QPen(QColor(Qt::cyan), 0);
        case ViewPen::HLineAuto: return QPen(QColor(Qt::darkCyan), 0);
        case ViewPen::Raster: return QPen(QColor(Qt::gray), 0);
        case ViewPen::Snap: return QPen(QColor(Qt::darkGreen), 0);
        }
        return QPen();
    }
    QBrush Brush(ViewBrush brush) const override
    {
        switch (brush) {
        case ViewBrush::PickCrossHatch: return QBrush(QColor(Qt::red), Qt::DiagCrossPattern);
        case ViewBrush::PickBackDiagonal: return QBrush(QColor(Qt::red), Qt::FDiagPattern);
        case ViewBrush::AreaCrossHatch: return QBrush(QColor(Qt::blue), Qt::DiagCrossPattern);
        case ViewBrush::AreaBackDiagonal: return QBrush(QColor(Qt::blue), Qt::FDiagPattern);
        case ViewBrush::PickSegSolid: return QBrush(QColor(Qt::green));
        case ViewBrush::OriginPicked: return QBrush(QColor(Qt::magenta));
        case ViewBrush::OriginUnpicked: return QBrush(QColor(Qt::darkMagenta));
        case ViewBrush::Raster: return QBrush(QColor(Qt::gray));
        }
        return QBrush();
    }
    bool IsTilePanelListShown() const override { return tilePanelListShown; }
    void EnableTilePanel(bool enable) override { tilePanelEnabled.push_back(enable); }
    void BeginProgress(int32_t stringId, int32_t range) override { progress.push_back({stringId, range}); }
    void StepProgress() override { ++progressSteps; }
    void EndProgress() override { progress.push_back({200, 0}); }
    platform::UiServices& Ui() override
    {
        if (!ui)
            std::abort();
        return *ui;
    }
    bool AskNewSegment(bool closing, NewSegmentFields& fields) override
    {
        shownSegments.push_back({closing, fields});
        return answerNewSegment(fields);
    }
    bool AskArcSegment(bool closing, ArcSegmentFields& fields) override
    {
        shownArcs.push_back({closing, fields});
        return answerArcSegment(fields);
    }

    QPen PatternVectorPen() const override { return QPen(QColor(Qt::darkYellow), 0); }
    QBrush PatternVectorBrush() const override { return QBrush(QColor(Qt::darkYellow)); }
    bool IsGapDisplayOn() const override { return gapDisplay; }
    void ShowTileStatus(const CAreaTile* tile) override { tileStatus.push_back(tile); }

    std::map<std::pair<QString, QString>, QString> settings;
    bool gapDisplay = true;
    // The tile of every status shown, null for none.
    std::vector<const CAreaTile*> tileStatus;
    std::optional<CRegion> wallRegion;
    CRegion openingRegion;
    bool renderingPicture = false;
    CTileArea* activeArea = nullptr;
    std::map<int32_t, int32_t> patternUsage;
    std::vector<CAreaContour*> walls;
    std::vector<CAreaContour*> openings;
    std::vector<CTileArea*> areas;
    const IPatternSnapTargets* patternTiles = nullptr;
    std::map<int32_t, QString> textureFolders;
    std::optional<CTileFilter> tileFilter;
    CatalogueSelection catalogue;
    int32_t snapTolerance = 10;
    bool tilePanelListShown = true;
    std::vector<bool> tilePanelEnabled;
    // (string id, range) per BeginProgress; (200, 0) per EndProgress.
    std::vector<std::pair<int32_t, int32_t>> progress;
    int32_t progressSteps = 0;
    QSize layingWorkspace{4040, 2640};
    QSize patternWorkspace{3000, 3000};
    float zoom = 1.0f;
    bool tangentClick = false;
    int32_t inputKind = kCurveInput;
    platform::UiServices* ui = nullptr;
    std::vector<std::shared_ptr<CUndoRecord>> undoRecords;
    std::function<bool(NewSegmentFields&)> answerNewSegment = [](NewSegmentFields&) { return false; };
    std::function<bool(ArcSegmentFields&)> answerArcSegment = [](ArcSegmentFields&) { return false; };
    std::vector<std::pair<bool, NewSegmentFields>> shownSegments;
    std::vector<std::pair<bool, ArcSegmentFields>> shownArcs;

    // ---- Laying and decors ----
    platform::RandomGenerator& Random() override { return random; }
    const platform::Clock& Time() const override { return clock; }
    void ShowStatusText(const QString& text) override { statusTexts.push_back(text); }
    void SetStatusReady() override { statusTexts.push_back(QStringLiteral("ready")); }
    IDxfTileWriter* DxfTileWriter() override { return dxfWriter; }
    CPattern* FindPattern(int32_t id) const override
    {
        const auto found = patterns.find(id);
        return found == patterns.end() ? nullptr : found->second;
    }
    void SetModified() override { ++modifiedCount; }
    // The decor records as the document's undo buffer applies them, then the
    // named areas laid again.
    void RestoreUndoBuffer() override
    {
        ++restoreCount;
        std::vector<CTileArea*> named;
        for (const auto& record : undoRecords) {
            ApplyDecorRecord(*record);
            record->applied = true;
            if (record->area && std::find(named.begin(), named.end(), record->area) == named.end())
                named.push_back(record->area);
        }
        ClearUndoBuffer();
        for (CTileArea* area : named)
            area->LayTiles(nullptr);
    }
    bool AskRemoveInvalidDecors(const QString& areaLabel, const std::list<CDecorating*>&,
                                int32_t invalidCount) override
    {
        invalidDecorDialogs.push_back({areaLabel, invalidCount});
        return removeInvalidDecors;
    }
    bool IsHostMacroMode() const override { return hostMacroMode; }
    bool IsHostBatchRunning() const override { return hostBatchRunning; }
    QString ReportHeading() const override { return reportHeading; }
    void AppendReport(const QString& line) override { reportLines.push_back(line); }
    void BeginLaying(const CTileArea&, int64_t mostTiles) override
    {
        layings.push_back({mostTiles, {}, false});
        layingRunning = true;
    }
    bool LayingGoesOn(int64_t laidTiles) override
    {
        layings.back().laid.push_back(laidTiles);
        if (whileLaying)
            whileLaying();
        return laidTiles < cancelLayingAt;
    }
    void EndLaying() override
    {
        layings.back().ended = true;
        layingRunning = false;
    }
    bool IsLayingRunning() const override { return layingRunning; }

    platform::CRuntimeRandom random;
    platform::FixedClock clock{QDateTime(QDate(2026, 1, 5), QTime(8, 0))};
    // The message pane's texts; "ready" for each return to ready.
    std::vector<QString> statusTexts;
    IDxfTileWriter* dxfWriter = nullptr;
    // The pattern list by id; not owned.
    std::map<int32_t, CPattern*> patterns;
    int32_t modifiedCount = 0;
    int32_t restoreCount = 0;
    std::vector<std::pair<QString, int32_t>> invalidDecorDialogs;
    bool removeInvalidDecors = false;
    bool hostMacroMode = false;
    bool hostBatchRunning = false;
    QString reportHeading;
    std::vector<QString> reportLines;
    // The layings reported: the most tiles, the progress heard, their end.
    struct LayingReport
    {
        int64_t mostTiles = 0;
        std::vector<int64_t> laid;
        bool ended = false;
    };
    std::vector<LayingReport> layings;
    bool layingRunning = false;
    // The user cancels once the laying reports this many tiles.
    int64_t cancelLayingAt = INT64_MAX;
    // What the progress lets through while a laying runs.
    std::function<void()> whileLaying;

private:
    static void ApplyDecorRecord(CUndoRecord& record)
    {
        CTileArea* area = record.area;
        CDecorating* decor = record.decor;
        CDecorPlacement* placement = record.placement;
        if (!area)
            return;
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_ADDED) && decor) {
            if (placement && !decor->placements.empty()) {
                delete decor->placements.back();
                decor->placements.pop_back();
            } else if (!placement && !area->decors.empty()) {
                delete area->decors.back();
                area->decors.pop_back();
            }
        }
        if (record.areaFlags & CUndoRecord::UNDO_DECOR_TAKEN) {
            if (placement)
                decor->placements.push_front(placement);
            else
                area->decors.push_back(decor);
        }
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_POSITION) && placement) {
            placement->pX = record.decorX;
            placement->pY = record.decorY;
        }
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_ANGLE) && placement)
            placement->angle = record.decorAngle;
        area->bDecoratings = !area->decors.empty();
    }
};
