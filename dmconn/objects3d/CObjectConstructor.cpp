/*
 * Turns faces sent by an automation client into a 3D object class of the host, and answers
 * questions about the finished class. Points gather in m_contours; an add hands them to the
 * builder slot m_slot with a material index and the current m_context, then empties them.
 * Finishing trades the slot for a host handle, so the order is InitNew, then points and adds in
 * turn, then Finish or Finish2. The queries read a fresh ConstructorRecord through that handle and
 * see zeros while there is none. Members ties the client's member names to these methods.
 */
#include "CObjectConstructor.h"

#include "AreaObjectBuilder.h"
#include "CMaterial.h"
#include "CModelCollection.h"
#include "CObject3D.h"
#include "CSnapObject.h"
#include "CTextureCollection.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "LibraryMessages.h"
#include "MatrixArgument.h"
#include "ModelIdentity.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"

#include "DomalErrors.h"
#include "DomalTypeLibrary.h"
#include "SafeArray.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {
// Reported by FillContour when the contour number is negative, there is less than one point, or
// the array has the wrong shape.
constexpr uint32_t kNotAPolygon = 5006;
// Contours and points beyond these are refused rather than grown.
constexpr int32_t kMaxContour = 65535;
// 1048576 points. A point index must stay below this, while a point count may equal it, as the
// last index is then one less.
constexpr int32_t kMaxPoints = 1 << 20;
// Upper limit for the walk through the packed names in GetTextureName, whatever count the geometry
// gives.
constexpr int32_t kMaxTextureNames = 65535;

// The cast is unchecked. It holds because the handlers that use it are entered only in this
// class's own Members table.
CObjectConstructor& Self(DispatchObject& self) { return static_cast<CObjectConstructor&>(self); }

// A client's language, "DE" when it gave none.
QByteArray Language(const Variant& language)
{
    const QString text = language.AsString();
    // The result is host text, so the language can go straight to the host functions as a C
    // string.
    return text.isEmpty() ? QByteArray("DE") : ToHostText(text);
}
} // namespace

// The base keeps a pointer to the table, which is a function-local static and so outlives each
// object.
CObjectConstructor::CObjectConstructor() : DispatchObject(&Members()) {}

// A builder that was never finished still holds its slot, which has to be given back here.
CObjectConstructor::~CObjectConstructor() { ReleaseBuilder(); }

int32_t CObjectConstructor::Handle32() const
{
    int32_t handle = 0;
    // GetHandle is not const, hence the cast. The local starts at 0, which the rest of the class
    // reads as "no host class yet".
    const_cast<CObjectConstructor*>(this)->GetHandle(&handle);
    return handle;
}

void CObjectConstructor::InitNew(float epsilon, float sharpAngle)
{
    // A second call gives the old slot back before m_slot is overwritten, since its number would
    // otherwise be lost and the slot never freed.
    if (m_slot != 0) {
        TraceLine(QStringLiteral("Error: reusing CObjectConstructor!"));
        FreeAreaObjectSlot(m_slot);
    }
    m_slot = NewAreaObjectSlot(epsilon, sharpAngle);
}

void CObjectConstructor::CreateFromAreaObject(int32_t value, const AreaObjectEndResult& endResult, const char* name,
                                              bool storeInProject, int32_t duration, int32_t additionalFlags)
{
    // No builder slot takes part: the host makes the class straight from the area object, and its
    // handle is stored as if Finish had run.
    SetHandle(CreateConstructorFromAreaObject(value, endResult, name, storeInProject, duration, additionalFlags));
}

void CObjectConstructor::ReleaseBuilder()
{
    // Names still waiting here belong to the build that ends, so they must have been applied
    // before this call; FinishClass does that first.
    m_pendingNames.clear();
    if (m_slot != 0)
        FreeAreaObjectSlot(m_slot);
    // Zero marks the slot as gone, so the destructor running after FinishClass does not free it a
    // second time.
    m_slot = 0;
    m_contours.clear();
}

