// The open document's tile areas into the host: textures written into the
// transfer's folder, then one or more textured 3D objects per area on the
// wall side, floor or ceiling it belongs to.
#include "AreaObjectInput.h"
#include "CDomalEventHandler.h"
#include "HostObjectNames.h"
#include "MultiUserModeGuard.h"
#include "TextureFolder.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "hostside/IHostProject.h"
#include "texture/ITextureProgress.h"
#include "texture/SplitTextureGrid.h"
#include "DomalDispids.h"
#include "strings/ResStrings.h"
#include "HostLinkStringIds.h"

#include <QSize>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

constexpr int32_t kDesignMode = 2;

// The host's progress bar as the texture writer advances it.
class HostProgress final : public ITextureProgress
{
public:
    explicit HostProgress(const HostObject& application) : m_application(application) {}
    void SetProgressbarValue(int32_t percent) override
    {
        m_application.Call(dispid::IDomal::SetProgressbarValue, DISPATCH_METHOD, {Variant(percent)});
    }

private:
    const HostObject& m_application;
};

uint32_t PackColour(const uint8_t rgb[3]) { return uint32_t(rgb[0]) | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]) << 16; }

MaterialRecord MaterialOf(const CTileArea& area)
{
    return MaterialRecord{area.ambient, area.diffuse, area.mirror, area.lustre, PackColour(area.tileColor),
                          PackColour(area.mirrorColor)};
}

// [Domal] SplitSegment: only the exact texts of the two smaller sizes count
// (as the texture writer reads it).
float SplitSegment(const CQuarnDoc& document)
{
    const float segment = document.Settings().domal.splitSegment;
    return segment == 0.256f || segment == 0.512f ? segment : 1.024f;
}

// The area's outline in the host's terms (metres, the wall's frame), turned
// as the host takes it.
std::vector<HostPoint> OutlineOf(CTileArea& area, const CAreaContour& wall)
{
    const QRect rect = wall.Bounds();
    std::vector<HostPoint> outline;
    area.GetPoints(outline, rect.height(), rect.width(), wall.offset, rect.top());
    if (area.changeDMOrientation)
        std::reverse(outline.begin(), outline.end());
    return outline;
}

// How the area goes into the host: whole, or in pieces each with a picture
// of its own ([Domal] Split and MaxNoSplitArea; beams and the like are
// never cut).
void SetSplitRule(AreaObjectInput& input, const CTileArea& area, const CAreaContour& wall,
                  const CQuarnSettings& settings)
{
    input.area = area.surface * 0.000001f;
    input.split = settings.domal.split && wall.constructionType < actUnterzug;
    input.maxNoSplitArea = settings.domal.maxNoSplitArea;
}

bool SplitsIntoPieces(const CTileArea& area, const CAreaContour& wall, const CQuarnSettings& settings)
{
    AreaObjectInput input;
    SetSplitRule(input, area, wall, settings);
    return input.IsSplit();
}

// The texture picture's size in millimetres: the outline's box, cut toward 0.
QSize TextureSizeOf(const HostBounds& box)
{
    return QSize(int32_t(box.width * 1000.0f), int32_t(box.height * 1000.0f));
}

} // namespace

bool CDomalEventHandler::CanMakeTextures()
{
    CQuarnDoc* document = m_env.document;
    if (!document)
        return true;
    const CQuarnSettings& settings = std::as_const(*document).Settings();
    for (const auto& wall : std::as_const(*document).Project().walls) {
        for (CTileArea* area : document->Host().AreasOfWall(*wall)) {
            if (SplitsIntoPieces(*area, *wall, settings))
                continue;
            const std::vector<HostPoint> outline = OutlineOf(*area, *wall);
            const QSize size = TextureSizeOf(GetPointBounds(outline.data(), int32_t(outline.size())));
            if (!area->CanDrawToJPEG(size.width(), size.height()))
                return false;
        }
    }
    return true;
}

// One transfer's state as its steps share it.
struct AreaTransferBatch
{
    CQuarnDoc& document;
    const CQuarnSettings& settings;
    // The document's entry in the host project's list: its objects' names
    // begin with it.
    QString entry;
    // The label of the objects' 2D substitutes.
    QString label;
    // Each area's part of the progress bar.
    float share;
    // The areas handed over before this transfer and in it so far.
    int32_t areasDone;
    bool askedAboutEntry = false;
    // The host call that failed and ended the transfer.
    QString failure;
};

