/*
 * Exposes a plan line's end points and border to clients by mapping each member onto a field of
 * the element record. InitKind marks a record as a line, while InitFromImport fills one that
 * already exists.
 */
#include "CLine.h"

namespace dmconn {

using namespace platform;

CLine::CLine() : CGraphics2DElement(&Members()) {}

const DispatchInterface& CLine::Members()
{
    using K = DispatchKind;
    using D = GraphicElementData;
    static const DispatchInterface table = [] {
        MemberList members{{"Disable", K::Method, &Disable}};
        AddBorderFields(members);
        AddField(members, "x1", &D::x1);
        AddField(members, "y1", &D::y1);
        AddField(members, "x2", &D::x2);
        AddField(members, "y2", &D::y2);
        return BuildElementInterface("ILine", members);
    }();
    return table;
}

void CLine::InitKind()
{
    BeginElementChange(true).kind = kKindLine;
    CommitElementChange(false);
}

void CLine::InitFromImport(int32_t index, int32_t connection, int32_t layer, uint32_t colour, float x1, float y1,
                           float x2, float y2)
{
    // The record must be attached before the change is opened, so that the values below land in
    // the imported element.
    AttachImportedRecord(index, connection, layer);
    GraphicElementData& data = BeginElementChange(true);
    data.borderColor = colour;
    data.x1 = x1;
    data.y1 = y1;
    // For a line, x2 and y2 are the end point itself, not a width and height.
    data.x2 = x2;
    data.y2 = y2;
    data.drawMode = kDrawModeCopy;
    data.borderWidth = 0;
    data.kind = kKindLine;
    CommitElementChange(false);
}

} // namespace dmconn