bool CObjectConstructor::ReadRecord(ConstructorRecord* record, ConstructorLoadInfo* info) const
{
    std::memset(record, 0, sizeof *record);
    ConstructorLoadInfo unused{};
    // Callers that need only the record pass no info, but the host call takes a pointer for it in
    // any case, so a local one stands in.
    ConstructorLoadInfo* load = info ? info : &unused;
    *load = {};
    const int32_t handle = Handle32();
    // Without a handle the host is not asked at all. Any nonzero answer counts as success.
    if (handle != 0 && CallHostSlot<int32_t>(HostConstructorCallbacks, kRecordSlot, handle, load, record))
        return true;
    // A failed host call may have filled part of either structure. Clearing both again lets
    // callers ignore the return value and rely on null pointers and zero counts.
    std::memset(record, 0, sizeof *record);
    *load = {};
    return false;
}

int32_t CObjectConstructor::GetInstanceCount() const
{
    ConstructorRecord record;
    // The return value can be dropped: on failure the record is zeroed and the count is 0.
    ReadRecord(&record);
    return record.instanceCount;
}

int32_t CObjectConstructor::GetInstanceHandle(int32_t index) const
{
    const int32_t handle = Handle32();
    // The index goes to the host unchanged; only a missing handle is caught here, and gives 0.
    return handle == 0 ? 0 : CallHostSlot<int32_t>(HostConstructorCallbacks, kInstanceSlot, handle, index);
}

void CObjectConstructor::ReadMaterial(int32_t index, MaterialRecord* record)
{
    // The host's answer is not passed on, so the caller learns only what the host put into the
    // record.
    CallHostSlot<int32_t>(HostConstructorCallbacks, kReadMaterialSlot, Handle32(), index, record);
}

void CObjectConstructor::WriteMaterial(int32_t index, const MaterialRecord& record)
{
    // Writes to the host's class directly; nothing is kept in this object, so a later ReadMaterial
    // asks the host again.
    CallHostSlot<int32_t>(HostConstructorCallbacks, kWriteMaterialSlot, Handle32(), index, &record);
}

TexturedPoint* CObjectConstructor::EnsurePoint(int32_t contour, int32_t point)
{
    // Both upper limits are tested before anything grows, so a huge index from a client cannot
    // force a huge allocation.
    if (contour < 0 || contour > kMaxContour || point >= kMaxPoints)
        return nullptr;
    // Contours up to the wanted one are created empty. With one contour present, asking for
    // contour 3 leaves four, of which 1 and 2 have no points.
    if (std::size_t(contour) >= m_contours.size())
        m_contours.resize(std::size_t(contour) + 1);
    if (point < 0)
        return nullptr;
    std::vector<TexturedPoint>& points = m_contours[std::size_t(contour)];
    // Points skipped over become all zeros: setting point 3 of an empty contour also makes points
    // 0, 1 and 2. The contour never shrinks here.
    if (std::size_t(point) >= points.size())
        points.resize(std::size_t(point) + 1, TexturedPoint{});
    // The pointer is good only until the contour or the list of contours grows again, so callers
    // use it at once.
    return &points[std::size_t(point)];
}

HRESULT CObjectConstructor::SetHolePoint(DispatchCall& call)
{
    // The arguments are contour, point index, then x, y, z, u and v.
    const int32_t contour = call.arguments[0].AsI4();
    const int32_t index = call.arguments[1].AsI4();
    if (contour > kMaxContour || index >= kMaxPoints)
        return E_INVALIDARG;
    // Indexes that are too large were refused above, so null here means a negative contour or
    // point, which is ignored with S_OK.
    if (TexturedPoint* point = EnsurePoint(contour, index)) {
        *point = {call.arguments[2].AsR4(), call.arguments[3].AsR4(), call.arguments[4].AsR4(),
                  call.arguments[5].AsR4(), call.arguments[6].AsR4()};
    }
    return S_OK;
}

HRESULT CObjectConstructor::SetPoint(DispatchCall& call)
{
    // Puts contour 0, the outline, in front of the client's arguments. SetPoint(2, x, y, z, u, v)
    // thus runs as SetHolePoint(0, 2, x, y, z, u, v).
    std::vector<Variant> arguments{Variant(0)};
    arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
    DispatchCall inner{arguments, call.result};
    return SetHolePoint(inner);
}