void CDomalEventHandler::InsertIntoDomal(bool deleteOld, int32_t totalAreas, int32_t areasDone)
{
    const QString flag = deleteOld ? QStringLiteral("true") : QStringLiteral("false");
    Log(QStringLiteral("InsertIntoDomal(%1, %2, %3): begin").arg(flag).arg(totalAreas).arg(areasDone));
    CQuarnDoc* document = m_env.document;
    if (!document || m_disconnected)
        return;
    // The sides the areas go onto are the element list's, and a host event
    // could open another document over this one: the events wait until the
    // transfer has ended, then see the host as the transfer left it.
    const auto holdEvents = HoldHostEvents();
    const QString entry = document->Host().HostEntryName();
    const CQuarnSettings& settings = std::as_const(*document).Settings();
    const ProjectContent& content = std::as_const(*document).Project();
    m_textureFolder = PrepareTextureFolder(settings.defaultPaths.tempDir, m_env.log);
    DeleteTextures(m_textureFolder, BmpTextures(), m_env.log);
    if (deleteOld)
        DeleteObjects(entry);

    MultiUserModeGuard multiUser(*this);
    multiUser.DeleteTexturesOnExit();
    if (m_textureFolder.isEmpty()) {
        multiUser.ReportFailure(QStringLiteral("CreateDirectory"));
        return;
    }
    m_application.Put(dispid::IDomal::Mode, Variant(kDesignMode));
    HandOverToHost();
    if (!content.tileAreas.firstArea) {
        if (IHostProject* project = Project())
            project->RemoveInvalidDocs(entry);
        Log(QStringLiteral("InsertIntoDomal(%1, %2, %3): return, areaCount: 0").arg(flag).arg(totalAreas).arg(areasDone));
        return;
    }
    AreaTransferBatch batch{*document,
                            settings,
                            entry,
                            LoadStr(kStrObjectLabel) + QStringLiteral(" (") + document->Title() + QLatin1Char(')'),
                            totalAreas > 0 ? 1.0f / float(totalAreas) : 1.0f,
                            areasDone,
                            false,
                            QString()};
    ShowTransferProgress(batch, areasDone + 0.1);
    document->Host().MarkInsertedInHost();
    RegisterOpeningsForChanges(content);
    int32_t w = 0;
    for (const auto& wall : content.walls)
        if (!InsertAreasOfWall(batch, *wall, w++)) {
            multiUser.ReportFailure(batch.failure);
            return;
        }
    Log(QStringLiteral("InsertIntoDomal(%1, %2, %3): finish").arg(flag).arg(totalAreas).arg(batch.areasDone));
}

void CDomalEventHandler::ShowTransferProgress(const AreaTransferBatch& batch, double done)
{
    m_application.Call(dispid::IDomal::SetProgressbarValue, DISPATCH_METHOD,
                       {Variant(int32_t(std::ceil(done * batch.share * 100.0)))});
}

void CDomalEventHandler::RegisterOpeningsForChanges(const ProjectContent& content)
{
    for (const auto& opening : content.openings)
        if (opening->id > 0)
            if (CDomalSide* side =
                    m_elements.FindSideById(m_application, opening->id, opening->sideIndex, opening->constructionType);
                side && side->Owner())
                side->Owner()->RegisterForChanges(m_application);
}

bool CDomalEventHandler::InsertAreasOfWall(AreaTransferBatch& batch, const CAreaContour& wall, int32_t wallIndex)
{
    // The document brought the walls' bounds up to date when it gave each
    // area its wall (AssignAreasToWalls), before the transfer.
    int32_t a = 0;
    for (CTileArea* area : batch.document.Host().AreasOfWall(wall)) {
        Log(QStringLiteral("InsertIntoDomal - wall: %1, area: %2").arg(wallIndex).arg(a++));
        const AreaObjectInput input = AreaInputWithTextures(batch, *area, wall);
        const std::optional<bool> inserted = InsertAreaObject(wall, input, batch.failure);
        if (!inserted)
            return false;
        if (!*inserted)
            OfferToRemoveUnplacedEntry(batch);
        ++batch.areasDone;
        ShowTransferProgress(batch, batch.areasDone);
    }
    return true;
}

