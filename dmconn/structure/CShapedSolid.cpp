/*
 * Implements once, for platforms and boxes, how a solid is placed and how its outline is read,
 * moved and replaced. PlaceSolid turns a detached record and a list of polygons into a solid of
 * the host; afterwards the outline members work through the shape in its measures or through its
 * handle. These members are lambdas that cast the dispatched object back to CShapedSolid, so they
 * may only stand in the table of a class with the same Record and Measures.
 */
#include "CShapedSolid.h"

#include "CPoly2DWithHoles.h"
#include "ObjectArguments.h"
#include "ShapeModule.h"

#include <vector>

namespace dmconn {

using namespace platform;

template<class Record, class Measures>
CShapedSolid<Record, Measures>::CShapedSolid(const DispatchInterface* members, const ModelSlots& hostSlots,
                                             const SolidSlots& solidSlots)
    : Base(members, hostSlots, 0), m_solidSlots(solidSlots)
{
    this->AddNotificationFlags(IDomalObject::kNotifyDataChanged);
}

template<class Record, class Measures>
bool CShapedSolid<Record, Measures>::PlaceSolid(const int32_t* story, const CPoly2DWithHolesCollection* outline)
{
    // A wrapper stands for one solid. Without this test a bound one could create a second solid in
    // the host.
    if (!this->IsDetached())
        return false;
    Record record = this->ReadData();
    const HostShape shape = HostShapeFromPolygons(outline);
    // The place slots of the two solids take different argument lists, so the caller must pass a
    // story exactly when its slot expects one. The pointer is tested and not the handle, so a
    // story handle of 0 would still be passed on.
    const int32_t handle = story ? CallHostSlot<int32_t>(HostModelCallbacks, m_solidSlots.place, *story, &record, shape)
                                 : CallHostSlot<int32_t>(HostModelCallbacks, m_solidSlots.place, &record, shape);
    return this->BindPlaced(handle);
}

template<class Record, class Measures>
std::vector<typelib::MemberHandler> CShapedSolid<Record, Measures>::SolidMembers()
{
    using K = DispatchKind;
    using R = Record;
    // HOST_FIELD is resolved for each Record, so the fields need the same names in both records
    // but not the same offsets.
    return {
        {"height", K::PropertyPut, Base::PutData(HOST_FIELD(R, height))},
        {"height", K::PropertyGet, Base::GetData(HOST_FIELD(R, height))},
        {"HeightAboveGround", K::PropertyPut, Base::PutData(HOST_FIELD(R, heightAboveGround))},
        {"HeightAboveGround", K::PropertyGet, Base::GetData(HOST_FIELD(R, heightAboveGround))},
        {"Inclination", K::PropertyPut, Base::PutData(HOST_FIELD(R, inclination))},
        {"Inclination", K::PropertyGet, Base::GetData(HOST_FIELD(R, inclination))},
        {"FaceAngle", K::PropertyPut, Base::PutData(HOST_FIELD(R, faceAngle))},
        {"FaceAngle", K::PropertyGet, Base::GetData(HOST_FIELD(R, faceAngle))},
        {"ScaleFactor", K::PropertyPut, Base::PutData(HOST_FIELD(R, scaleFactor))},
        {"ScaleFactor", K::PropertyGet, Base::GetData(HOST_FIELD(R, scaleFactor))},
        {"InclineHoles", K::PropertyPut, Base::PutFlag(HOST_FIELD(R, inclineHoles))},
        {"InclineHoles", K::PropertyGet, Base::GetFlag(HOST_FIELD(R, inclineHoles))},
        {"GetBoundingBox", K::Method, BoundingBox()},
        {"GetShape", K::Method, Shape()},
        {"MoveTo", K::Method, MoveTo()},
        {"Reshape", K::Method, Reshape()},
    };
}

// The index beyond the solid's faces names none.
template<class Record, class Measures>
DispatchHandler CShapedSolid<Record, Measures>::TextureByIndex(Textures textures)
{
    // The list is copied because the array behind an initializer_list ends with the caller's
    // expression, while the handler lives on in a member table.
    std::vector<uint8_t (Record::*)[CTexture::kRecordSize]> faces(textures);
    return [faces](DispatchObject& self, DispatchCall& call) {
        const int32_t index = call.arguments[0].AsI4();
        if (index < 0 || std::size_t(index) >= faces.size())
            return DISP_E_BADINDEX;
        // The getter is made for this one call and run at once; index 1 takes faces[1] and passes
        // 1 on as the texture's number.
        return Base::TextureGetter(faces[std::size_t(index)], index)(self, call);
    };
}

// All four are 0 unless the solid is bound and the shape module gives them.
template<class Record, class Measures>
DispatchHandler CShapedSolid<Record, Measures>::BoundingBox()
{
    return [](DispatchObject& object, DispatchCall& call) {
        const auto& self = static_cast<CShapedSolid&>(object);
        float box[4] = {};
        if (self.IsUsable())
            ShapeBoundingBox(self.ShapeOfMeasures(), &box[0], &box[1], &box[2], &box[3]);
        // Written in every case, so a client never goes on with values its variables held before
        // the call.
        for (int i = 0; i < 4; ++i)
            call.arguments[std::size_t(i)].SetReferenced(Variant(box[i]));
        return S_OK;
    };
}

template<class Record, class Measures>
DispatchHandler CShapedSolid<Record, Measures>::Shape()
{
    return [](DispatchObject& object, DispatchCall& call) {
        const auto& self = static_cast<CShapedSolid&>(object);
        // Remains null for a solid that is not usable. The client then gets null with S_OK,
        // whereas Reshape fails in that state.
        Ref<DispatchObject> polygons;
        if (self.IsUsable())
            PolygonsFromHostShape(self.ShapeOfMeasures(), call.arguments[0].AsR4(), call.arguments[1].AsR4(),
                                  &polygons);
        call.result = Variant(polygons);
        return S_OK;
    };
}

// The host hears of the move also when it refused it.
template<class Record, class Measures>
DispatchHandler CShapedSolid<Record, Measures>::MoveTo()
{
    return [](DispatchObject& object, DispatchCall& call) {
        const auto& self = static_cast<CShapedSolid&>(object);
        // Set first, so that the early return below already answers false.
        call.result = Variant(false);
        if (!self.IsUsable())
            return S_OK;
        const float to[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
        // This slot is the same for both solids and knows only the shape. The solid that owns it
        // is told afterwards through its own afterMove slot, by handle.
        call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kMoveShapeSlot, self.ShapeOfMeasures(), to) != 0);
        CallHostSlot<void>(HostModelCallbacks, self.m_solidSlots.afterMove, self.HostHandle());
        return S_OK;
    };
}

template<class Record, class Measures>
DispatchHandler CShapedSolid<Record, Measures>::Reshape()
{
    return [](DispatchObject& object, DispatchCall& call) {
        const auto& self = static_cast<CShapedSolid&>(object);
        if (!self.IsUsable())
            return DISP_E_BADCALLEE;
        CPoly2DWithHolesCollection* outline = nullptr;
        if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IPoly2DWithHolesCollection", &outline);
            refusal != S_OK)
            return refusal;
        // A refusal by the host is a result of false with S_OK; only an unusable solid or a wrong
        // argument gives an error code.
        call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, self.m_solidSlots.reshape, self.HostHandle(),
                                                    HostShapeFromPolygons(outline)) != 0);
        return S_OK;
    };
}

// The template bodies exist only in this source file, so another pair of records needs a line here
// and an extern one in the header, or linking fails.
template class CShapedSolid<PlatformRecord, PlatformMeasures>;
template class CShapedSolid<BoxRecord, BoxMeasures>;

} // namespace dmconn
