/*
 * Turns events from the host into work on the open document: clicks pick wall sides or open a
 * floor or ceiling, while changed elements and double-clicked 3D objects lead to the stored entry
 * for them. Tool clicks depend on the hover state left by the mouse-move handlers in
 * m_hoveredSide, m_hoveredRoom and m_hoveredOutline. Picked sides gather in m_pickedSides in
 * joining order, the order BuildElementOutlines expects of its list. When the host's project no
 * longer matches the stored name, ResetProject drops elements, picks and object records together.
 */
#include "CDomalEventHandler.h"

#include "HostCollections.h"
#include "HostObjectNames.h"
#include "HostRooms.h"
#include "SideJoining.h"
#include "TextureFolder.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "hostside/IHostProject.h"
#include "DomalDispids.h"
#include "strings/ResStrings.h"
#include "HostLinkStringIds.h"

#include <utility>

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

constexpr int32_t kMouseInput = 4;

// An element id read through one interpretation of a changed host object:
// nothing when the object has no such member or the id is 0.
std::optional<int32_t> IdThrough(const std::optional<HostObject>& object, DISPID id)
{
    // A missing object and a null one both give nothing, so ReadChangedElement can chain member
    // reads without checking in between.
    if (!object || object->IsNull())
        return std::nullopt;
    const std::optional<int32_t> value = object->Long(id);
    return value && *value != 0 ? value : std::nullopt;
}

} // namespace

IHostProject* CDomalEventHandler::Project() const
{
    CQuarnDoc* document = m_env.document;
    return document ? document->Host().HostProject() : nullptr;
}

void CDomalEventHandler::ShowMessage(uint32_t stringId, const QString& text, MessageIcon icon) const
{
    if (m_env.ui)
        m_env.ui->showMessage(UiMessage{stringId, text, icon, MessageButtons::Ok, {}});
}

// Without a UI the answer is no, so the deletions that wait for a yes do not happen.
bool CDomalEventHandler::AskYesNo(uint32_t stringId, const QString& text) const
{
    return m_env.ui &&
           m_env.ui->showMessage(UiMessage{stringId, text, MessageIcon::Question, MessageButtons::YesNo, {}}) ==
               MessageAnswer::Yes;
}

// A mismatch does more than return false: ResetProject also clears the elements, the picks and
// m_hoveredSide. A caller must not use a side pointer it took before this call.
bool CDomalEventHandler::CheckProject()
{
    IHostProject* project = Project();
    // Without a project the stored name is empty, so the check then passes only if the host's
    // current name is empty too.
    const QString stored = project ? project->GetDomalProject() : QString();
    if (GetCurrentProjectName().compare(stored, Qt::CaseInsensitive) == 0)
        return true;
    ShowMessage(kStrWrongProject, LoadStr(kStrWrongProject).arg(stored), MessageIcon::Information);
    ResetProject();
    return false;
}

void CDomalEventHandler::EndRunningTool() const
{
    if (const std::optional<HostObject> tool = m_application.Object(dispid::IDomal::RunningTool);
        tool && !tool->IsNull()) {
        // The tool's 2D graphics are removed while the tool is still at hand, before Finish ends
        // it.
        if (const std::optional<HostObject> graphics = tool->Object(dispid::IToolData::Graphics2D))
            graphics->Call(dispid::IGraphics2DCollection::RemoveAll, DISPATCH_METHOD, {});
        tool->Call(dispid::IToolData::Finish, DISPATCH_METHOD, {});
    }
    // Runs even when no tool was found, so the input mode is reset in either case.
    m_application.Call(dispid::IDomal::SetInputMode, DISPATCH_METHOD, {Variant(int32_t(0))});
}

// The wall tool needs both a hovered side and the mouse state; the floor and ceiling tools act on
// whatever state arrives.
void CDomalEventHandler::OnHowInput(float x, float y, int32_t state)
{
    if (m_toolState == kToolWalls) {
        if (m_hoveredSide && state == kMouseInput)
            PickSideUnderMouse();
        return;
    }
    if (m_toolState == kToolFloor || m_toolState == kToolCeiling)
        OpenFloorOrCeiling(x, y);
}