HRESULT CObjectConstructor::SetHoleContur(DispatchCall& call)
{
    // The arguments are contour, number of points and the array; SetContur takes the same without
    // the contour and always fills the outline.
    return FillContour(call.arguments[0].AsI4(), call.arguments[1].AsI4(), call.arguments[2]);
}

HRESULT CObjectConstructor::SetContur(DispatchCall& call)
{
    return FillContour(0, call.arguments[0].AsI4(), call.arguments[1]);
}

// The points are numPoints groups of x, y, z, u, v (the first dimension,
// of five, varies fastest). The contour takes exactly those points.
HRESULT CObjectConstructor::FillContour(int32_t contour, int32_t numPoints, const Variant& points)
{
    // This test comes before the limits, so a negative contour or an empty one reports the polygon
    // error, not E_INVALIDARG.
    if (contour < 0 || numPoints < 1)
        return ReportError(kNotAPolygon);
    if (contour > kMaxContour || numPoints > kMaxPoints)
        return E_INVALIDARG;
    // The array needs two dimensions, five values per point and at least numPoints points. One of
    // 5 by 10 with numPoints 4 is accepted, and its last six points are ignored.
    const SafeArray* array = FloatArrayOf(points);
    if (!array || array->Dimensions() != 2 || array->Bounds()[0].elements != 5 ||
        array->Bounds()[1].elements < uint32_t(numPoints))
        return ReportError(kNotAPolygon);
    // Makes sure the contour exists before it is indexed below. The result needs no test, as the
    // checks above rule out each case that returns null.
    EnsurePoint(contour, numPoints - 1);
    std::vector<TexturedPoint>& target = m_contours[std::size_t(contour)];
    // EnsurePoint only grows, so this cuts off points left from a longer earlier contour: after 10
    // points, a new fill with 4 leaves exactly 4.
    target.resize(std::size_t(numPoints));
    // A block copy works because TexturedPoint has the same five floats in the same order as one
    // group of the array. A change to that structure would break this.
    std::memcpy(target.data(), array->Bytes().data(), std::size_t(numPoints) * sizeof(TexturedPoint));
    return S_OK;
}

namespace {
// The material of an add: one of the library's own.
HRESULT MaterialArgument(const Variant& argument, CMaterial** material)
{
    return OwnObjectArgument(argument, "IMaterial", material);
}
} // namespace

HRESULT CObjectConstructor::AddPolygonWithHoles(DispatchCall& call)
{
    // The older form has no snap argument, so it passes false; the other arguments follow the
    // sharp edges flag in the same order.
    return AddPolygon(call.arguments[0].AsBool() != VARIANT_FALSE, false, call.arguments[1], call.arguments[2]);
}

HRESULT CObjectConstructor::AddPolygonWithHoles2(DispatchCall& call)
{
    return AddPolygon(call.arguments[0].AsBool() != VARIANT_FALSE, call.arguments[1].AsBool() != VARIANT_FALSE,
                      call.arguments[2], call.arguments[3]);
}

// Every add empties the contours; the number of contours stays, so a later
// polygon passes earlier holes as empty contours.
HRESULT CObjectConstructor::AddPolygon(bool sharpEdges, bool snap, const Variant& materialArgument,
                                       const Variant& textureName)
{
    // Without a builder slot the call succeeds without looking at the material, and the contours
    // stay as they are.
    if (m_slot == 0)
        return S_OK;
    CMaterial* material = nullptr;
    // A refused material returns before the contours are emptied, so the client can repeat the add
    // without sending the points again.
    if (const HRESULT refusal = MaterialArgument(materialArgument, &material); refusal != S_OK)
        return refusal;
    const int32_t index = material->GetTableIndex();
    const QByteArray name = ToHostText(textureName.AsString());
    // The builder takes two parallel arrays, with entry i giving the size and first point of
    // contour i. An outline of 4 points and one hole of 3 give counts 4 and 3.
    std::vector<int32_t> counts;
    std::vector<const TexturedPoint*> arrays;
    for (const std::vector<TexturedPoint>& contour : m_contours) {
        counts.push_back(int32_t(contour.size()));
        // These pointers lead into m_contours itself, so the contours must not change until the
        // builder call has returned.
        arrays.push_back(contour.data());
    }
    AreaObjectAddPolygon(m_slot, m_context, int32_t(m_contours.size()), counts.data(), arrays.data(), sharpEdges,
                         snap, index, name.constData());
    for (std::vector<TexturedPoint>& contour : m_contours)
        contour.clear();
    return S_OK;
}

