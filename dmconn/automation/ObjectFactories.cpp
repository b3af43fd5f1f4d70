#include "ObjectFactories.h"

#include "CBox.h"
#include "CCeiling.h"
#include "CCeilingOpening.h"
#include "CChimney.h"
#include "CDoor.h"
#include "CHole.h"
#include "CHolePolygon.h"
#include "CHedge.h"
#include "CPlatform.h"
#include "CPoly2DWithHoles.h"
#include "CImageObject.h"
#include "CLabel.h"
#include "CLine.h"
#include "CPolygon2D.h"
#include "CRoofWindow.h"
#include "CPolygonWendelConstruction.h"
#include "CRoof.h"
#include "CStairCase.h"
#include "CRoofConstruction.h"
#include "CShape.h"
#include "CSnapObject.h"
#include "CSupport.h"
#include "CTerrain.h"
#include "AreaObjectBuilder.h"
#include "CMaterial.h"
#include "CDimension.h"
#include "CGuide.h"
#include "CLabeling.h"
#include "CProject.h"
#include "CObjectConstructor.h"
#include "CObjectTransformer.h"
#include "CTexture.h"
#include "CTextureCollection.h"
#include "CUnterUeberzug.h"
#include "CVirtualWall.h"
#include "CDomal.h"
#include "CWall.h"
#include "CWindowObject.h"
#include "HostText.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"

namespace dmconn {

using namespace platform;

namespace {

constexpr int kNewDwellingSlot = 331;  // HostModelCallbacks

using Make = Ref<DispatchObject> (*)(const DispatchCall& call);

// One factory: its member and how it makes and initialises its object.
struct FactoryRow {
    const char* member;
    Make make;
};

template<class T>
Ref<DispatchObject> Plain(const DispatchCall&)
{
    return Ref<DispatchObject>(new T);
}

// Filled from the host's default record of the kind.
template<class T>
Ref<DispatchObject> FromDefault(const DispatchCall&)
{
    Ref<T> object(new T);
    object->InitNew();
    return object;
}

// Filled from the host's default record of the type the first argument names.
template<class T>
Ref<DispatchObject> FromDefaultOfType(const DispatchCall& call)
{
    Ref<T> object(new T);
    object->InitNew(call.arguments[0].AsI4());
    return object;
}

Ref<DispatchObject> NewBeam(const DispatchCall& call)
{
    Ref<CUnterUeberzug> beam(new CUnterUeberzug);
    beam->InitNew(call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0);
    return beam;
}

// A hedge of its own, filled from the type's default hedge.
Ref<DispatchObject> NewHedge(const DispatchCall& call)
{
    return Ref<DispatchObject>(new CHedge(call.arguments[0].AsI4(), CHedge::Mode::Editable));
}

// The outer contour is set as given; a contour that is no point list of the
// library leaves it empty.
Ref<DispatchObject> NewPolygonWithHoles(const DispatchCall& call)
{
    Ref<CPoly2DWithHoles> polygon(new CPoly2DWithHoles);
    CPoint2DCollection* contur = nullptr;
    if (OwnObjectArgument(call.arguments[0], "IPoint2DCollection", &contur) == S_OK)
        polygon->SetContur(Ref<CPoint2DCollection>(contur));
    return polygon;
}

// Made in the host at once; none when the host refuses.
Ref<DispatchObject> NewDwelling(const DispatchCall& call)
{
    const QByteArray name = ToHostText(call.arguments[0].AsString());
    const QByteArray remark = ToHostText(call.arguments[1].AsString());
    const int32_t handle =
        CallHostSlot<int32_t>(HostModelCallbacks, kNewDwellingSlot, name.constData(), remark.constData());
    return handle == 0 ? Ref<DispatchObject>() : CreateWrapperOfKind(handle, kDwellingKind);
}

Ref<DispatchObject> NewObjectConstructor(const DispatchCall& call)
{
    Ref<CObjectConstructor> constructor(new CObjectConstructor);
    constructor->InitNew(call.arguments[0].AsR4(), call.arguments[1].AsR4());
    return constructor;
}

// The loaded class's wrapper; none when the host loaded nothing.
Ref<DispatchObject> LoadObjectConstructor(const DispatchCall& call)
{
    const QByteArray name = ToHostText(call.arguments[0].AsString());
    return FindOrCreateWrapper(LoadObjectConstructorFile(name.constData(), call.arguments[1].AsI4()),
                               kObjectConstructorKind);
}

// The host's settings for a new project.
Ref<DispatchObject> NewProject(const DispatchCall&)
{
    Ref<CProject> project(new CProject);
    project->InitFromHost();
    return project;
}

Ref<DispatchObject> NewTextureCollection(const DispatchCall& call)
{
    Ref<CTextureCollection> textures(new CTextureCollection);
    textures->InitNew(call.arguments[0].AsI4());
    return textures;
}

const FactoryRow kFactories[] = {
    {"LoadObjectConstructor", &LoadObjectConstructor},
    {"NewCeiling", &FromDefault<CCeiling>},
    {"NewCeilingOpening", &Plain<CCeilingOpening>},
    {"NewChimney", &FromDefaultOfType<CChimney>},
    {"NewDimension", &FromDefault<CDimension>},
    {"NewDoor", &FromDefaultOfType<CDoor>},
    {"NewGuide", &FromDefault<CGuide>},
    {"NewHedge", &NewHedge},
    {"newHole", &FromDefault<CHole>},
    {"NewLabeling", &FromDefault<CLabeling>},
    {"NewMaterial", &Plain<CMaterial>},
    {"NewObjectConstructor", &NewObjectConstructor},
    {"NewObjectTransformerCollection", &Plain<CObjectTransformerCollection>},
    {"NewPoint2DCollection", &Plain<CPoint2DCollection>},
    {"NewProject", &NewProject},
    {"NewRoof", &Plain<CRoof>},
    {"NewStairCase", &FromDefault<CStairCase>},
    {"NewSupport", &FromDefaultOfType<CSupport>},
    {"NewTerrain", &FromDefaultOfType<CTerrain>},
    {"NewTexture", &Plain<CTexture>},
    {"NewTextureCollection", &NewTextureCollection},
    {"NewUnterUeberzug", &NewBeam},
    {"NewWall", &FromDefaultOfType<CWall>},
    {"NewWindow", &FromDefaultOfType<CWindowObject>},
    {"NewVirtualWall", &FromDefault<CVirtualWall>},
    {"NewRoofWindow", &FromDefaultOfType<CRoofWindow>},
    {"NewPolygonWendelConstruction", &Plain<CPolygonWendelConstruction>},
    {"NewDwelling", &NewDwelling},
    {"NewPlatform", &FromDefault<CPlatform>},
    {"NewPoly2DWithHoles", &NewPolygonWithHoles},
    {"NewPoly2DWithHolesCollection", &Plain<CPoly2DWithHolesCollection>},
    {"NewBox", &FromDefault<CBox>},
    {"NewSnapObject", &Plain<CSnapObject>},
};

// A 2D element of the client's connection on a layer, with its record in
// the element table; E_OUTOFMEMORY when the table is full.
template<class T>
HRESULT NewElement(DispatchObject& self, DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    Ref<T> element(new T);
    if (!element->Create(static_cast<CDomal&>(self).ConnectionIndex(), call.arguments[0].AsI4()))
        return E_OUTOFMEMORY;
    call.result = Variant(Ref<DispatchObject>(element));
    return S_OK;
}

const typelib::MemberHandler kElementFactories[] = {
    {"NewImage", DispatchKind::Method, &NewElement<CImageObject>},
    {"NewLabel", DispatchKind::Method, &NewElement<CLabel>},
    {"NewLine", DispatchKind::Method, &NewElement<CLine>},
    {"NewPolygon2D", DispatchKind::Method, &NewElement<CPolygon2D>},
    {"NewShape", DispatchKind::Method, &NewElement<CShape>},
};

DispatchHandler FactoryHandler(Make make)
{
    return [make](DispatchObject&, DispatchCall& call) {
        call.result = Variant(make(call));
        return S_OK;
    };
}

// The object placed must be one the library made; every argument is checked
// before the host hears of it.
HRESULT PlaceTerrain(DispatchObject&, DispatchCall& call)
{
    call.result = Variant(false);
    CTerrain* terrain = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "ITerrain", &terrain); refusal != S_OK)
        return refusal;
    CPolygon2D* outline = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[1], "IPolygon2D", &outline); refusal != S_OK)
        return refusal;
    call.result = Variant(terrain->Place(outline->GetPointArray()));
    return S_OK;
}

