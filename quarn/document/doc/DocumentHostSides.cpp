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

void InsertDomalLine(CPaveEnvironment& env, std::unique_ptr<CHLine> line)
{
    env.InsertHLine(std::move(line));
    env.RebuildSnapPoints();
}

// How far the walk along the sides has come: where the next face starts on
// the workspace and what the faces before leave for it.
struct SideWalk
{
    int32_t x = ProjectContent::kWorkspaceMargin; // the next face's start, model units
    int32_t maxHeight = 0;                        // the highest side so far, above the margin
    float pendingWidth = 0.0f;                    // a cover face's reach, the next face's width
    bool prevJoins = false;                       // the face before meets this one in a corner
    bool afterCoverFace = false;
    int32_t openingNo = 0;
    std::vector<PendingOutline> pending;
};

// The side's openings, laid from where the side starts and numbered on
// across all sides.
void AddSideOpenings(OutlineList& openings, const CDomalSideRecord& record, SideWalk& walk)
{
    for (const CSideOutline& hole : record.holes) {
        auto opening = std::make_unique<CAreaContour>();
        opening->offset = walk.x;
        opening->id = hole.elementId;
        opening->sideIndex = hole.sideIndex;
        opening->constructionType = hole.constructionType;
        opening->sequenceNumber = walk.openingNo++;
        walk.pending.push_back({opening.get(), &hole.points});
        openings.push_back(std::move(opening));
    }
}

// The face's offset on the workspace; moves the walk on to where the next
// face starts. A cover face starts later by what it reaches before its
// origin (unless the face before joins it) and moves the walk on by nothing:
// the face after it, unless that one joins its own next, takes the cover
// face's reach as its width. A face that does not join the next one is
// followed by a gap.
int32_t PlaceSideFace(const CDomalSideRecord& record, const CDomalSideRecord* next, int32_t length, SideWalk& walk)
{
    int32_t offset = walk.x;
    if (!record.isCoverFace) {
        if (walk.pendingWidth > 0.0f) {
            walk.x = int32_t(float(offset) + walk.pendingWidth);
            walk.pendingWidth = 0.0f;
        } else {
            walk.x = offset + length;
        }
    } else {
        if (!walk.prevJoins && record.minX < 0.0f) {
            walk.x = int32_t(float(walk.x) - record.minX * 1000.0f);
            offset = walk.x;
        }
        if (next && !next->joinsNext)
            walk.pendingWidth = record.maxX * 1000.0f;
    }
    if (!record.joinsNext && next && !record.isCoverFace)
        walk.x += kFaceGap;
    walk.prevJoins = record.joinsNext;
    return offset;
}

// Which ends of a face the host's own corner lines come near.
struct HostCornerLines
{
    bool nearStart = false;
    bool nearEnd = false;
};

// The host's lines of the side, moved onto the workspace by the face's
// offset; the record keeps none of them.
HostCornerLines InsertHostLines(CPaveEnvironment& env, CDomalSideRecord& record, int32_t faceOffset, int32_t length)
{
    HostCornerLines corners;
    for (std::unique_ptr<CHLine>& line : record.helperLines) {
        if (line->b.x() < kCornerLineReach)
            corners.nearStart = true;
        if (line->b.x() > length - kCornerLineReach)
            corners.nearEnd = true;
        line->a.rx() += faceOffset;
        line->b.rx() += faceOffset;
        InsertDomalLine(env, std::move(line));
    }
    record.helperLines.clear();
    return corners;
}

// A pair of vertical lines a joint's thickness either side of each end of a
// wall face, where the host brought no corner line of its own.
void InsertDefaultCornerLines(CPaveEnvironment& env, int32_t faceOffset, int32_t length, int32_t thickness,
                              HostCornerLines hostCorners)
{
    auto insertPairAt = [&](int32_t end) {
        InsertDomalLine(env, DomalLine(end + thickness, 0, end + thickness, 0, CHLine::kVertical));
        InsertDomalLine(env, DomalLine(end - thickness, 0, end - thickness, 0, CHLine::kVertical));
    };
    if (!hostCorners.nearStart)
        insertPairAt(faceOffset);
    if (!hostCorners.nearEnd)
        insertPairAt(faceOffset + length);
}