HRESULT CObjectConstructor::AddCorners(std::size_t corners, DispatchCall& call)
{
    // Only the outline counts here. With too few points the call does nothing and keeps them, so
    // the client can add the missing ones and call again.
    if (m_slot == 0 || m_contours.empty() || m_contours[0].size() < corners)
        return S_OK;
    CMaterial* material = nullptr;
    if (const HRESULT refusal = MaterialArgument(call.arguments[1], &material); refusal != S_OK)
        return refusal;
    const int32_t index = material->GetTableIndex();
    const QByteArray name = ToHostText(call.arguments[2].AsString());
    // The arguments are flags, material and texture name. The flags go to the builder as a number,
    // unlike the separate booleans of AddPolygon.
    const int32_t flags = call.arguments[0].AsI4();
    // Both builder calls get just the first point and no count, which is why the size test above
    // is needed. Points beyond the third or fourth are not announced to them.
    if (corners == 3)
        AreaObjectAddTriangle(m_slot, m_context, m_contours[0].data(), flags, index, name.constData());
    else
        AreaObjectAddQuad(m_slot, m_context, m_contours[0].data(), flags, index, name.constData());
    // The holes are emptied too, although they took no part in this face, so the next face starts
    // without points.
    for (std::vector<TexturedPoint>& contour : m_contours)
        contour.clear();
    return S_OK;
}

HRESULT CObjectConstructor::AddTriangle(DispatchCall& call) { return AddCorners(3, call); }
HRESULT CObjectConstructor::AddQuadriliteral(DispatchCall& call) { return AddCorners(4, call); }

HRESULT CObjectConstructor::AddLight(DispatchCall& call)
{
    // Set first, so that a class without a slot answers false while the call itself succeeds.
    call.result = Variant(false);
    if (m_slot == 0)
        return S_OK;
    // The first three arguments are the position, the next three the colour. Neither the contours
    // nor m_context are used.
    const float position[3] = {call.arguments[0].AsR4(), call.arguments[1].AsR4(), call.arguments[2].AsR4()};
    const float colour[3] = {call.arguments[3].AsR4(), call.arguments[4].AsR4(), call.arguments[5].AsR4()};
    call.result = Variant(AreaObjectAddLamp(m_slot, position, colour) != 0);
    return S_OK;
}

HRESULT CObjectConstructor::CloseSubObject(DispatchCall& call)
{
    // Passes on the builder's number for the closed part, or 0 when there is no builder.
    call.result = Variant(m_slot == 0 ? 0 : CloseAreaSubObject(m_slot));
    return S_OK;
}

HRESULT CObjectConstructor::Finish(DispatchCall& call)
{
    // Same as Finish2 with additional flags of 0. The client gets true only if a handle exists
    // afterwards.
    call.result = Variant(FinishClass(call.arguments[0].AsString(), call.arguments[1].AsBool() != VARIANT_FALSE,
                                      call.arguments[2].AsI4(), 0));
    return S_OK;
}

HRESULT CObjectConstructor::Finish2(DispatchCall& call)
{
    call.result = Variant(FinishClass(call.arguments[0].AsString(), call.arguments[1].AsBool() != VARIANT_FALSE,
                                      call.arguments[2].AsI4(), call.arguments[3].AsI4()));
    return S_OK;
}

bool CObjectConstructor::FinishClass(const QString& name, bool storeInProject, int32_t duration,
                                     int32_t additionalFlags)
{
    if (m_slot == 0)
        return false;
    const QByteArray text = ToHostText(name);
    // The handle must be stored before the names are applied, because ReadRecord looks up the
    // geometry through it.
    SetHandle(EndAreaObject(m_slot, text.constData(), storeInProject, duration, additionalFlags));
    if (!m_pendingNames.empty()) {
        ConstructorRecord record;
        ReadRecord(&record);
        // Names go in the order the client gave them, so for a repeated index and language the
        // later one is set last.
        for (const PendingName& pending : m_pendingNames)
            dmconn::SetSubObjectName(record.geometry, pending.index, pending.language.constData(),
                                     pending.name.constData());
    }
    // Happens even when the host made no class. The slot is used up either way, so a second Finish
    // returns false.
    ReleaseBuilder();
    return Handle32() != 0;
}

