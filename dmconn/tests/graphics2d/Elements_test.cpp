/*
 * Drives the 2D elements, their collections, the snap object and the label font through automation
 * calls, and checks both the answers and what reaches the host. A test makes an element on the
 * fixture's connection, changes it by dispatch identifier, then reads the element table or the
 * journal in m_plan.calls. Host callbacks are plain functions, so they share state with the tests
 * through globals that SetUp points at the running fixture. Expected journal lines contain literal
 * handles and numbers, and therefore depend on the order in which elements are placed.
 */
#include "PlanHost.h"

#include "CDomal.h"
#include "CGraphics2DCollection.h"
#include "CImageObject.h"
#include "CLabel.h"
#include "CLine.h"
#include "CObject3D.h"
#include "CPoly2DWithHoles.h"
#include "CPolygon2D.h"
#include "CShape.h"
#include "CSnapObject.h"

#include "DibLayout.h"
#include "DomalDispids.h"
#include "DomalErrors.h"
#include "ErrorInfo.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;
namespace D = dispid;

// The journal lines expected below spell these out as 6000 and 7, so a new value here has to be
// carried into those strings.
constexpr int32_t kObject = 6000;
constexpr int32_t kStory = 7;

// A client's own object: a proxy without the library's member table.
class ClientObject final : public DispatchObject {};

// Gives a one-dimensional VT_R4 array holding 0, 1, 2 and so on. The count is in floats, not
// points, so an odd count makes a list that ends in half a point, and zero makes an empty array
// whose data is not touched.
Variant Floats(std::size_t count)
{
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{uint32_t(count), 0}});
    auto* floats = reinterpret_cast<float*>(array->Bytes().data());
    for (std::size_t i = 0; i < count; ++i)
        floats[i] = float(i);
    return Variant(std::move(*array));
}

// What the snap callback was handed. Copying the record copies only its pointers, so the first
// point is copied out on its own and can be checked after the call has ended.
struct SnapHost {
    SnapRecord received{};
    SnapPointEntry firstPoint{};
};
// The callback has no context argument, so it finds the running fixture here.
SnapHost* g_snap = nullptr;

int32_t TakeSnapData(int32_t, int32_t, const SnapRecord* data)
{
    g_snap->received = *data;
    // A record without points need not point at any entries, so the count is checked first.
    if (data->pointCount > 0)
        g_snap->firstPoint = data->points[0];
    // InitSnapObject is expected to turn this answer into VARIANT_TRUE.
    return 1;
}

// The host's selection, ended by a zero: {6000, 0} counts as one object and {0, 0} as none. It
// outlives a single test, so a test that changes it has to put it back.
int32_t g_selected[2] = {kObject, 0};
void WorldRecordOf(WorldRecord* world) { world->selectedCount = g_selected[1] ? 2 : (g_selected[0] ? 1 : 0); }
int32_t SelectedObject(int32_t index) { return g_selected[index]; }

class ElementsTest : public testing::PlanHostTest {
protected:
    void SetUp() override
    {
        // The base comes first because it allocates the connection that Element() creates on and
        // sets the host's other slots.
        PlanHostTest::SetUp();
        g_snap = &m_snap;
        m_host.SetSlot(HostObject3DCallbacks, 15, Slot(&TakeSnapData));
        // Errors carry their help context only with a known help file.
        SetTypeLibraryHelpFileReader([] { return std::optional<QString>(QStringLiteral("Domal.chm")); });
    }
    void TearDown() override
    {
        // The reader is set through a free function and would outlast this fixture, so it is taken
        // out here along with the help file name found through it.
        SetTypeLibraryHelpFileReader({});
        ForgetTypeLibHelpFile();
        PlanHostTest::TearDown();
    }

