// A project laid out from the host's sides: the unfolding of side records
// onto one workspace and the new project for a host side or room.
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentDatabases.h"
#include "doc/DocumentFrame.h"
#include "doc/IDocumentView.h"
#include "doc/ICoordinateBars.h"
#include "CQuarnSettings.h"

#include "contour/CAreaContour.h"
#include "environment/CHLine.h"
#include "hostside/HostSideLimits.h"
#include "hostside/IHostLink.h"
#include "numbers/Rounding.h"
#include "strings/ResStrings.h"
#include "DocumentStringIds.h"

#include <algorithm>
#include <cmath>

namespace {

// Space between faces that do not meet in a corner, model units.
constexpr int32_t kFaceGap = 50;
// A host corner line this close to a face's end replaces the default pair there.
constexpr int32_t kCornerLineReach = 10;

// A side's height in model units, its height 0 at the margin (y upwards).
int32_t ModelHeight(float y)
{
    return RoundHalfUp(double(y) * 1000.0) + ProjectContent::kWorkspaceMargin;
}

// The greatest model height of the vertices (0 without vertices).
int32_t TopOf(const std::vector<HostPoint>& vertices)
{
    int32_t top = 0;
    for (const HostPoint& p : vertices)
        top = std::max(top, ModelHeight(p.y));
    return top;
}

// An outline waiting for the workspace height: its vertices in the side's
// plane, laid from its offset.
struct PendingOutline
{
    CAreaContour* outline;
    const std::vector<HostPoint>* vertices;
};

// Straight edges round the vertices, the last back to the first, on the
// workspace (y downwards, h its height). Without vertices the outline stays
// without edges.
void AddPolygonEdges(CAreaContour& contour, const std::vector<HostPoint>& vertices, int32_t h)
{
    auto point = [&](const HostPoint& p) {
        return QPoint(contour.offset + RoundHalfUp(double(p.x) * 1000.0), h - ModelHeight(p.y));
    };
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QPoint from = point(vertices[i]);
        const QPoint to = point(vertices[(i + 1) % vertices.size()]);
        contour.AddLine(from.x(), from.y(), to.x(), to.y());
    }
    contour.UpdateBounds();
    contour.UpdateRegion();
}

std::unique_ptr<CHLine> DomalLine(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t type)
{
    auto line = std::make_unique<CHLine>(QPoint(ax, ay), QPoint(bx, by), type);
    line->isDomal = true;
    return line;
}

} // namespace

bool DocumentHost::UnfoldDomalSides(CDomalSideRecordList& records)
{
    if (!DomalSidesFitWorkspace(records))
        return false;
    const int32_t t = Doc().Settings().paveSettings.thickness;
    int32_t x = ProjectContent::kWorkspaceMargin;
    int32_t maxHeight = 0;
    float pendingWidth = 0.0f;
    bool prevJoins = false;
    bool afterFace = false;
    int32_t openingNo = 0;
    std::vector<PendingOutline> pending;
    auto insertLine = [this](std::unique_ptr<CHLine> line) {
        Project().paveEnv.InsertHLine(std::move(line));
        Project().paveEnv.RebuildSnapPoints();
    };

    for (size_t r = 0; r < records.size(); ++r) {
        CDomalSideRecord& record = *records[r];
        const CDomalSideRecord* next = r + 1 < records.size() ? records[r + 1].get() : nullptr;
        bool nearStart = false;
        bool nearEnd = false;

        auto wall = std::make_unique<CAreaContour>();
        wall->color = record.textureColor;
        wall->constructionType = record.constructionType;

        for (const CSideOutline& hole : record.holes) {
            auto opening = std::make_unique<CAreaContour>();
            opening->offset = x;
            opening->id = hole.elementId;
            opening->sideIndex = hole.sideIndex;
            opening->constructionType = hole.constructionType;
            opening->sequenceNumber = openingNo++;
            pending.push_back({opening.get(), &hole.points});
            Project().openings.push_back(std::move(opening));
        }

        wall->offset = x;
        const int32_t len = RoundHalfUp(double(record.Width()) * 1000.0);
        if (!record.isCoverFace) {
            if (pendingWidth > 0.0f) {
                x = int32_t(float(wall->offset) + pendingWidth);
                pendingWidth = 0.0f;
            } else {
                x = wall->offset + len;
            }
        } else {
            if (!prevJoins && record.minX < 0.0f) {
                x = int32_t(float(x) - record.minX * 1000.0f);
                wall->offset = x;
            }
            if (next && !next->joinsNext)
                pendingWidth = record.maxX * 1000.0f;
        }
        if (!record.joinsNext && next && !record.isCoverFace)
            x += kFaceGap;
        prevJoins = record.joinsNext;

        wall->id = record.elementId;
        wall->sideIndex = record.sideIndex;
        const int32_t wallTop = TopOf(record.outline);
        maxHeight = std::max(maxHeight, wallTop - ProjectContent::kWorkspaceMargin);
        const int32_t wallOffset = wall->offset;
        pending.push_back({wall.get(), &record.outline});
        Project().walls.push_back(std::move(wall));

        for (std::unique_ptr<CHLine>& line : record.helperLines) {
            if (line->b.x() < kCornerLineReach)
                nearStart = true;
            if (line->b.x() > len - kCornerLineReach)
                nearEnd = true;
            line->a.rx() += wallOffset;
            line->b.rx() += wallOffset;
            insertLine(std::move(line));
        }
        record.helperLines.clear();

        const bool defaultLines = !record.isCoverFace && !record.isRoomFace;
        if (defaultLines && !nearStart) {
            insertLine(DomalLine(wallOffset + t, 0, wallOffset + t, 0, CHLine::kVertical));
            insertLine(DomalLine(wallOffset - t, 0, wallOffset - t, 0, CHLine::kVertical));
        }
        if (defaultLines && !nearEnd) {
            insertLine(DomalLine(wallOffset + len + t, 0, wallOffset + len + t, 0, CHLine::kVertical));
            insertLine(DomalLine(wallOffset + len - t, 0, wallOffset + len - t, 0, CHLine::kVertical));
        }
        if (afterFace) {
            afterFace = false;
            insertLine(DomalLine(x, wallTop + t, 0, wallTop + t, CHLine::kHorizontal));
        }
        if (record.isCoverFace)
            afterFace = true;
    }

    // Height grows upwards in the side's plane and downwards on the workspace.
    const int32_t h = maxHeight + 2 * ProjectContent::kWorkspaceMargin;
    for (const PendingOutline& outline : pending)
        AddPolygonEdges(*outline.outline, *outline.vertices, h);
    Project().workspaceWidth = x + ProjectContent::kWorkspaceMargin;
    Project().workspaceHeight = h;

    // Vertical and horizontal lines span the workspace; a general line is
    // stretched across it.
    for (auto& line : Project().paveEnv.hlines.Lines()) {
        if (!line->isDomal)
            continue;
        switch (line->type) {
        case CHLine::kThroughTwoPoints:
            line->a.setY(maxHeight + ProjectContent::kWorkspaceMargin - line->a.y());
            line->b.setY(maxHeight + ProjectContent::kWorkspaceMargin - line->b.y());
            line->ExtendTo(0, 0, Project().workspaceWidth, Project().workspaceHeight);
            break;
        case CHLine::kHorizontal:
            line->a = QPoint(Project().workspaceWidth, h - line->a.y());
            line->b = QPoint(0, h - line->b.y());
            break;
        case CHLine::kVertical:
            line->a.setY(0);
            line->b.setY(h);
            break;
        default:
            break;
        }
    }
    Project().paveEnv.RebuildSnapPoints();
    return true;
}