// One side onto the workspace: its openings, its face, the host's lines and
// the default ones. The outlines wait in the walk for the workspace height.
void UnfoldSide(ProjectContent& project, CDomalSideRecord& record, const CDomalSideRecord* next, int32_t thickness,
                SideWalk& walk)
{
    auto wall = std::make_unique<CAreaContour>();
    wall->color = record.textureColor;
    wall->constructionType = record.constructionType;
    wall->id = record.elementId;
    wall->sideIndex = record.sideIndex;
    AddSideOpenings(project.openings, record, walk);
    const int32_t length = RoundHalfUp(double(record.Width()) * 1000.0);
    const int32_t faceOffset = PlaceSideFace(record, next, length, walk);
    wall->offset = faceOffset;
    const int32_t wallTop = TopOf(record.outline);
    walk.maxHeight = std::max(walk.maxHeight, wallTop - ProjectContent::kWorkspaceMargin);
    walk.pending.push_back({wall.get(), &record.outline});
    project.walls.push_back(std::move(wall));

    const HostCornerLines hostCorners = InsertHostLines(project.paveEnv, record, faceOffset, length);
    if (!record.isCoverFace && !record.isRoomFace)
        InsertDefaultCornerLines(project.paveEnv, faceOffset, length, thickness, hostCorners);
    // The face after a cover face gets a horizontal line a joint's thickness
    // above its top.
    if (walk.afterCoverFace) {
        const int32_t y = wallTop + thickness;
        InsertDomalLine(project.paveEnv, DomalLine(walk.x, y, 0, y, CHLine::kHorizontal));
    }
    walk.afterCoverFace = record.isCoverFace;
}

// The outlines drawn once the workspace's height is known, and the
// workspace's size. Height grows upwards in the side's plane and downwards
// on the workspace.
void LayOutlinesOnWorkspace(ProjectContent& project, const SideWalk& walk)
{
    const int32_t h = walk.maxHeight + 2 * ProjectContent::kWorkspaceMargin;
    for (const PendingOutline& outline : walk.pending)
        AddPolygonEdges(*outline.outline, *outline.vertices, h);
    project.workspaceWidth = walk.x + ProjectContent::kWorkspaceMargin;
    project.workspaceHeight = h;
}

// The host's lines turned onto the finished workspace: vertical and
// horizontal lines span it, a general line is stretched across it.
void SpanDomalLines(ProjectContent& project, int32_t maxHeight)
{
    const int32_t h = project.workspaceHeight;
    for (auto& line : project.paveEnv.hlines.Lines()) {
        if (!line->isDomal)
            continue;
        switch (line->type) {
        case CHLine::kThroughTwoPoints:
            line->a.setY(maxHeight + ProjectContent::kWorkspaceMargin - line->a.y());
            line->b.setY(maxHeight + ProjectContent::kWorkspaceMargin - line->b.y());
            line->ExtendTo(0, 0, project.workspaceWidth, h);
            break;
        case CHLine::kHorizontal:
            line->a = QPoint(project.workspaceWidth, h - line->a.y());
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
    project.paveEnv.RebuildSnapPoints();
}

} // namespace

bool DocumentHost::UnfoldDomalSides(CDomalSideRecordList& records)
{
    if (!DomalSidesFitWorkspace(records))
        return false;
    const int32_t thickness = Doc().Settings().paveSettings.thickness;
    SideWalk walk;
    for (size_t r = 0; r < records.size(); ++r) {
        const CDomalSideRecord* next = r + 1 < records.size() ? records[r + 1].get() : nullptr;
        UnfoldSide(Project(), *records[r], next, thickness, walk);
    }
    LayOutlinesOnWorkspace(Project(), walk);
    SpanDomalLines(Project(), walk.maxHeight);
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