// Needs a non-null m_hoveredSide, which OnHowInput checks. The tool bits choose between three
// cases: an opening between two sides, the cover of a beam, or a plain wall side added to the
// picks.
void CDomalEventHandler::PickSideUnderMouse()
{
    CDomalSide* hovered = m_hoveredSide;
    auto* hoveredWall = dynamic_cast<CDomalWallSide*>(hovered);
    if (m_toolBits & kToolCreateOpening) {
        if (!hoveredWall)
            return;
        // The first picked wall side that the hovered one lies along ends the search. If there is
        // none, the click changes nothing.
        for (CDomalSide* picked : m_pickedSides) {
            auto* pickedWall = dynamic_cast<CDomalWallSide*>(picked);
            if (pickedWall && pickedWall != hoveredWall && hoveredWall->LiesAlong(*pickedWall)) {
                AddSideRectangle(*hoveredWall, *pickedWall);
                hovered->picked = true;
                DrawPickedSides();
                return;
            }
        }
        return;
    }
    const CDomalElement* owner = hovered->Owner();
    if ((m_toolBits & CDomalElementList::kPickBeamAreas) && owner && owner->constructionType == actUnterzug) {
        // Only a cover the beam has, and only once.
        CDomalHorzSide* cover = owner->horizontalSide.get();
        if (!cover || cover->picked || !hoveredWall)
            return;
        // The link is set both ways because BuildElementOutlines follows both: linkedSide leads
        // from a cover in the list to its wall side, and linkedCover adds the cover's outline to
        // that of the wall side.
        cover->linkedSide = hoveredWall;
        hoveredWall->linkedCover = cover;
        m_pickedSides.push_back(cover);
        cover->picked = true;
        DrawPickedSides();
        return;
    }
    if (!hoveredWall)
        return;
    CDomalSide* neighbour = nullptr;
    for (CDomalSide* picked : m_pickedSides) {
        auto* pickedWall = dynamic_cast<CDomalWallSide*>(picked);
        if (!pickedWall || pickedWall == hoveredWall)
            continue;
        // Tried in both directions, since the hovered side may come before or after the picked
        // one. If several picked sides join it, the last one found decides the position.
        JoinAdjacentSides(*pickedWall, *hoveredWall);
        JoinAdjacentSides(*hoveredWall, *pickedWall);
        if (hoveredWall->previous == pickedWall || hoveredWall->next == pickedWall)
            neighbour = pickedWall;
    }
    // Keeps joined sides next to each other in the list. With picks A, B and a new side C, C goes
    // in as A, C, B if its previous is A, as C, A, B if its next is A, and at the end if it joins
    // neither.
    auto position = m_pickedSides.end();
    if (neighbour) {
        position = std::find(m_pickedSides.begin(), m_pickedSides.end(), neighbour);
        if (hoveredWall->previous == neighbour)
            ++position;
    }
    m_pickedSides.insert(position, hovered);
    hovered->picked = true;
    DrawPickedSides();
}

void CDomalEventHandler::OpenFloorOrCeiling(float x, float y)
{
    // A click outside a room aborts the tool instead of finishing it, and leaves the document
    // alone.
    if (m_hoveredRoom.IsNull()) {
        if (const std::optional<HostObject> tool = m_application.Object(dispid::IDomal::RunningTool))
            tool->Call(dispid::IToolData::Abort, DISPATCH_METHOD, {});
        return;
    }
    // Copied before the host is called, so the choice between floor and ceiling holds for this
    // click even if m_toolState changes meanwhile.
    const int32_t toolState = m_toolState;
    // Taken once: the outline the move read is this click's alone.
    const std::optional<ReadRoomOutline> read = std::exchange(m_hoveredOutline, std::nullopt);
    EndRunningTool();
    if (!CheckProject())
        return;
    const std::optional<HostObject> story = m_application.Object(dispid::IDomal::CurrentStory);
    // The room is looked up again at the click point and gives the id; m_hoveredRoom only told
    // that there was one under the mouse.
    const std::optional<HostObject> room =
        story ? story->ObjectOf(dispid::IStory::FindRoom, DISPATCH_METHOD, {Variant(x), Variant(y)}) : std::nullopt;
    const std::optional<int32_t> roomId = room && !room->IsNull() ? room->Long(dispid::IRoom::id) : std::nullopt;
    if (!roomId)
        return;
    const bool floor = toolState == kToolFloor;
    // The same index serves the lookup and the new record. For the floor of room 12 the lookup is
    // (12, 1, 0), for its ceiling (12, 0, 0); a non-empty answer means the surface already has an
    // entry.
    const int32_t sideIndex = floor ? 1 : 0;
    if (IHostProject* project = Project();
        project && !project->ReadProjectHoleLists(*roomId, sideIndex, 0).isEmpty()) {
        ShowMessage(kStrAlreadyLaid, LoadStr(kStrAlreadyLaid), MessageIcon::Exclamation);
        UnpickSides();
        return;
    }
    CDomalSideRecordList records;
    records.push_back(std::make_unique<CDomalSideRecord>(toolState, *roomId, sideIndex));
    if (!FindRoom(m_application, *roomId, *records.front(), floor, read ? &*read : nullptr))
        return;
    OpenSideInDocument(records);
    SwitchToProgram();
}

