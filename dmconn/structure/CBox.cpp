/*
 * Builds the member table of a box and wires the box's host slots into the shared solid base.
 * Members common to solids come from SolidMembers(), and the rows added here cover the box's own
 * flags, thicknesses, textures and host-built objects. Placing and reshaping are left to the base.
 */
#include "CBox.h"

#include "ModelKinds.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

// The base gets the place, reshape and after-move slots in this order; swapping two would still
// compile, as they are all plain integers.
CBox::CBox() : CShapedSolid(&Members(), kSlots, {kPlaceSlot, kReshapeSlot, kAfterMoveSlot}) {}

const DispatchInterface& CBox::Members()
{
    using K = DispatchKind;
    // The lambda is called at once, so the row list can be assembled in steps while the finished
    // table stays const and is built a single time.
    static const DispatchInterface table = [] {
        // The list starts as the solid's rows and is then extended, so a member added to the
        // base's list also appears on boxes.
        std::vector<typelib::MemberHandler> handlers = SolidMembers();
        handlers.insert(handlers.end(), {
                {"HasGravity", K::PropertyPut, PutFlag(HOST_FIELD(R, hasGravity))},
                {"HasGravity", K::PropertyGet, GetFlag(HOST_FIELD(R, hasGravity))},
                {"BoxType", K::PropertyPut, PutData(HOST_FIELD(R, boxType))},
                {"BoxType", K::PropertyGet, GetData(HOST_FIELD(R, boxType))},
                {"WallThickness", K::PropertyPut, PutData(HOST_FIELD(R, wallThickness))},
                {"WallThickness", K::PropertyGet, GetData(HOST_FIELD(R, wallThickness))},
                {"BottomThickness", K::PropertyPut, PutData(HOST_FIELD(R, bottomThickness))},
                {"BottomThickness", K::PropertyGet, GetData(HOST_FIELD(R, bottomThickness))},
                {"Vertical", K::PropertyPut, PutFlag(HOST_FIELD(R, vertical))},
                {"Vertical", K::PropertyGet, GetFlag(HOST_FIELD(R, vertical))},
                {"ScaleDistorted", K::PropertyPut, PutFlag(HOST_FIELD(R, scaleDistorted))},
                {"ScaleDistorted", K::PropertyGet, GetFlag(HOST_FIELD(R, scaleDistorted))},
                {"Object3D", K::PropertyGet, WrapperGetter(HOST_FIELD(BoxMeasures, object3D), kObject3DKind)},
                {"ObjectConstructor", K::PropertyGet,
                 WrapperGetter(HOST_FIELD(BoxMeasures, constructor), kObjectConstructorKind)},
                {"Texture", K::Method,
                 TextureByIndex({&R::texture0, &R::texture1, &R::texture2, &R::texture3, &R::texture4})},
            });
        // The list of textures above is positional: texture0 stands first and texture4 last, so
        // reordering it would change which face a client's index reaches.
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IBox"), handlers);
    }();
    return table;
}

} // namespace dmconn
