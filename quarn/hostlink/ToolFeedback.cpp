/*
 * Draws temporary lines in the 2D graphics of the host's running tool, to show which wall side or
 * cover is meant. The two Show functions work out end points and hand them to AddToolFeedbackLine,
 * which creates, sets up and adds one host line per call. Feedback is optional: without a running
 * tool or a new line nothing is drawn, and no error is returned.
 */
#include "ToolFeedback.h"

#include "CDomalHorzSide.h"
#include "CDomalWallSide.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

constexpr int32_t kFeedbackLayer = 0x100;
constexpr uint32_t kFeedbackColour = 0xFFFF00;
constexpr float kSideWidth = 4.0f;
constexpr float kCoverWidth = 1.0f;

HostPoint Along(const CDomalWallSide& side, float distance)
{
    // The distance becomes a share of the side's length: 1 along a side of length 4 gives 0.25, a
    // quarter of the way from start to end. A side without length gives its start, which avoids
    // dividing by zero.
    const float share = side.GetLength() > 0.0f ? distance / side.GetLength() : 0.0f;
    return HostPoint{side.start.x + share * (side.end.x - side.start.x),
                     side.start.y + share * (side.end.y - side.start.y)};
}

} // namespace

HostObject RunningToolGraphics(const HostObject& application)
{
    const std::optional<HostObject> tool = application.Object(dispid::IDomal::RunningTool);
    if (!tool || tool->IsNull())
        return HostObject();
    return tool->Object(dispid::IToolData::Graphics2D).value_or(HostObject());
}

void AddToolFeedbackLine(float width, const HostObject& application, const HostPoint& start, const HostPoint& end,
                         uint32_t colour)
{
    const std::optional<HostObject> line =
        application.ObjectOf(dispid::IDomal::NewLine, DISPATCH_METHOD, {Variant(kFeedbackLayer)});
    if (!line || line->IsNull())
        return;
    // Updating stays off while the properties are set and the line is added, and comes back on
    // last, so the host need not redraw a half-set line.
    line->Call(dispid::IGraphics2DObject::EnableUpdate, DISPATCH_METHOD, {Variant(false)});
    line->Put(dispid::ILine::BorderColor, Variant(int32_t(colour)));
    line->Put(dispid::ILine::BorderStyle, Variant(int32_t(1)));
    line->Put(dispid::ILine::BorderWidth, Variant(-width));
    line->Put(dispid::IGraphics2DObject::visible, Variant(true));
    line->Put(dispid::ILine::x1, Variant(start.x));
    line->Put(dispid::ILine::y1, Variant(start.y));
    line->Put(dispid::ILine::x2, Variant(end.x));
    line->Put(dispid::ILine::y2, Variant(end.y));
    // The tool is looked up for each line, so no graphics object is kept after its tool has ended.
    const HostObject graphics = RunningToolGraphics(application);
    if (!graphics.IsNull())
        graphics.Call(dispid::IGraphics2DCollection::Add, DISPATCH_METHOD, {Variant(line->Dispatch())});
    line->Call(dispid::IGraphics2DObject::EnableUpdate, DISPATCH_METHOD, {Variant(true)});
}

void ShowWallSideFeedback(const HostObject& application, const CDomalWallSide& side)
{
    AddToolFeedbackLine(kSideWidth, application, side.start, side.end, kFeedbackColour);
    for (const CSideOutline& opening : side.openings) {
        // Points 0 and 1 are the bottom edge of an opening rectangle as AddSideRectangle builds
        // it, their x being the distance along the side. An outline with fewer points has no such
        // edge.
        if (opening.points.size() < 2)
            continue;
        AddToolFeedbackLine(kSideWidth, application, Along(side, opening.points[0].x),
                            Along(side, opening.points[1].x), kFeedbackColour);
    }
}

void ShowCoverFeedbackWithSide(const HostObject& application, const CDomalHorzSide& cover,
                               const CDomalWallSide& side)
{
    const HostPoint middle{(side.start.x + side.end.x) / 2.0f, (side.start.y + side.end.y) / 2.0f};
    AddToolFeedbackLine(kCoverWidth, application, cover.centre, middle, kFeedbackColour);
    // Corners 0 and 2, and 1 and 3, are opposite when the corners run around the cover.
    AddToolFeedbackLine(kCoverWidth, application, cover.corners[0], cover.corners[2], kFeedbackColour);
    AddToolFeedbackLine(kCoverWidth, application, cover.corners[1], cover.corners[3], kFeedbackColour);
}