HRESULT CObjectConstructor::Create(DispatchCall& call)
{
    // An empty object is the answer until an instance exists, so a refused texture collection
    // leaves that behind.
    call.result = Variant(Ref<DispatchObject>());
    int32_t list = 0;
    // The texture collection is optional; without one the list handle stays 0. One that is given
    // must be the library's own, as its handle is needed.
    if (call.arguments[0].AsObject()) {
        CTextureCollection* textures = nullptr;
        if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "ITextureCollection", &textures);
            refusal != S_OK)
            return refusal;
        textures->GetHandle(&list);
    }
    InstanceInfo info{list, call.arguments[1].AsBool() != VARIANT_FALSE ? 1 : 0};
    const int32_t instance = CallHostSlot<int32_t>(HostObject3DCallbacks, kCreateInstanceSlot, Handle32(), &info);
    // Looks for an existing wrapper of the new instance before making one, so a host object need
    // not end up with two.
    call.result = Variant(FindOrCreateWrapper(instance, kObject3DKind));
    return S_OK;
}

HRESULT CObjectConstructor::GetTextureCollection(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    const int32_t handle = Handle32();
    const int32_t list = handle == 0 ? 0 : CallHostSlot<int32_t>(HostTextureCallbacks, kTextureListSlot, handle);
    if (list == 0)
        return S_OK;
    // Reuses the wrapper registered for this list, if there is one.
    Ref<DispatchObject> textures = RegisteredWrapper(list);
    // The cast also gives null for an empty reference, so a missing wrapper and one of another
    // type both lead to a new collection.
    if (!dynamic_cast<CTextureCollection*>(textures.Get())) {
        Ref<CTextureCollection> made(new CTextureCollection);
        made->SetHandle(list);
        textures = made;
    }
    call.result = Variant(textures);
    return S_OK;
}

HRESULT CObjectConstructor::GetTextureName(DispatchCall& call)
{
    call.result = Variant(QString());
    ConstructorRecord record;
    ReadRecord(&record);
    const HostGeometry* geometry = record.geometry;
    // No geometry means a count of 0, which makes each index a bad one.
    const int32_t count = geometry ? std::min(geometry->textureCount, kMaxTextureNames) : 0;
    const int32_t index = call.arguments[0].AsI4();
    // Indexes start at 1 for the client, so 0 is refused as well.
    if (index < 1 || index > count)
        return DISP_E_BADINDEX;
    const char* text = geometry->textureNames;
    // The names lie one after another, each ended by a zero byte. For index 3 the loop steps over
    // two names and stops at the third; an empty name on the way ends the walk early.
    for (int32_t skip = 1; text && skip < index && *text; ++skip)
        text += std::strlen(text) + 1;
    call.result = Variant(FromHostText(text));
    return S_OK;
}

HRESULT CObjectConstructor::GetURL(DispatchCall& call)
{
    ConstructorRecord record;
    ReadRecord(&record);
    // The arguments are the language, then a number passed to the lookup as it is.
    call.result = Variant(GetObjectUrl(record.geometry, Language(call.arguments[0]).constData(),
                                       call.arguments[1].AsI4()));
    return S_OK;
}

HRESULT CObjectConstructor::ReCreateFromFile(DispatchCall& call)
{
    const QString file = call.arguments[0].AsString();
    const QByteArray name = ToHostText(file);
    ConstructorLoadInfo info{call.arguments[1].AsI4(), 0};
    // A null string reaches the host as a null pointer, while an empty one arrives as an empty
    // name, so the host can tell them apart.
    call.result = Variant(CallHostSlot<int32_t>(HostConstructorCallbacks, kReCreateSlot, Handle32(),
                                                file.isNull() ? nullptr : name.constData(), &info) != 0);
    return S_OK;
}