// Turns a ring of sides into records, joining each wall side to its follower on the way. Entries
// that are not wall sides give no record of their own here; a cover's record comes through the
// wall side linked to it.
CDomalSideRecordList CDomalEventHandler::BuildElementOutlines(std::vector<CDomalSide*>& sides) const
{
    const CQuarnDoc* document = m_env.document;
    const int32_t thickness = document ? document->Settings().paveSettings.thickness : 5;
    CDomalSideRecordList outlines;
    for (size_t i = 0; i < sides.size(); ++i) {
        auto* side = dynamic_cast<CDomalWallSide*>(sides[i]);
        if (!side)
            continue;
        // The index wraps round so that the last side is tested against the first: with three
        // sides, i = 2 looks at index 0.
        CDomalSide* following = sides[(i + 1) % sides.size()];
        auto* next = dynamic_cast<CDomalWallSide*>(following);
        // A cover has no wall neighbours of its own, so the wall side linked to it stands in as
        // the follower.
        if (!next)
            if (auto* cover = dynamic_cast<CDomalHorzSide*>(following))
                next = cover->linkedSide;
        if (next) {
            JoinAdjacentSides(*side, *next);
            JoinAdjacentSides(*next, *side);
        }
        std::unique_ptr<CDomalSideRecord> coverOutline;
        if (side->linkedCover)
            coverOutline = side->linkedCover->BuildSideRecord(thickness);
        std::unique_ptr<CDomalSideRecord> outline = side->BuildSideRecord(thickness);
        // Joining may have failed, so joinsNext is set only if one of the two sides now names the
        // other. The cover's record gets the same mark as its wall side's.
        if (next && (next->previous == side || next->next == side)) {
            if (outline)
                outline->joinsNext = true;
            if (coverOutline)
                coverOutline->joinsNext = true;
        }
        if (coverOutline)
            outlines.push_back(std::move(coverOutline));
        if (outline)
            outlines.push_back(std::move(outline));
    }
    // The caller's list comes back empty; whoever still needs the picks must copy them first.
    sides.clear();
    return outlines;
}

void CDomalEventHandler::OnNewCurrentProject()
{
    // The outline was read from a room of the project that was current until now, so no later
    // click may use it.
    m_hoveredOutline.reset();
    IHostProject* project = Project();
    if (!project || !project->IsListOpen())
        return;
    if (m_env.showHostMaximized)
        m_env.showHostMaximized();
    IHostProject* stored = project;
    if (GetCurrentProjectName().compare(stored->GetDomalProject(), Qt::CaseInsensitive) == 0)
        return;
    HandOverToHost();
    ShowMessage(kStrWrongProject, LoadStr(kStrWrongProject).arg(stored->GetDomalProject()),
                MessageIcon::Information);
    stored->SetListOpen(false);
    ResetProject();
    // OnElementChanged ignores changes while this flag is set, so clearing it lets them through
    // again.
    projectClosed = false;
}

std::optional<CDomalEventHandler::ChangedElement> CDomalEventHandler::ReadChangedElement(const HostObject& object) const
{
    // Which building element changed: each interpretation asks members
    // that only its kind has.
    std::optional<int32_t> elementId;
    ChangedElement changed;
    if (const std::optional<int32_t> segmentId = IdThrough(object, dispid::IWallSegment::id)) {
        const std::optional<HostObject> wall = object.Object(dispid::IWallSegment::Wall);
        // The segment's own id only shows what kind of object this is; the element reported is the
        // wall that holds it.
        elementId = IdThrough(wall, dispid::IWall::id);
        if (elementId) {
            changed.comparable = true;
            int32_t k = 0;
            ForEachItemOf(*wall, dispid::IWall::WallSegments,
                          {dispid::IWallSegmentCollection::Count, dispid::IWallSegmentCollection::Item},
                          [&](const HostObject& segment) {
                              // Counts from 1, so the wall's third segment gives sideIndex 3.
                              ++k;
                              if (segment.Long(dispid::IWallSegment::id) == segmentId) {
                                  changed.sideIndex = k;
                                  return false;
                              }
                              return true;
                          });
        }
    }
    // The thickness serves as a test for a wall, made before the id is read as a wall's id.
    if (!elementId && object.Float(dispid::IWall::Thickness)) {
        elementId = IdThrough(object, dispid::IWall::id);
        changed.comparable = elementId.has_value();
    }
    // Doors, windows and holes are reported as the wall they sit in, a hole by way of its left
    // segment.
    if (!elementId)
        elementId = IdThrough(object.Object(dispid::IDoor::Wall), dispid::IWall::id);
    if (!elementId)
        elementId = IdThrough(object.Object(dispid::IWindow::Wall), dispid::IWall::id);
    if (!elementId) {
        const std::optional<HostObject> segment = object.Object(dispid::IHole::LeftSegment);
        if (segment && !segment->IsNull())
            elementId = IdThrough(segment->Object(dispid::IWallSegment::Wall), dispid::IWall::id);
    }
    if (!elementId)
        elementId = IdThrough(object, dispid::IUnterUeberzug::id);
    if (!elementId) {
        elementId = IdThrough(object, dispid::ISupport::id);
        if (!elementId)
            elementId = IdThrough(object, dispid::IChimney::id);
        changed.comparable = elementId.has_value();
    }
    if (!elementId)
        return std::nullopt;
    changed.elementId = *elementId;
    return changed;
}

