// The application's members of the host's interactive input: input modes
// and sub-modes, drag and drop of textures and catalogue items, placing a
// client-drawn cursor, the pick context of an event, and the classes of 2D
// graphic elements.
#include "CDomal.h"

#include "CallArguments.h"
#include "CGraphics2DElement.h"
#include "CImageObject.h"
#include "CLabel.h"
#include "CLine.h"
#include "CPoint2DCollection.h"
#include "CPolygon2D.h"
#include "CShape.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "ObjectArguments.h"
#include "PlacingCursor.h"

#include <QtGlobal>

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {
// HostInputCallbacks
constexpr int kInputModeSlot = 2;
constexpr int kDragTextureSlot = 3;
constexpr int kDragMoveSlot = 5;
constexpr int kDragRightButtonSlot = 6;
constexpr int kDragEndSlot = 7;
constexpr int kDragFromDatabaseSlot = 8;
constexpr int kPlaceCursorSlot = 10;
// HostModelCallbacks
constexpr int kTypeFromDatabaseSlot = 340;
constexpr int kSubModeAvailableSlot = 343;
constexpr int kGetSubModeSlot = 344;
constexpr int kSetSubModeSlot = 345;

// DM_2D_Graphic_Elements
constexpr int32_t kGraphicUnknown = 0;
// GetTypeOf2DGraphicElement returns these numbers to clients as they are, so a change of value
// would change the automation interface.
constexpr int32_t kGraphicLine = 1;
constexpr int32_t kGraphicImage = 2;
constexpr int32_t kGraphicLabel = 3;
constexpr int32_t kGraphicPolygon = 4;
constexpr int32_t kGraphicShape = 5;

// Relies on the drag methods having their point in arguments 0 and 1; further arguments start at
// 2.
DragPoint DragPointOf(const DispatchCall& call) { return {call.arguments[0].AsI4(), call.arguments[1].AsI4()}; }

// Tries the classes one after the other and takes the first that fits, so a class derived from
// another one in the list would have to be tested before its base.
int32_t GraphicClassOf(const DispatchObject* object)
{
    if (dynamic_cast<const CLine*>(object))
        return kGraphicLine;
    if (dynamic_cast<const CImageObject*>(object))
        return kGraphicImage;
    if (dynamic_cast<const CLabel*>(object))
        return kGraphicLabel;
    if (dynamic_cast<const CPolygon2D*>(object))
        return kGraphicPolygon;
    if (dynamic_cast<const CShape*>(object))
        return kGraphicShape;
    // Reached for an element that is none of the five classes. GetTypeOf2DGraphicElement sorts out
    // other objects beforehand, so they do not cause this message.
    qDebug("Ooops, CDomal::GetTypeOf2DGraphicElement konnte Objettyp nicht ermitteln!");
    return kGraphicUnknown;
}

// A point collection of the library; Nothing only where it is optional.
HRESULT PointsArgument(const Variant& argument, bool optional, CPoint2DCollection** points)
{
    *points = nullptr;
    // The pointer stays null with S_OK, which is how callers tell an omitted collection from a
    // refused one.
    if (optional && !argument.AsObject())
        return S_OK;
    // A required collection that is missing also comes here, so the verdict on it is that of
    // OwnObjectArgument.
    return OwnObjectArgument(argument, "IPoint2DCollection", points);
}
} // namespace