HRESULT CObjectConstructor::Materials(DispatchCall& call)
{
    ConstructorRecord record;
    ReadRecord(&record);
    // The object is passed twice: as a counted reference, and as the IMaterialOwner whose
    // ReadMaterial and WriteMaterial give access to the materials.
    call.result = Variant(Ref<DispatchObject>(
        new CMaterialCollection(Ref<DispatchObject>(this), this, record.materialCount)));
    return S_OK;
}

HRESULT CObjectConstructor::GetSubObjectName(DispatchCall& call)
{
    call.result = Variant(QString());
    ConstructorRecord record;
    ReadRecord(&record);
    QString name;
    // A name that is not found leaves the empty string set above, and the call still succeeds.
    if (dmconn::GetSubObjectName(record.geometry, call.arguments[0].AsI4(), Language(call.arguments[1]).constData(),
                                 &name))
        call.result = Variant(name);
    return S_OK;
}

// A class still being built keeps the names until it is made.
HRESULT CObjectConstructor::SetSubObjectName(DispatchCall& call)
{
    const int32_t index = call.arguments[0].AsI4();
    const QByteArray language = Language(call.arguments[1]);
    const QByteArray name = ToHostText(call.arguments[2].AsString());
    if (Handle32() == 0) {
        // There is no geometry to write to yet, so FinishClass applies these after the host made
        // the class. Only two bytes of the language are kept: "DEU" is stored as "DE". The true
        // result means accepted, not yet written.
        m_pendingNames.push_back({index, language.left(2), name});
        call.result = Variant(true);
        return S_OK;
    }
    ConstructorRecord record;
    ReadRecord(&record);
    call.result =
        Variant(dmconn::SetSubObjectName(record.geometry, index, language.constData(), name.constData()) != 0);
    return S_OK;
}

HRESULT CObjectConstructor::GetSubObjectTextures(DispatchCall& call)
{
    ConstructorRecord record;
    ReadRecord(&record);
    // The texture count of the whole class goes along with the geometry, and the helper fills the
    // client's result itself.
    dmconn::GetSubObjectTextures(record.geometry, call.arguments[0].AsI4(), record.textureCount, &call.result);
    return S_OK;
}

HRESULT CObjectConstructor::GetSubObjectMaterials(DispatchCall& call)
{
    ConstructorRecord record;
    ReadRecord(&record);
    dmconn::GetSubObjectMaterials(record.geometry, call.arguments[0].AsI4(), record.materialCount, &call.result);
    return S_OK;
}

