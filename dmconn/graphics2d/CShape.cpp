/*
 * Exposes a plan shape whose form is nothing more than the kind number in the element record.
 * Changing the shape property rewrites that kind and leaves the box, border, fill and angle fields
 * as they were. The other members map directly onto record fields or use the shared handlers.
 */
#include "CShape.h"


namespace dmconn {

using namespace platform;

namespace {

// The shape s is kind s + 5, unchecked.
constexpr int16_t kFirstShapeKind = kKindRectangle;

} // namespace

CShape::CShape() : CGraphics2DElement(&Members()) {}

const DispatchInterface& CShape::Members()
{
    using K = DispatchKind;
    using D = GraphicElementData;
    static const DispatchInterface table = [] {
        MemberList members{
            {"Angle", K::PropertyPut, FieldPut(&D::angle)},
            {"Angle", K::PropertyGet, FieldGet(&D::angle)},
            {"shape", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 auto& shape = static_cast<CShape&>(self);
                 // Shape 2 is stored as kind 7. A negative value wraps in the unsigned field: -6
                 // is stored as 65535.
                 shape.BeginElementChange(true).kind = uint16_t(call.arguments[0].AsI2() + kFirstShapeKind);
                 shape.CommitElementChange(false);
                 return S_OK;
             }},
            {"shape", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 const auto& shape = static_cast<CShape&>(self);
                 // The cast back to 16 signed bits undoes that wrap, so 65535 reads as -6 again.
                 call.result = Variant::I2(int16_t(shape.ReadElementData().kind - kFirstShapeKind));
                 return S_OK;
             }},
            {"Disable", K::Method, &Disable},
            {"HatchID", K::PropertyPut, &PutHatchId},
            {"HatchID", K::PropertyGet, &GetHatchId},
        };
        AddBorderFields(members);
        AddFillFields(members);
        AddBoxFields(members);
        return BuildElementInterface("IShape", members);
    }();
    return table;
}

void CShape::InitKind()
{
    // A new shape therefore reads back as shape 0.
    BeginElementChange(true).kind = kKindRectangle;
    CommitElementChange(false);
}

} // namespace dmconn