void CDomal::AddInputMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"SetInputMode", K::Method, Handler(&CDomal::SetInputMode)},
                        {"DragTextureStart", K::Method, Handler(&CDomal::DragTextureStart)},
                        {"DragTextureStart2", K::Method, Handler(&CDomal::DragTextureStart2)},
                        {"DragMove", K::Method, Handler(&CDomal::DragMove)},
                        {"DragRButtonPressed", K::Method, Handler(&CDomal::DragRButtonPressed)},
                        {"DragEnd", K::Method, Handler(&CDomal::DragEnd)},
                        {"StartDragFromDB", K::Method, Handler(&CDomal::StartDragFromDB)},
                        {"GetTypeIDFromDB", K::Method, Handler(&CDomal::GetTypeIDFromDB)},
                        {"PlaceWithCursor", K::Method, Handler(&CDomal::PlaceWithCursor)},
                        {"PickContext", K::Method, Handler(&CDomal::PickContext)},
                        {"IsAvailableSubMode", K::Method, Handler(&CDomal::IsAvailableSubMode)},
                        {"GetSubMode", K::Method, Handler(&CDomal::GetSubMode)},
                        {"SetSubMode", K::Method, Handler(&CDomal::SetSubMode)},
                        {"GetTypeOf2DGraphicElement", K::Method, Handler(&CDomal::GetTypeOf2DGraphicElement)},
                        {"Graphics2DElementIsMine", K::Method, Handler(&CDomal::Graphics2DElementIsMine)},
                    });
}

HRESULT CDomal::SetInputMode(DispatchCall& call)
{
    // The mode number is not checked here, and the slot returns nothing to report.
    CallHostSlot<void>(HostInputCallbacks, kInputModeSlot, call.arguments[0].AsI4());
    return S_OK;
}

// The plain drag of a texture file: normal mode at height 0.
HRESULT CDomal::DragTextureStart(DispatchCall& call)
{
    call.result = Variant(StartTextureDrag(call.arguments[0].AsString(), 0, 0.0f));
    return S_OK;
}

HRESULT CDomal::DragTextureStart2(DispatchCall& call)
{
    // Same path as DragTextureStart, with the flags and the height taken from the client instead
    // of being fixed at 0.
    call.result =
        Variant(StartTextureDrag(call.arguments[0].AsString(), call.arguments[1].AsI4(), call.arguments[2].AsR4()));
    return S_OK;
}

// Starts a drag that the client then carries on with DragMove and DragRButtonPressed and finishes
// with DragEnd. No drag state is kept in these methods; each call just passes its point to the
// host.
bool CDomal::StartTextureDrag(const QString& fileName, int32_t dragFlags, float defaultZ)
{
    // Held in a local so that the pointer given to the host stays valid during the call.
    const QByteArray name = ToHostText(fileName);
    return CallHostSlot<int32_t>(HostInputCallbacks, kDragTextureSlot, name.constData(), dragFlags, defaultZ) != 0;
}

HRESULT CDomal::DragMove(DispatchCall& call)
{
    const DragPoint point = DragPointOf(call);
    CallHostSlot<void>(HostInputCallbacks, kDragMoveSlot, &point);
    return S_OK;
}

HRESULT CDomal::DragRButtonPressed(DispatchCall& call)
{
    const DragPoint point = DragPointOf(call);
    // The Boolean is reduced to 1 or 0, so the host does not see the -1 of VARIANT_TRUE.
    CallHostSlot<void>(HostInputCallbacks, kDragRightButtonSlot, &point, OneIfTrue(call.arguments[2]));
    return S_OK;
}

// The host hears whether the drop is to be made: 0 for a cancelled drag.
HRESULT CDomal::DragEnd(DispatchCall& call)
{
    const DragPoint point = DragPointOf(call);
    const int32_t drop = IsTrue(call.arguments[2]) ? 0 : 1;
    // The host is called for a cancelled drag too, so that it can end the drag; the result is its
    // answer in both cases.
    call.result = Variant(CallHostSlot<int32_t>(HostInputCallbacks, kDragEndSlot, &point, drop) != 0);
    return S_OK;
}

HRESULT CDomal::StartDragFromDB(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    // The client supplies the first three fields of the reference; the fourth is fixed at 0.
    const CatalogueItemReference item{a[0].AsI4(), a[1].AsI4(), a[2].AsI4(), 0};
    call.result =
        Variant(CallHostSlot<int32_t>(HostInputCallbacks, kDragFromDatabaseSlot, &item, a[3].AsI4(), a[4].AsR4()) != 0);
    return S_OK;
}