const DispatchInterface& CObjectConstructor::Members()
{
    using K = DispatchKind;
    // Makes a handler for members that only read: it fetches the record anew on each call and lets
    // the given function pick the value. Such functions must cope with a zeroed record.
    const auto fromRecord = [](std::function<Variant(const ConstructorRecord&, const ConstructorLoadInfo&)> read)
        -> DispatchHandler {
        // Captures the function by value, because the handler stays in the static table long after
        // fromRecord has returned.
        return [read](DispatchObject& self, DispatchCall& call) {
            ConstructorRecord record;
            ConstructorLoadInfo info;
            Self(self).ReadRecord(&record, &info);
            call.result = read(record, info);
            return S_OK;
        };
    };
    // Built once, on the first construction of an object, and then shared by all of them.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IObjectConstructor"),
        {
            {"Duration", K::PropertyGet,
             fromRecord([](const ConstructorRecord&, const ConstructorLoadInfo& info) { return Variant(info.duration); })},
            {"FileName", K::PropertyGet,
             fromRecord([](const ConstructorRecord& r, const ConstructorLoadInfo&) {
                 return Variant(FromHostText(r.fileName));
             })},
            {"History", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(HostHistoryOf(Self(self).Handle32(), &self));
                 return S_OK;
             }},
            {"id", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(HostIdOf(Self(self).Handle32()));
                 return S_OK;
             }},
            {"Objects", K::PropertyGet,
             CollectionGetter("IObject3DCollection", kObject3DKind, &CObjectConstructor::GetInstanceCount,
                              &CObjectConstructor::GetInstanceHandle)},
            {"RelativeFileName", K::PropertyGet,
             fromRecord([](const ConstructorRecord& r, const ConstructorLoadInfo&) {
                 return Variant(FromHostText(r.relativeFileName));
             })},
            {"AddPolygonWithHoles", K::Method, Handler(&CObjectConstructor::AddPolygonWithHoles)},
            {"AddQuadriliteral", K::Method, Handler(&CObjectConstructor::AddQuadriliteral)},
            {"AddTriangle", K::Method, Handler(&CObjectConstructor::AddTriangle)},
            {"Create", K::Method, Handler(&CObjectConstructor::Create)},
            {"Finish", K::Method, Handler(&CObjectConstructor::Finish)},
            {"GetTextureCollection", K::Method, Handler(&CObjectConstructor::GetTextureCollection)},
            {"SetHoleContur", K::Method, Handler(&CObjectConstructor::SetHoleContur)},
            {"SetContur", K::Method, Handler(&CObjectConstructor::SetContur)},
            {"SetHolePoint", K::Method, Handler(&CObjectConstructor::SetHolePoint)},
            {"SetPoint", K::Method, Handler(&CObjectConstructor::SetPoint)},
            {"GetTextureCount", K::Method,
             fromRecord([](const ConstructorRecord& r, const ConstructorLoadInfo&) {
                 // The geometry is null while the class is being built or cannot be read, so it is
                 // tested before use.
                 return Variant(r.geometry ? r.geometry->textureCount : 0);
             })},
            {"GetTextureName", K::Method, Handler(&CObjectConstructor::GetTextureName)},
            {"Properties", K::Method,
             fromRecord([](const ConstructorRecord& r, const ConstructorLoadInfo&) { return Variant(r.properties); })},
            {"GetURL", K::Method, Handler(&CObjectConstructor::GetURL)},
            {"SetContext", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 // Holds for the faces added from now on, as AddPolygon and AddCorners pass it
                 // with each face. Faces already in the builder keep what they were given.
                 Self(self).m_context = call.arguments[0].AsI4();
                 return S_OK;
             }},
            {"ReCreateFromFile", K::Method, Handler(&CObjectConstructor::ReCreateFromFile)},
            {"AddPolygonWithHoles2", K::Method, Handler(&CObjectConstructor::AddPolygonWithHoles2)},
            {"InitSnapObject", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(false);
                 CSnapObject* snap = nullptr;
                 if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "ISnapObject", &snap);
                     refusal != S_OK)
                     return refusal;
                 SnapRecord data{};
                 // The snap data is copied into a local record and the host gets a pointer to
                 // that, not to the client's object.
                 snap->GetSnapData(&data);
                 call.result = Variant(CallHostSlot<int32_t>(HostConstructorCallbacks, kSnapDataSlot,
                                                             Self(self).Handle32(),
                                                             call.arguments[1].AsBool() != VARIANT_FALSE ? 1 : 0,
                                                             &data) != 0);
                 return S_OK;
             }},
            {"Box", K::Method,
             fromRecord([](const ConstructorRecord& r, const ConstructorLoadInfo&) {
                 return Variant(FindOrCreateWrapper(r.box, kBoxKind));
             })},
            {"Materials", K::Method, Handler(&CObjectConstructor::Materials)},
            {"CloseSubObject", K::Method, Handler(&CObjectConstructor::CloseSubObject)},
            {"subObjectCount", K::Method,
             fromRecord([](const ConstructorRecord& r, const ConstructorLoadInfo&) {
                 return Variant(GetSubObjectCount(r.geometry));
             })},
            {"GetSubObjectName", K::Method, Handler(&CObjectConstructor::GetSubObjectName)},
            {"SetSubObjectName", K::Method, Handler(&CObjectConstructor::SetSubObjectName)},
            {"GetSubObjectTextures", K::Method, Handler(&CObjectConstructor::GetSubObjectTextures)},
            {"GetSubObjectMaterials", K::Method, Handler(&CObjectConstructor::GetSubObjectMaterials)},
            {"AddLight", K::Method, Handler(&CObjectConstructor::AddLight)},
            {"Finish2", K::Method, Handler(&CObjectConstructor::Finish2)},
        });
    return table;
}

} // namespace dmconn