void CDomalEventHandler::OnElementChanged(const ChangedElement& changed)
{
    m_hoveredOutline.reset();
    if (projectClosed)
        return;
    CQuarnDoc* document = m_env.document;
    IHostProject* project = Project();
    if (!document || !project || changed.elementId == std::as_const(*document).Host().Binding().changeId)
        return;
    const std::optional<HostObject> current = m_application.Object(dispid::IDomal::CurrentProject);
    if (!current || current->IsNull())
        return;
    // The entry for the exact side is tried first; only if there is none does the wider lookup
    // with side -1 follow.
    QString entry = project->ReadProjectHoleLists(changed.elementId, changed.sideIndex, 0);
    if (entry.isEmpty())
        entry = project->ReadProjectHoleLists(changed.elementId, -1, 1);
    // Stands before the test for an empty entry, so the documents of a comparable element are
    // checked even when it has no entry itself.
    const bool dealtWith = changed.comparable && project->CheckDocsAgainstDomal();
    if (entry.isEmpty())
        return;
    if (!dealtWith) {
        DeleteElements();
        project->OpenProjectDocument(entry);
    }
    // Reached whether the check dealt with the change or the entry was opened, but not for an
    // element without an entry.
    document->Host().RememberHostChange(changed.elementId);
}

void CDomalEventHandler::OnObject3DDoubleClicked(const QString& name)
{
    m_hoveredOutline.reset();
    IHostProject* project = Project();
    if (!project)
        return;
    // The two info modes pass on the object's full name; the modes below need the entry name taken
    // from it.
    switch (m_clickMode) {
    case ClickMode::LayingInfo:
        project->ReadDocTileCounts(name);
        return;
    case ClickMode::ElementLayingInfo:
        project->ReadAreaTileCounts(name);
        return;
    default:
        break;
    }
    // Objects the program did not make (no ':') belong to no tiling project.
    const QString entry = EntryNameOf(name);
    if (entry.isEmpty())
        return;
    if (m_clickMode == ClickMode::DeleteLaying) {
        if (AskYesNo(kStrDeleteLaying, LoadStr(kStrDeleteLaying)))
            DeleteLaying(entry);
        return;
    }
    // An entry whose wall list cannot be read is not opened; the user is offered its deletion
    // instead.
    if (!project->ReadWallList(entry)) {
        if (AskYesNo(kStrNoElement, LoadStr(kStrNoElement).arg(entry)))
            DeleteLaying(entry);
        return;
    }
    SetStatusText(LoadStr(kStrLoadingLaying));
    DeleteElements();
    project->OpenProjectDocument(entry);
}

void CDomalEventHandler::DeleteLaying(const QString& entryName)
{
    DeleteObjects(entryName);
    if (IHostProject* project = Project())
        project->RemoveInvalidDocs(entryName);
}

void CDomalEventHandler::ResetProject()
{
    if (CQuarnDoc* document = m_env.document)
        document->Host().RebuildAfterDomalChange();
    EnableButtons(false);
    DeleteTextures(m_textureFolder, BmpTextures(), m_env.log);
    DeleteElements();
    // The records are forgotten; their objects stay in the host.
    m_objectRecords.clear();
}

void CDomalEventHandler::UnpickSides()
{
    // These sides live on in the element list, so their flags must be reset or they would still
    // count as picked.
    for (CDomalSide* side : m_pickedSides)
        side->picked = false;
    m_pickedSides.clear();
}

void CDomalEventHandler::DeleteElements()
{
    // Both members hold plain pointers to sides, so they are emptied before the elements are
    // cleared.
    m_pickedSides.clear();
    m_hoveredSide = nullptr;
    m_elements.Clear();
}