// The type code stays -1 when the host writes none.
HRESULT CDomal::GetTypeIDFromDB(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    int32_t typeCode = -1;
    const int32_t found =
        CallHostSlot<int32_t>(HostModelCallbacks, kTypeFromDatabaseSlot, a[2].AsI4(), a[0].AsI4(), a[1].AsI4(), &typeCode);
    // Written whether or not the item was found, so the client's variable does not keep an old
    // value.
    a[3].SetReferenced(Variant(typeCode));
    call.result = Variant(found != 0);
    return S_OK;
}

// The host's cursor is released whether or not the user placed it.
HRESULT CDomal::PlaceWithCursor(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    // Plain pointers to collections held by the call's arguments; they are used within this call
    // and not released here.
    CPoint2DCollection* outline = nullptr;
    CPoint2DCollection* snapPoints = nullptr;
    // Both collections are checked before the request is made, so a refusal leaves no cursor
    // behind that would need releasing.
    if (const HRESULT refusal = PointsArgument(a[1], false, &outline); refusal != S_OK)
        return refusal;
    if (const HRESULT refusal = PointsArgument(a[2], true, &snapPoints); refusal != S_OK)
        return refusal;
    // The request holds plain pointers to this text and to the snap points below, so both must be
    // locals that live until the host is done.
    const QByteArray description = ToHostText(a[0].AsString());
    const std::vector<float> snap = snapPoints ? snapPoints->GetPoints() : std::vector<float>();
    // Without a snap collection the pointer is an explicit null, not the data pointer of the empty
    // vector.
    PlacingRequest request = MakePlacingRequest(a[3].AsI4(), description.constData(), *outline,
                                                snapPoints ? snap.data() : nullptr, a[4].AsI4(), a[5].AsI2());
    float placed[2] = {0.0f, 0.0f};
    // Scale and angle go both ways: the client's values are the starting point and the host's come
    // back. Both arguments must therefore be passed by reference. The placed point goes out only
    // and starts at 0, 0.
    float scale = a[8].Referenced()->AsR4();
    float angle = a[9].Referenced()->AsR4();
    const int32_t done = CallHostSlot<int32_t>(HostInputCallbacks, kPlaceCursorSlot, &request, placed, &scale, &angle);
    // All four values are written back even when the placing was not completed, so the client has
    // to look at the result before using them.
    a[6].SetReferenced(Variant(placed[0]));
    a[7].SetReferenced(Variant(placed[1]));
    a[8].SetReferenced(Variant(scale));
    a[9].SetReferenced(Variant(angle));
    // Just the cursor is released: here the text and the snap points are locals, whereas
    // ReleasePlacingRequest has to delete its copies.
    ReleasePlacingCursor(&request.cursor);
    call.result = Variant(done != 0);
    return S_OK;
}

// Outside an event about a 3D object both values are 0.
HRESULT CDomal::PickContext(DispatchCall& call)
{
    // The context is the one last stored by SetEventContext. With the flag at 0, values still held
    // from an earlier event are hidden behind zeros.
    const bool active = m_eventContext.active != 0;
    call.arguments[0].SetReferenced(Variant(active ? m_eventContext.value1 : 0));
    call.arguments[1].SetReferenced(Variant(active ? m_eventContext.value2 : 0));
    call.result = Variant(active);
    return S_OK;
}

HRESULT CDomal::IsAvailableSubMode(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kSubModeAvailableSlot, call.arguments[0].AsI4()) != 0);
    return S_OK;
}

HRESULT CDomal::GetSubMode(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kGetSubModeSlot));
    return S_OK;
}

HRESULT CDomal::SetSubMode(DispatchCall& call)
{
    // A sub-mode the host refuses gives FALSE with S_OK; IsAvailableSubMode lets a client ask
    // beforehand.
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kSetSubModeSlot, call.arguments[0].AsI4()) != 0);
    return S_OK;
}