AreaObjectInput CDomalEventHandler::AreaInputWithTextures(AreaTransferBatch& batch, CTileArea& area,
                                                          const CAreaContour& wall)
{
    const QRect rect = wall.Bounds();
    const CQuarnSettings& settings = batch.settings;
    AreaObjectInput input;
    input.material = MaterialOf(area);
    input.outline = OutlineOf(area, wall);
    area.ExportClipPolygons(&input.clip, rect.height(), wall.offset, rect.top());
    if (area.changeDMOrientation)
        for (HostPolygonWithHoles& polygon : input.clip)
            std::reverse(polygon.points.begin(), polygon.points.end());
    SetSplitRule(input, area, wall, settings);
    m_application.Call(dispid::IDomal::SetProgressbarSubTitle, DISPATCH_METHOD, {Variant(LoadStr(kStrCreatingTextures))});
    WriteAreaTextures(batch, area, wall, input);
    m_application.Call(dispid::IDomal::SetProgressbarSubTitle, DISPATCH_METHOD, {Variant(QString())});
    ShowTransferProgress(batch, batch.areasDone + 0.4);

    input.textureFolder = m_textureFolder;
    input.objectName = ObjectNameOf(batch.entry, area.iID);
    input.label = batch.label;
    input.thickness = float(settings.paveSettings.thickness) / 1000.0f;
    input.topHeight = float(std::as_const(batch.document).Project().workspaceHeight - CQuarnDoc::kWorkspaceMargin -
                            rect.top());
    input.progressShare = batch.share;
    input.areaIndex = batch.areasDone;
    input.constructionType = wall.constructionType;
    input.settings = ObjectSettings{settings.domal.dmEpsilon, settings.domal.dmSharpAngle,
                                    settings.domal.dmSharpEdges != 0, settings.domal.dmDuration};
    return input;
}

void CDomalEventHandler::WriteAreaTextures(AreaTransferBatch& batch, CTileArea& area, const CAreaContour& wall,
                                           AreaObjectInput& input)
{
    const QRect rect = wall.Bounds();
    const HostBounds box = GetPointBounds(input.outline.data(), int32_t(input.outline.size()));
    const QSize texture = TextureSizeOf(box);
    if (!input.IsSplit()) {
        input.texture = area.DrawToJPEG(wall.id, wall.sideIndex, int32_t(wall.offset + box.minX * 1000.0f),
                                        int32_t(rect.height() - box.maxY * 1000.0f), rect.width(), texture.width(),
                                        texture.height(), wall.color, m_textureFolder);
        return;
    }
    const TextureSplitGrid grid = PieceGridOf(box, SplitSegment(batch.document));
    int32_t errors = 0;
    HostProgress hostProgress(m_application);
    input.texture = area.DrawToJPEGSplit(wall.id, wall.sideIndex, wall.color, m_textureFolder, input.columns,
                                         input.rows, errors, &hostProgress, batch.share, batch.areasDone,
                                         texture.width(), texture.height());
    input.segment = float(grid.segment) / 1000.0f;
}

std::optional<bool> CDomalEventHandler::InsertAreaObject(const CAreaContour& wall, const AreaObjectInput& input,
                                                         QString& failure)
{
    if (wall.constructionType == actFloor || wall.constructionType == actCeiling)
        return InsertRoomArea(wall.constructionType == actCeiling, wall.id, input, failure);
    if (wall.constructionType < actWall || wall.constructionType > actChimney)
        return false;
    CDomalSide* side = m_elements.FindSideById(m_application, wall.id, wall.sideIndex, wall.constructionType);
    if (!side) {
        Log(QStringLiteral("InsertIntoDomal - Side not found (wall: %1, side: %2)").arg(wall.id).arg(wall.sideIndex));
        return false;
    }
    return side->CreateDomalObject(*this, input, failure) ? std::optional<bool>(true) : std::nullopt;
}

void CDomalEventHandler::OfferToRemoveUnplacedEntry(AreaTransferBatch& batch)
{
    Log(QStringLiteral("InsertIntoDomal - Insert operation failed (%1)").arg(batch.entry));
    if (batch.askedAboutEntry)
        return;
    batch.askedAboutEntry = true;
    if (AskYesNo(kStrNoElement, LoadStr(kStrNoElement).arg(batch.entry))) {
        Log(QStringLiteral("InsertIntoDomal - Remove paving"));
        if (IHostProject* project = Project())
            project->RemoveInvalidDocs(batch.entry);
    }
}