    // Makes an element and registers it with the table on the fixture's connection. The check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
    // Create the element still comes back.
    template<class T>
    Ref<T> Element(int32_t layer = 0)
    {
        Ref<T> element(new T);
        EXPECT_TRUE(element->Create(m_connection, layer));
        return element;
    }
    // The story's own collection, where its elements go back to.
    Ref<CGraphics2DCollection> StoryElements()
    {
        const Ref<DispatchObject> story = FindOrCreateWrapper(kStory, kStoryKind);
        // The temporaries that hold the object last until the end of this expression, so the new
        // Ref is made while the object is still alive. If the property gives some other object,
        // the cast yields null.
        return Ref<CGraphics2DCollection>(dynamic_cast<CGraphics2DCollection*>(
            Call(story, D::IStory::Graphics2D, DISPATCH_PROPERTYGET).AsObject().Get()));
    }
    // Asking again for the same handle and kind gives the same wrapper while it is alive; the
    // selection test compares pointers on that ground.
    Ref<DispatchObject> Object3D() { return FindOrCreateWrapper(kObject, kObject3DKind); }

    SnapHost m_snap;
};

TEST_F(ElementsTest, SetOutline2DLinksTheElementWithTheObjectsFlagsCursorAndHint)
{
    const Ref<CLine> line = Element<CLine>(256);
    const Ref<CGraphics2DCollection> elements = StoryElements();
    EXPECT_EQ(Call(elements, D::IGraphics2DCollection::Add, DISPATCH_METHOD, {Variant(Ref<DispatchObject>(line))})
                  .AsBool(),
              VARIANT_TRUE);
    const Ref<DispatchObject> object = Object3D();
    // The flags are set before the outline because the link call passes on those the object has at
    // that moment.
    Call(object, D::IObject3D::Flags, DISPATCH_PROPERTYPUT, {Variant(0x71)});
    HRESULT code = E_FAIL;
    Call(object, D::IObject3D::SetOutline2D, DISPATCH_METHOD,
         {Variant(Ref<DispatchObject>(line)), Variant(3), Variant(QStringLiteral("Obklad"))}, &code);
    EXPECT_EQ(code, S_OK);
    // 100 is the first handle the plan deals out, given when the line was added; 0x71 comes from
    // the object, while 3 and the hint come from the call.
    EXPECT_EQ(m_plan.calls.last(), QStringLiteral("link 100 6000 0x71 3 Obklad"));
    // The host's destroy frees the record and the object lets its outline go.
    dqLinkKonstObjDestroy(100);
    EXPECT_EQ(line->GetIndex(), kNoElement);
    EXPECT_EQ(Call(elements, D::IGraphics2DCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 0);
}

// Each member is tried with a client's own object and with a library object that is no element, so
// being one of the library's classes is not enough to be accepted.
TEST_F(ElementsTest, AnythingButAnElementIsRefusedWith5000)
{
    const Ref<DispatchObject> object = Object3D();
    const Ref<CGraphics2DCollection> elements = StoryElements();
    struct Case {
        const char* name;
        Ref<DispatchObject> target;
        DISPID member;
        // Arguments that follow the object under test. They are valid in themselves, so the object
        // is the only reason for the refusal.
        std::vector<Variant> extra;
    };
    const Case cases[] = {
        {"outline", object, D::IObject3D::SetOutline2D, {Variant(0), Variant(QString())}},
        {"add", elements, D::IGraphics2DCollection::Add, {}},
        {"remove", elements, D::IGraphics2DCollection::Remove, {}},
    };
    for (const Case& row : cases) {
        for (const Ref<DispatchObject>& given :
             {Ref<DispatchObject>(new ClientObject), Ref<DispatchObject>(new CPoint2DCollection)}) {
            std::vector<Variant> arguments{Variant(given)};
            arguments.insert(arguments.end(), row.extra.begin(), row.extra.end());
            ErrorInfo error;
            Variant result;
            // Invoke is called directly here because the help context and description come back
            // only through the ErrorInfo.
            EXPECT_EQ(row.target->Invoke(row.member, DISPATCH_METHOD, arguments, &result, &error), DISP_E_EXCEPTION)
                << row.name;
            EXPECT_EQ(error.helpContext, 5000u) << row.name;
            EXPECT_EQ(error.description, QStringLiteral("Tento objekt nelze použít jako 2D grafický element!"))
                << row.name;
        }
    }
    // The refusal comes before any host call, so the plan has nothing to undo.
    EXPECT_TRUE(m_plan.calls.isEmpty());
}

TEST_F(ElementsTest, AnElementIsPlacedOnceAndTheHostsRefusedLayerIsNotTaken)
{
    const Ref<CLine> line = Element<CLine>(256);
    const Ref<CGraphics2DCollection> elements = StoryElements();
    const Variant given{Ref<DispatchObject>(line)};
    EXPECT_EQ(Call(elements, D::IGraphics2DCollection::Add, DISPATCH_METHOD, {given}).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(Call(elements, D::IGraphics2DCollection::Add, DISPATCH_METHOD, {given}).AsBool(), VARIANT_FALSE);
    // One insertion for two Add calls shows that the second was turned down without asking the
    // host.
    EXPECT_EQ(m_plan.calls, QStringList({"insert 100 story 7 layer 256 cut 0 undo 0"}));
    EXPECT_EQ(Call(elements, D::IGraphics2DCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 1);
    // Items count from 1, so with one element in the list 0 and 2 are the nearest indexes on
    // either side of the valid one.
    for (int32_t index : {0, 2}) {
        HRESULT code = S_OK;
        EXPECT_FALSE(Call(elements, D::IGraphics2DCollection::Item, DISPATCH_METHOD, {Variant(index)}, &code).AsObject());
        EXPECT_EQ(code, DISP_E_BADINDEX);
    }
    // With a zero answer from the host the record must keep layer 256; the same call takes effect
    // once the host answers 1.
    m_plan.layerAnswer = 0;
    EXPECT_EQ(Call(line, D::IGraphics2DObject::SetLayer, DISPATCH_METHOD, {Variant(9)}).AsBool(), VARIANT_FALSE);
    EXPECT_EQ(ElementTable().Record(line->GetIndex())->descriptor.layer, 256u);
    m_plan.layerAnswer = 1;
    EXPECT_EQ(Call(line, D::IGraphics2DObject::SetLayer, DISPATCH_METHOD, {Variant(9)}).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(ElementTable().Record(line->GetIndex())->descriptor.layer, 9u);
    // Removing detaches: hidden and out of the list.
    EXPECT_EQ(Call(elements, D::IGraphics2DCollection::Remove, DISPATCH_METHOD, {given}).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(Call(line, D::IGraphics2DObject::visible, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
    // The element has already left the list, so a second removal reports false rather than an
    // error.
    EXPECT_EQ(Call(elements, D::IGraphics2DCollection::Remove, DISPATCH_METHOD, {given}).AsBool(), VARIANT_FALSE);
}

TEST_F(ElementsTest, PointsAddedThroughThePointsListReachThePolygonAtOnce)
{
    const Ref<CPolygon2D> polygon = Element<CPolygon2D>();
    const Ref<DispatchObject> points = Call(polygon, D::IPolygon2D::points, DISPATCH_PROPERTYGET).AsObject();
    for (uint32_t n = 1; n <= 3; ++n) {
        Call(points, D::IPoint2DCollection::AddPoint, DISPATCH_METHOD, {Variant(float(n)), Variant(0.5f)});
        const GraphicElementData& data = *ElementTable().Data(polygon->GetIndex());
        // The buffer size counts points, while the buffer holds x and y as consecutive floats. For
        // n = 3 the x just added is at float 2 * (3 - 1) = 4. The record is looked up afresh in
        // each round, so no pointer from before the addition is used.
        ASSERT_EQ(data.bufferSize, n);
        EXPECT_EQ(static_cast<const float*>(data.buffer)[2 * (n - 1)], float(n));
    }
}

// A polygon whose project has closed has no record any more: points added to
// its list stay there, and no buffer is made for the record it lacks (the
// sanitizer would find that buffer leaked).
TEST_F(ElementsTest, PointsAddedToAPolygonWithoutARecordStayInItsList)
{
    const Ref<CPolygon2D> polygon = Element<CPolygon2D>();
    const Ref<DispatchObject> points = Call(polygon, D::IPolygon2D::points, DISPATCH_PROPERTYGET).AsObject();
    // The record goes while the client still holds both the polygon and its list, which is why the
    // polygon's index has to read kNoElement before the next step means anything.
    ElementTable().RemoveOnCloseProject();
    ASSERT_EQ(polygon->GetIndex(), kNoElement);
    Call(points, D::IPoint2DCollection::AddPoint, DISPATCH_METHOD, {Variant(1.0f), Variant(2.0f)});
    // Closed still has to answer without a record, and its answer is then true.
    EXPECT_EQ(Call(polygon, D::IPolygon2D::Closed, DISPATCH_PROPERTYGET).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(polygon->GetPointArray(), std::vector<float>({1.0f, 2.0f}));
}

// A list is long enough when it has two floats for each point: three points need six, so five are
// refused, while two points need four and the fifth float is ignored. Zero points with an empty
// array is a valid call; a negative count is not.
TEST_F(ElementsTest, SetPointsTakesOnlyAFloatListLongEnough)
{
    struct Case {
        const char* name;
        int32_t count;
        Variant points;
        bool taken;
    };
    const Case cases[] = {
        {"three points from five floats", 3, Floats(5), false},
        {"below zero", -1, Floats(4), false},
        {"not an array", 1, Variant(2.0f), false},
        {"two points from five floats", 2, Floats(5), true},
        {"none", 0, Floats(0), true},
    };
    for (const Case& row : cases) {
        // A fresh polygon for each row keeps the points taken in one case out of the next.
        const Ref<CPolygon2D> polygon = Element<CPolygon2D>();
        ErrorInfo error;
        Variant result;
        const HRESULT code =
            polygon->Invoke(D::IPolygon2D::SetPoints, DISPATCH_METHOD, {Variant(row.count), row.points}, &result, &error);
        EXPECT_EQ(code, row.taken ? S_OK : DISP_E_EXCEPTION) << row.name;
        if (row.taken) {
            // The size follows the count, not the array: two points from five floats leave four
            // values.
            EXPECT_EQ(polygon->GetPointArray().size(), std::size_t(2 * row.count)) << row.name;
        } else {
            EXPECT_EQ(error.helpContext, 5005u) << row.name;
            EXPECT_EQ(error.description, QStringLiteral("Parametr není seznam bodů!")) << row.name;
        }
    }
}

TEST_F(ElementsTest, HeldUpdatesRedrawOnceWhenEnabledAndBringSetPointsIn)
{
    const Ref<CPolygon2D> polygon = Element<CPolygon2D>();
    Call(polygon, D::IGraphics2DObject::visible, DISPATCH_PROPERTYPUT, {Variant(true)});
    // The polygon has to be visible and on a story for a change to cause a redraw. The insertion
    // itself is journalled too, so the journal is emptied before the updates are held.
    polygon->PlaceOnStory(kStory, 0);
    m_plan.calls.clear();
    Call(polygon, D::IGraphics2DObject::EnableUpdate, DISPATCH_METHOD, {Variant(false)});
    Call(polygon, D::IPolygon2D::BorderColor, DISPATCH_PROPERTYPUT, {Variant(0xFF)});
    Call(polygon, D::IPolygon2D::FillColor, DISPATCH_PROPERTYPUT, {Variant(0xFF00)});
    Call(polygon, D::IPolygon2D::SetPoints, DISPATCH_METHOD, {Variant(2), Floats(4)});
    // While updates are held the new points do not reach the record, so its size is still zero.
    EXPECT_EQ(ElementTable().Data(polygon->GetIndex())->bufferSize, 0u);
    Call(polygon, D::IGraphics2DObject::EnableUpdate, DISPATCH_METHOD, {Variant(true)});
    // Two colours and a point list changed, yet only one redraw follows, and the points have
    // reached the record by then.
    EXPECT_EQ(m_plan.calls, QStringList({"redraw 100"}));
    EXPECT_EQ(ElementTable().Data(polygon->GetIndex())->bufferSize, 2u);
}

// The shape property and the kind in the record use different numbers, so each row checks the
// stored kind and then the way back. The last row shows that 7 is neither refused nor clamped: it
// is stored as 12 and reads back as 7.
TEST_F(ElementsTest, ShapeKindsAndFlagsFollowTheirProperties)
{
    const Ref<CShape> shape = Element<CShape>();
    struct Case {
        const char* name;
        int16_t shape;
        uint16_t kind;
    };
    const Case cases[] = {{"circle", 3, kKindCircle}, {"rounded square", 5, kKindRoundedSquare}, {"beyond", 7, 12}};
    for (const Case& row : cases) {
        Call(shape, D::IShape::shape, DISPATCH_PROPERTYPUT, {Variant::I2(row.shape)});
        EXPECT_EQ(ElementTable().Data(shape->GetIndex())->kind, row.kind) << row.name;
        EXPECT_EQ(Call(shape, D::IShape::shape, DISPATCH_PROPERTYGET).AsI2(), row.shape) << row.name;
    }
    const Ref<CPolygon2D> polygon = Element<CPolygon2D>();
    Call(polygon, D::IPolygon2D::Closed, DISPATCH_PROPERTYPUT, {Variant(false)});
    // The record keeps the opposite of the property: setting Closed to false sets the open flag.
    EXPECT_TRUE(ElementTable().Data(polygon->GetIndex())->flags & kFlagOpen);
    EXPECT_EQ(Call(polygon, D::IPolygon2D::Closed, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
}

TEST_F(ElementsTest, ThePointListTakesOnlyItsOwnPointsAndChecksItsIndexes)
{
    const Ref<CPoint2DCollection> points(new CPoint2DCollection);
    HRESULT code = S_OK;
    Call(points, D::IPoint2DCollection::Add, DISPATCH_METHOD, {Variant(Ref<DispatchObject>(new ClientObject))}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    // No object at all gives E_POINTER, unlike an object of the wrong class, which gives
    // E_INVALIDARG above.
    Call(points, D::IPoint2DCollection::Add, DISPATCH_METHOD, {Variant(Ref<DispatchObject>())}, &code);
    EXPECT_EQ(code, E_POINTER);
    points->AddPoint(1, 2);
    for (int32_t index : {0, 2}) {
        Call(points, D::IPoint2DCollection::Item, DISPATCH_METHOD, {Variant(index)}, &code);
        EXPECT_EQ(code, DISP_E_BADINDEX);
    }
    // The same count keeps the point a client holds; it sees the new values.
    const Ref<DispatchObject> held = Call(points, D::IPoint2DCollection::Item, DISPATCH_METHOD, {Variant(1)}).AsObject();
    const float moved[] = {5, 6};
    points->SetPoints(1, moved);
    EXPECT_EQ(Call(held, D::IPoint2D::x, DISPATCH_PROPERTYGET).AsR4(), 5.0f);
    // A point already in the list may be added again; the count then goes from 1 to 2.
    Call(points, D::IPoint2DCollection::Add, DISPATCH_METHOD, {Variant(held)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(points->Count(), 2);

    const Ref<CPoly2DWithHoles> polygon(new CPoly2DWithHoles);
    Call(polygon, D::IPoly2DWithHoles::SetHole, DISPATCH_METHOD, {Variant(2), Variant(Ref<DispatchObject>(points))},
         &code);
    // The polygon has no holes yet, so a hole numbered 2 is out of range even though the point
    // list given for it is valid.
    EXPECT_EQ(code, DISP_E_BADINDEX);
}

TEST_F(ElementsTest, TheSnapObjectGrowsByDoublingAndHandsItsOwnEntries)
{
    const Ref<CSnapObject> snap(new CSnapObject);
    // AddPoint takes thirteen arguments. Those at 3, 10, 11 and 12 are passed as integers, and the
    // last three carry their own position as value, so a mixed-up order would show in the stored
    // entry.
    std::vector<Variant> point(13, Variant(0.0f));
    for (int i = 0; i < 11; ++i) {
        point[0] = Variant(float(i));
        point[3] = Variant(int32_t(i));
        for (int j : {10, 11, 12})
            point[std::size_t(j)] = Variant(int32_t(j));
        Call(snap, D::ISnapObject::AddPoint, DISPATCH_METHOD, point);
        // There is room for ten entries from the first addition; the eleventh, at i = 10, doubles
        // it to 20.
        EXPECT_EQ(snap->Points().Capacity(), i < 10 ? 10 : 20);
    }
    EXPECT_EQ(snap->Points().storage[3].point[0], 3.0f);
    HRESULT code = E_FAIL;
    const Variant stored = Call(Object3D(), D::IObject3D::InitSnapObject, DISPATCH_METHOD,
                                {Variant(Ref<DispatchObject>(snap)), Variant(true)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(stored.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(m_snap.received.pointCount, 11);
    // Without edges the record carries a null pointer, not the address of an empty store.
    EXPECT_EQ(m_snap.received.edges, nullptr);
    // 12 is the value given at position 12, so the last argument has landed in this field.
    EXPECT_EQ(m_snap.firstPoint.snapClassPrefered, 12);
    Call(snap, D::ISnapObject::Clear, DISPATCH_METHOD);
    std::vector<Variant> edge(13, Variant(1.0f));
    // An edge also takes thirteen arguments, but its integers stand at 6, 10, 11 and 12; position
    // 6 becomes the flags.
    for (int j : {6, 10, 11, 12})
        edge[std::size_t(j)] = Variant(int32_t(j));
    Call(snap, D::ISnapObject::AddEdge, DISPATCH_METHOD, edge);
    SnapRecord data{};
    snap->GetSnapData(&data);
    EXPECT_EQ(data.pointCount, 0);
    EXPECT_EQ(data.edgeCount, 1);
    EXPECT_EQ(data.edges[0].flags, 6);
    // Clear resets the count but keeps the room, so the capacity is still the 20 reached before.
    EXPECT_EQ(snap->Points().Capacity(), 20);
}

// The record is byte-packed and lies wherever the object puts it: its box
// and reference point are written byte for byte.
TEST_F(ElementsTest, TheSnapObjectsBoxAndReferencePointReachItsRecord)
{
    const Ref<CSnapObject> snap(new CSnapObject);
    Call(snap, D::ISnapObject::SetBoundingBox, DISPATCH_METHOD,
         {Variant(1.0f), Variant(2.0f), Variant(3.0f), Variant(4.0f), Variant(5.0f), Variant(6.0f)});
    Call(snap, D::ISnapObject::SetReferencePoint, DISPATCH_METHOD, {Variant(7.0f), Variant(8.0f), Variant(9.0f)});
    SnapRecord data{};
    snap->GetSnapData(&data);
    // The floats may lie at an unaligned address in the packed record, where a float reference
    // would be undefined behaviour, so they are copied out as bytes. Reading all nine from the
    // box's offset also checks that the three of the reference point follow directly after its
    // six.
    std::array<float, 9> read{};
    std::memcpy(read.data(), reinterpret_cast<const char*>(&data) + offsetof(SnapRecord, boundingBox), sizeof read);
    EXPECT_EQ(read, (std::array<float, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ElementsTest, Selected3DObjectsListsTheHostsSelection)
{
    m_host.SetSlot(HostWorldCallbacks, 0, Slot(&WorldRecordOf));
    m_host.SetSlot(HostWorldCallbacks, 11, Slot(&SelectedObject));
    Ref<CDomal> application(new CDomal);
    ASSERT_NE(testing::StartClient(*application), -1);
    const Variant selected = Call(application, D::IDomal::Selected3DObjects, DISPATCH_METHOD);
    const SafeArray* objects = testing::ObjectArray(selected);
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->ElementCount(), 1u);
    // The list has to hand out the wrapper that already stands for the object, not a second one,
    // so the pointers are compared.
    EXPECT_EQ(objects->At(0).AsObject().Get(), Object3D().Get());
    g_selected[0] = 0;
    const Variant nothing = Call(application, D::IDomal::Selected3DObjects, DISPATCH_METHOD);
    const SafeArray* none = testing::ObjectArray(nothing);
    ASSERT_NE(none, nullptr);
    // With nothing selected the client gets an array without elements, which it can loop over, not
    // a missing value.
    EXPECT_EQ(none->ElementCount(), 0u);
    g_selected[0] = kObject;
}

// Reads the height from the first four bytes of the record's font, by copying, so the bytes need
// no particular alignment.
int32_t FontHeight(int32_t index)
{
    int32_t height = 0;
    std::memcpy(&height, ElementTable().Data(index)->font, sizeof height);
    return height;
}

TEST_F(ElementsTest, ALabelFollowsTheFontItHoldsAndKeepsACopyOfAGivenOne)
{
    const Ref<CLabel> label = Element<CLabel>();
    const int32_t index = label->GetIndex();
    // Heights are negative and, at 96 dots per inch, are the point size times 96 / 72: 24 points
    // give -32 and 36 points give -48. The initial -16 thus matches 12 points.
    EXPECT_EQ(FontHeight(index), -16);
    const Ref<DispatchObject> own = Call(label, D::ILabel::Font, DISPATCH_PROPERTYGET).AsObject();
    // Member 2 is the font's size. The label is not told of the change by the test; it has to
    // notice it through the font it holds.
    Call(own, 2, DISPATCH_PROPERTYPUT, {Variant(24.0)});
    EXPECT_EQ(FontHeight(index), -32);

    const Ref<CFontObject> given(new CFontObject);
    Call(label, D::ILabel::Font, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(given))});
    EXPECT_EQ(FontHeight(index), -16);
    Call(given, 2, DISPATCH_PROPERTYPUT, {Variant(48.0)});
    // Had the label kept the given font itself, 48 points would have made this -64.
    EXPECT_EQ(FontHeight(index), -16);
    // The copy the label holds now is the one it follows.
    const Ref<DispatchObject> copy = Call(label, D::ILabel::Font, DISPATCH_PROPERTYGET).AsObject();
    EXPECT_NE(copy.Get(), given.Get());
    Call(copy, 2, DISPATCH_PROPERTYPUT, {Variant(36.0)});
    EXPECT_EQ(FontHeight(index), -48);
    HRESULT code = S_OK;
    Call(label, D::ILabel::Font, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(new ClientObject))}, &code);
    // An object that is not a font is reported as E_POINTER here, not as E_INVALIDARG as in the
    // point list.
    EXPECT_EQ(code, E_POINTER);
}

TEST_F(ElementsTest, ALabelsCaptionAndAlignmentReadBackAsStored)
{
    const Ref<CLabel> label = Element<CLabel>();
    // Before a caption is set the string is null, not merely empty.
    EXPECT_TRUE(Call(label, D::ILabel::Caption, DISPATCH_PROPERTYGET).AsString().isNull());
    Call(label, D::ILabel::Caption, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Koupelna"))});
    EXPECT_EQ(Call(label, D::ILabel::Caption, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Koupelna"));
    // Pairs of the value set and the value read: 1 and 2 are kept, and 3 falls back to 0 without
    // an error.
    for (const auto& [given, read] : {std::pair<int16_t, int16_t>{2, 2}, {1, 1}, {3, 0}}) {
        Call(label, D::ILabel::Alignment, DISPATCH_PROPERTYPUT, {Variant::I2(given)});
        EXPECT_EQ(Call(label, D::ILabel::Alignment, DISPATCH_PROPERTYGET).AsI2(), read) << given;
    }
}

// A packed picture: length word, header, colour table, pixels.
Variant Picture(uint32_t length, int32_t width, int32_t height, uint16_t bits, std::size_t pixelBytes)
{
    // The length word is the caller's and is written as given, so a test can make it disagree with
    // the real contents. At least one pixel byte is needed, because the first one is marked below.
    BitmapInfoHeader header;
    header.width = width;
    header.height = height;
    header.bitCount = bits;
    // An 8-bit picture has 256 colours of four bytes each, hence 1024; the 24-bit ones here have
    // no table.
    const std::size_t table = bits == 8 ? 1024 : 0;
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, {{uint32_t(4 + 40 + table + pixelBytes), 0}});
    std::byte* bytes = array->Bytes().data();
    std::memcpy(bytes, &length, 4);
    std::memcpy(bytes + 4, &header, sizeof header);
    // Marks the first pixel byte, so a test can tell where the pixels begin after the picture has
    // been stored.
    bytes[4 + 40 + table] = std::byte{0x5A};
    return Variant(std::move(*array));
}

TEST_F(ElementsTest, OnlyAWholePictureOfSensibleSizeIsTaken)
{
    struct Case {
        const char* name;
        Variant picture;
        bool taken;
    };
    // Rows are padded to four bytes: 5 pixels of 8 bits take 8 bytes, times 4 rows is 32, and 3
    // pixels of 24 bits take 12, times 2 rows is 24. A negative height means top-down and counts
    // by its size. Each refused picture departs from a valid one in one respect; 31 pixel bytes,
    // for example, are one short.
    const Case cases[] = {
        {"8-bit 5 x 4", Picture(40 + 1024, 5, 4, 8, 32), true},
        {"top-down 24-bit", Picture(40, 3, -2, 24, 24), true},
        {"short header", Picture(39, 5, 4, 8, 32), false},
        {"no width", Picture(40 + 1024, 0, 4, 8, 32), false},
        {"too wide", Picture(40 + 1024, 4097, 1, 8, 4100), false},
        {"pixels beyond the array", Picture(40 + 1024, 5, 4, 8, 31), false},
        {"colour table beyond the header", Picture(40, 5, 4, 8, 32), false},
        {"not a byte array", Floats(8), false},
    };
    for (const Case& row : cases) {
        const Ref<CImageObject> image = Element<CImageObject>();
        ErrorInfo error;
        Variant result;
        const HRESULT code = image->Invoke(D::IImage::picture, DISPATCH_PROPERTYPUT, {row.picture}, &result, &error);
        const GraphicElementData& data = *ElementTable().Data(image->GetIndex());
        EXPECT_EQ(code, row.taken ? S_OK : DISP_E_EXCEPTION) << row.name;
        // A refused picture must leave the new element without a buffer.
        EXPECT_EQ(data.buffer != nullptr, row.taken) << row.name;
        if (!row.taken) {
            EXPECT_EQ(error.helpContext, 5007u) << row.name;
        }
    }
    const Ref<CImageObject> image = Element<CImageObject>();
    Call(image, D::IImage::picture, DISPATCH_PROPERTYPUT, {Picture(40 + 1024, 5, 4, 8, 32)});
    const GraphicElementData& data = *ElementTable().Data(image->GetIndex());
    // The size covers only the header and colour table, as in the length word; the pixels follow
    // in the same buffer, so the marked byte is at offset 1064.
    EXPECT_EQ(data.bufferSize, 40u + 1024u);
    EXPECT_EQ(static_cast<const std::byte*>(data.buffer)[data.bufferSize], std::byte{0x5A});
    BitmapInfoHeader header;
    std::memcpy(&header, data.buffer, sizeof header);
    const DibLayout layout = GetDibLayout(header);
    EXPECT_EQ(layout.imageBytes, 32u);
    EXPECT_EQ(layout.colourEntries, 256u);
    // The total includes the length word: 4 + 40 + 1024 + 32 = 1100.
    EXPECT_EQ(layout.total, 1100u);
}

} // namespace
} // namespace dmconn