// Any object that is no 2D element of the library is of class 0.
HRESULT CDomal::GetTypeOf2DGraphicElement(DispatchCall& call)
{
    const Ref<DispatchObject> object = call.arguments[0].AsObject();
    if (!object)
        return E_POINTER;
    // Tested first so that an ordinary object of another kind gets class 0 quietly, without the
    // debug message in GraphicClassOf.
    const bool element = dynamic_cast<const CGraphics2DElement*>(object.Get()) != nullptr;
    call.result = Variant(element ? GraphicClassOf(object.Get()) : kGraphicUnknown);
    return S_OK;
}

HRESULT CDomal::Graphics2DElementIsMine(DispatchCall& call)
{
    const Ref<DispatchObject> object = call.arguments[0].AsObject();
    if (!object)
        return E_POINTER;
    const auto* element = dynamic_cast<const CGraphics2DElement*>(object.Get());
    // Ownership goes by connection: an element created by another client of the library gives
    // FALSE. The null test comes first, so an object that is no element is also FALSE and is not
    // asked for its index.
    call.result = Variant(element && ElementTable().IsOwnedBy(element->GetIndex(), m_connection));
    return S_OK;
}

// The in-process caller runs the placing itself and ends it with
// ReleasePlacingRequest; until then the request's texts and points are the
// library's.
HRESULT CDomal::PreparePlacingRequest(const char* description, int32_t flags, DispatchObject* cursorOutline,
                                      DispatchObject* snapPoints, int32_t penColour, int16_t penStyle,
                                      PlacingRequest* request, VARIANT_BOOL* prepared)
{
    // Called directly with plain pointers instead of a DispatchCall, so the start and the pointers
    // are checked here.
    if (!Started())
        return E_ACCESSDENIED;
    if (!request || !prepared)
        return E_POINTER;
    CPoint2DCollection* outline = nullptr;
    CPoint2DCollection* snap = nullptr;
    // The outline is required and the snap points are optional, as in PlaceWithCursor. A refusal
    // happens before anything is allocated and leaves the request and the flag untouched.
    if (const HRESULT refusal = PointsArgument(Variant(Ref<DispatchObject>(cursorOutline)), false, &outline);
        refusal != S_OK)
        return refusal;
    if (const HRESULT refusal = PointsArgument(Variant(Ref<DispatchObject>(snapPoints)), true, &snap);
        refusal != S_OK)
        return refusal;
    // A missing description becomes an empty text, so the request holds a valid string in either
    // case.
    const char* text = description ? description : "";
    // Copied because the request outlives this call and the caller's text may not. One byte is
    // added for the terminating zero: "abc" takes 4.
    char* ownDescription = new char[std::strlen(text) + 1];
    std::strcpy(ownDescription, text);
    // Stays null without a collection; delete[] in ReleasePlacingRequest accepts that.
    float* ownSnapPoints = nullptr;
    if (snap) {
        const std::vector<float> points = snap->GetPoints();
        // One float longer than the points, so an empty collection still gets an array. The last
        // float is not set and must not be read as a point.
        ownSnapPoints = new float[points.size() + 1];
        std::copy(points.begin(), points.end(), ownSnapPoints);
    }
    *request = MakePlacingRequest(flags, ownDescription, *outline, ownSnapPoints, penColour, penStyle);
    *prepared = VARIANT_TRUE;
    return S_OK;
}

// Counterpart of PreparePlacingRequest and meant for its requests: the arrays deleted here must
// come from new[], which the pointers in PlaceWithCursor's request do not.
HRESULT CDomal::ReleasePlacingRequest(PlacingRequest* request)
{
    if (!Started())
        return E_ACCESSDENIED;
    if (!request)
        return E_POINTER;
    ReleasePlacingCursor(&request->cursor);
    delete[] request->snapPoints;
    delete[] request->description;
    // Cleared so that the caller's record keeps no pointers to freed memory, and a repeated
    // delete[] of these two would do nothing.
    request->snapPoints = nullptr;
    request->description = nullptr;
    return S_OK;
}

} // namespace dmconn