// The points must be the library's own point list, checked before the host
// hears of them; null for a host that makes no hole polygon of them.
HRESULT NewHolePolygon(DispatchObject&, DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    CPoint2DCollection* points = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IPoint2DCollection", &points); refusal != S_OK)
        return refusal;
    call.result = Variant(CHolePolygon::Create(points->GetPoints()));
    return S_OK;
}

// A new, empty roof construction of the client's connection, which its
// CreateRoof hands to the roof it makes.
HRESULT NewRoofConstruction(DispatchObject& self, DispatchCall& call)
{
    Ref<CRoofConstruction> construction(new CRoofConstruction);
    construction->Open(nullptr, 0);
    construction->SetConnection(static_cast<CDomal&>(self).ConnectionIndex());
    call.result = Variant(Ref<DispatchObject>(construction));
    return S_OK;
}

// A null outline places the box without a shape.
HRESULT PlaceBox(DispatchObject&, DispatchCall& call)
{
    call.result = Variant(false);
    CBox* box = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IBox", &box); refusal != S_OK)
        return refusal;
    CPoly2DWithHolesCollection* outline = nullptr;
    if (call.arguments[1].AsObject()) {
        if (const HRESULT refusal = OwnObjectArgument(call.arguments[1], "IPoly2DWithHolesCollection", &outline);
            refusal != S_OK)
            return refusal;
    }
    call.result = Variant(box->Place(outline));
    return S_OK;
}

} // namespace

void AddObjectFactoryMembers(std::vector<typelib::MemberHandler>& handlers)
{
    for (const FactoryRow& row : kFactories)
        handlers.push_back({row.member, DispatchKind::Method, FactoryHandler(row.make)});
    handlers.insert(handlers.end(), std::begin(kElementFactories), std::end(kElementFactories));
    handlers.push_back({"PlaceTerrain", DispatchKind::Method, &PlaceTerrain});
    handlers.push_back({"PlaceBox", DispatchKind::Method, &PlaceBox});
    handlers.push_back({"NewHolePolygon", DispatchKind::Method, &NewHolePolygon});
    handlers.push_back({"NewRoofConstruction", DispatchKind::Method, &NewRoofConstruction});
}

} // namespace dmconn
