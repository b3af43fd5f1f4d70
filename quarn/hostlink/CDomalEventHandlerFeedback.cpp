/*
 * Draws the feedback for mouse moves and leaves behind what the next click works on. OnHowMove
 * outlines the room under the mouse and keeps the room with its outline; TrackRubberBand
 * highlights a side that may be picked and keeps it in m_hoveredSide. Both first empty the running
 * tool's graphics, so whatever should stay visible has to be drawn again on each move.
 */
#include "CDomalEventHandler.h"

#include "HostCollections.h"
#include "HostRooms.h"
#include "ToolFeedback.h"

#include "DomalDispids.h"

#include <utility>

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

constexpr int32_t kFeedbackLayer = 0x100;
constexpr uint32_t kRoomOutlineColour = 0xFFFF00;

// The polygon of one inner contour: the start of every wall side, then the
// end of the last one once every side was read.
void AddContourOutline(const HostObject& application, const HostObject& graphics, const ContourSides& sides,
                       bool whole)
{
    const std::optional<HostObject> polygon =
        application.ObjectOf(dispid::IDomal::NewPolygon2D, DISPATCH_METHOD, {Variant(kFeedbackLayer)});
    if (!polygon || polygon->IsNull())
        return;
    // Updates stay off while the polygon is styled, filled and added, and come on again as the
    // last step.
    polygon->Call(dispid::IGraphics2DObject::EnableUpdate, DISPATCH_METHOD, {Variant(false)});
    polygon->Put(dispid::IPolygon2D::BorderColor, Variant(int32_t(kRoomOutlineColour)));
    polygon->Put(dispid::IPolygon2D::BorderStyle, Variant(int32_t(1)));
    polygon->Put(dispid::IPolygon2D::BorderWidth, Variant(-4.0f));
    polygon->Put(dispid::IGraphics2DObject::visible, Variant(true));
    // The polygon is left open, so a contour read only in part does not get a false closing edge.
    polygon->Put(dispid::IPolygon2D::Closed, Variant(false));
    if (const std::optional<HostObject> points = polygon->Object(dispid::IPolygon2D::points)) {
        const auto add = [&](const HostPoint& p) {
            points->Call(dispid::IPoint2DCollection::AddPoint, DISPATCH_METHOD, {Variant(p.x), Variant(p.y)});
        };
        for (const HostPoint& start : sides.starts)
            add(start);
        // The starts alone would leave out the last edge. A contour of four sides gets four starts
        // and then lastEnd, five points in all.
        if (whole && !sides.starts.empty())
            add(sides.lastEnd);
    }
    if (!graphics.IsNull())
        graphics.Call(dispid::IGraphics2DCollection::Add, DISPATCH_METHOD, {Variant(polygon->Dispatch())});
    polygon->Call(dispid::IGraphics2DObject::EnableUpdate, DISPATCH_METHOD, {Variant(true)});
}

} // namespace

void CDomalEventHandler::OnHowMove(float x, float y)
{
    const HostObject graphics = RunningToolGraphics(m_application);
    if (!graphics.IsNull())
        graphics.Call(dispid::IGraphics2DCollection::RemoveAll, DISPATCH_METHOD, {});
    m_hoveredRoom = HostObject();
    // Taken out of the member first, so each early return below leaves no outline from another
    // room for the click.
    std::optional<ReadRoomOutline> before = std::exchange(m_hoveredOutline, std::nullopt);
    const std::optional<HostObject> story = m_application.Object(dispid::IDomal::CurrentStory);
    const std::optional<HostObject> room =
        story && !story->IsNull()
            ? story->ObjectOf(dispid::IStory::FindRoom, DISPATCH_METHOD, {Variant(x), Variant(y)})
            : std::nullopt;
    if (!room || room->IsNull())
        return;
    m_hoveredRoom = *room;
    // Each wall side is read once: a move over the same room and the click in
    // it take the outline read before, when every side of it could be read.
    if (before && IsOutlineOf(*before, *room)) {
        // Passing true is right here, because an outline is kept only after each of its contours
        // was read in full.
        for (const ContourSides& sides : before->innerContours)
            AddContourOutline(m_application, graphics, sides, true);
        m_hoveredOutline = std::move(before);
        return;
    }
    ReadRoomOutline read{*room, {}};
    bool whole = true;
    const bool walked = ForEachItemOf(
        *room, dispid::IRoom::Conturs, {dispid::IConturCollection::Count, dispid::IConturCollection::Item},
        [&](const HostObject& contour) {
            const std::optional<bool> inner = contour.Bool(dispid::IContur::Inner);
            // A contour whose Inner flag cannot be read is skipped as if it were not inner, but it
            // also keeps the outline from being stored.
            whole = whole && inner.has_value();
            if (!inner.value_or(false))
                return true;
            ContourSides sides;
            const bool sidesRead = ReadContourSides(contour, sides);
            whole = whole && sidesRead;
            // Drawn even when some sides could not be read, and before the move below empties the
            // sides.
            AddContourOutline(m_application, graphics, sides, sidesRead);
            read.innerContours.push_back(std::move(sides));
            return true;
        });
    // A partial result is shown but not kept, so the next move reads the room again.
    if (walked && whole)
        m_hoveredOutline = std::move(read);
}

void CDomalEventHandler::DrawPickedSides()
{
    // Drawing calls the host; the host's events that arrive meanwhile wait
    // until the handler that draws has ended (the event sink holds them).
    for (const CDomalSide* side : m_pickedSides)
        side->ShowToolFeedback(m_application);
}

void CDomalEventHandler::TrackRubberBand(float x, float y)
{
    const HostObject graphics = RunningToolGraphics(m_application);
    if (!graphics.IsNull())
        graphics.Call(dispid::IGraphics2DCollection::RemoveAll, DISPATCH_METHOD, {});
    // Emptying the graphics may also have wiped the picked sides' marks, so they are drawn again
    // before the new side is looked for.
    DrawPickedSides();
    CDomalSide* side = m_elements.PickSide(m_application, x, y, m_toolBits);
    const bool beamAreas = (m_toolBits & CDomalElementList::kPickBeamAreas) != 0;
    const bool createOpening = (m_toolBits & kToolCreateOpening) != 0;
    const bool onBeam = side && side->Owner() && side->Owner()->constructionType == actUnterzug;
    CDomalSide* hovered = nullptr;
    if (side && !side->picked) {
        if (!(beamAreas && onBeam)) {
            bool alongPicked = false;
            for (const CDomalSide* picked : m_pickedSides)
                if (side->IsVertical() && side->LiesAlong(*picked)) {
                    alongPicked = true;
                    break;
                }
            // With the opening tool only a vertical side along a picked one qualifies; otherwise
            // only a side along none of them does. With nothing picked yet, alongPicked is false,
            // so the opening tool highlights nothing here.
            if (alongPicked == createOpening) {
                side->ShowToolFeedback(m_application);
                hovered = side;
            }
        }
    } else if (side && onBeam && beamAreas) {
        hovered = side;
        // The cover is shown only while it is unpicked, which matches PickSideUnderMouse, where a
        // picked cover is refused.
        const CDomalHorzSide* cover = side->Owner()->horizontalSide.get();
        auto* wallSide = dynamic_cast<CDomalWallSide*>(side);
        if (cover && !cover->picked && wallSide)
            ShowCoverFeedbackWithSide(m_application, *cover, *wallSide);
    }
    // Set on every move, also to null, so a click where nothing qualifies finds no side left from
    // an earlier move.
    m_hoveredSide = hovered;
}