void DocumentHost::SetHostSideLookup(IHostSideLookup* lookup) { m_hostSideLookup = lookup; }

bool DocumentHost::HoldsDomalSides(const CDomalSideRecordList& records) const
{
    if (!m_binding.linked || records.size() != Project().walls.size())
        return false;
    const auto& walls = Project().walls;
    return std::equal(records.begin(), records.end(), walls.begin(), [](const auto& record, const auto& wall) {
        return record->elementId == wall->id && record->sideIndex == wall->sideIndex
               && record->constructionType == wall->constructionType;
    });
}

bool DocumentHost::NewFromDomalSide(CDomalSideRecordList& records, bool redraw)
{
    // Checked before anything of the open project is cleared.
    if (!DomalSidesFitWorkspace(records))
        return false;
    if (IDocumentView* view = Doc().View())
        view->ResetWallDrawing();
    if (m_hostLink)
        m_hostLink->SetStatusText(platform::LoadStr(kStrTakingWallOver));
    Doc().SeedRandomFromClock();
    m_binding.linked = m_binding.isDomalProject = true;
    m_binding.fileName.clear();
    m_binding.insertedInHost = false;
    m_binding.changeId = 0;
    Project().pickedWall = nullptr;
    Project().selectedOpening = nullptr;
    Doc().ClearWallOutlines();
    Doc().ClearOpeningOutlines();

    Doc().ApplyWorkspaceToView();
    Project().paveEnv.Reset();
    Project().patternEnv.Reset();
    UnfoldDomalSides(records);
    Doc().ApplyWorkspaceToView();

    Project().noFile = true;
    Doc().SetTitle(QString());
    Doc().Frame().coordinateBars->ClearNumericInput();
    // A side starts as a new project does: with the databases the settings
    // know, unless the host project's documents opened some.
    if (Databases().openCount == 0)
        Doc().OpenKnownDatabases();
    Doc().SetModifiedFlag(false);
    if (Doc().TakeFirstNewProject())
        return true;
    Doc().ResetCatalogueAreasAndPatterns();
    IDocumentView* view = Doc().View();
    if (view)
        view->SetPatternMode(false);
    Project().pickedWall = Project().walls.empty() ? nullptr : Project().walls.front().get();
    Doc().BuildOutlineRegions();
    if (redraw && view) {
        view->ZoomAll();
        view->Redraw();
        view->OnSelectArea();
    }
    Doc().SetModifiedFlag(false);
    return true;
}
