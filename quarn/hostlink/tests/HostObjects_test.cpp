/*
 * Drives the link to the host program against fake host objects and reads back the calls they
 * recorded. The fixtures build on each other: HostObjects serves a material, a constructor, an
 * object and a room, Transfers adds areas in the open document, and EventsInsideLinkCalls lets a
 * host event arrive in the middle of an operation; ObjectDeletion serves named objects to delete.
 * A test of the link connects, serves what the link will walk through, runs an operation and then
 * checks calls, records, progress or messages. The fakes are shared within a test, so their call
 * lists grow over all pieces and areas in the order of the calls.
 */
#include "AreaObjectInput.h"
#include "ElementModel.h"
#include "LinkFixture.h"

#include "DomalDispids.h"
#include "area/CRectTileArea.h"
#include "SafeArray.h"
#include "doc/DocumentSetUp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

using namespace platform;
namespace Events = dmconn::dispid::DomalEvents;

// The floats of a point array or matrix the host was handed.
std::vector<float> Floats(const Variant& array)
{
    std::vector<float> values;
    const SafeArray* packed = array.AsArray();
    // A variant that holds no array gives an empty vector, so the caller's size check fails
    // instead of a null pointer being read.
    for (size_t i = 0; packed && i < packed->ElementCount(); ++i)
        values.push_back(packed->At(i).AsR4());
    return values;
}

// Base fixture with the host members needed to build an object. One material, one constructor and
// one object stand for whatever the link asks the host to make, which is why a test can read the
// calls of fifteen pieces from a single constructor.
class HostObjects : public LinkFixture
{
protected:
    HostObjects()
    {
        material = fakehost::Make("IMaterial", &journal);
        material->AcceptAll();
        object = fakehost::Make("IObject3D", &journal);
        object->AcceptAll();
        constructor = fakehost::Make("IObjectConstructor", &journal);
        // Finish must answer true and Create must answer an object, since the link uses both
        // results; the other members only have to accept their calls.
        constructor->AcceptAll()
            .Set(QStringLiteral("Finish"), Variant(true))
            .Set(QStringLiteral("Create"), Variant(Ref<DispatchObject>(object)));
        Ref<fakehost::Object> line = fakehost::Make("ILine", &journal);
        line->AcceptAll();
        Ref<fakehost::Object> graphics = fakehost::Make("IGraphics2DCollection", &journal);
        graphics->AcceptAll();
        host->Set(QStringLiteral("NewMaterial"), Variant(Ref<DispatchObject>(material)))
            .Set(QStringLiteral("NewObjectConstructor"), Variant(Ref<DispatchObject>(constructor)))
            .Set(QStringLiteral("NewLine"), Variant(Ref<DispatchObject>(line)))
            .Set(QStringLiteral("Graphics2D"), Variant(Ref<DispatchObject>(graphics)));
    }

    // Room 5 of one storey: sides from (1,1), (5,1), (5,4), (1,4) standing at
    // zBottom 0 on a storey of clear height 2.5.
    void ServeRoom()
    {
        const std::pair<float, float> corners[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
        std::vector<Ref<DispatchObject>> sides;
        for (int i = 0; i < 4; ++i) {
            Ref<fakehost::Object> side = fakehost::Make("IWallSegment", &journal);
            const auto& [x1, y1] = corners[i];
            // The modulo closes the ring: the fourth side runs from (1,4) back to (1,1).
            const auto& [x2, y2] = corners[(i + 1) % 4];
            side->Out(QStringLiteral("GetPos"), {Variant(x1), Variant(y1), Variant(x2), Variant(y2)})
                .Set(QStringLiteral("zBottom"), Variant(0.0f));
            sides.push_back(side);
        }
        Ref<fakehost::Object> contour = fakehost::Make("IContur", &journal);
        contour->Set(QStringLiteral("Inner"), Variant(true))
            .Set(QStringLiteral("WallSegments"),
                 Variant(Ref<DispatchObject>(fakehost::Collection("IWallSegmentCollection", sides, &journal))));
        Ref<fakehost::Object> story = fakehost::Make("IStory", &journal);
        // The room's storey as the room answers it (the walk's storey holds
        // the room: one object for both would keep both alive).
        Ref<fakehost::Object> roomStory = fakehost::Make("IStory", &journal);
        roomStory->Set(QStringLiteral("LichteHoehe"), Variant(2.5f));
        Ref<fakehost::Object> room = fakehost::Make("IRoom", &journal);
        // The id by which InsertRoomArea looks the room up; any other number means a room that is
        // gone.
        room->Set(QStringLiteral("id"), Variant(int32_t(5)))
            .Set(QStringLiteral("Conturs"),
                 Variant(Ref<DispatchObject>(fakehost::Collection("IConturCollection", {contour}, &journal))))
            .Set(QStringLiteral("Story"), Variant(Ref<DispatchObject>(roomStory)));
        story->Set(QStringLiteral("Rooms"),
                 Variant(Ref<DispatchObject>(fakehost::Collection("IRoomCollection", {room}, &journal))));
        Ref<fakehost::Object> building = fakehost::Make("IBuilding", &journal);
        building->Set(QStringLiteral("Stories"),
                      Variant(Ref<DispatchObject>(fakehost::Collection("IStoryCollection", {story}, &journal))));
        host->Set(QStringLiteral("Buildings"),
                  Variant(Ref<DispatchObject>(fakehost::Collection("IBuildingCollection", {building}, &journal))));
    }

    // An area with its lower left corner at the origin, in metres, that is not cut by anything:
    // the clip is the outline itself without holes. Fields not set here keep their defaults, and
    // tests set thickness, splitting and construction type on top.
    static AreaObjectInput Rectangle(float width, float height)
    {
        AreaObjectInput input;
        input.outline = {{0, 0}, {width, 0}, {width, height}, {0, height}};
        input.clip = {HostPolygonWithHoles{input.outline, {}}};
        input.objectName = QStringLiteral("dum_1.xml:4");
        input.texture = QStringLiteral("wall.jpg");
        input.textureFolder = QStringLiteral("/t/");
        // Stated separately from the outline, so a test that changes the outline must change this
        // as well.
        input.area = width * height;
        return input;
    }

    Ref<fakehost::Object> material;
    Ref<fakehost::Object> constructor;
    Ref<fakehost::Object> object;
};

struct RoomCase
{
    const char* name;
    bool ceiling;
    // Expected height of the object's origin. The floor face lies one thickness above zBottom, 0 +
    // 0.008; the ceiling face one thickness below the clear height, 2.5 - 0.008 = 2.492.
    float height;
};

class RoomAreas : public HostObjects, public testing::WithParamInterface<RoomCase>
{
};

TEST_P(RoomAreas, AWholeAreaIsOneTexturedFaceAtTheTileSurface)
{
    Connect();
    ServeRoom();
    AreaObjectInput input = Rectangle(4.0f, 3.0f);
    input.thickness = 0.008f;
    input.split = true; // 12 square metres stay whole below 20
    QString failure;
    // The result is an optional, so the comparison demands a value that is present and true; the
    // failure text is printed only if it is not.
    EXPECT_EQ(link->InsertRoomArea(GetParam().ceiling, 5, input, failure), std::optional<bool>(true))
        << failure.toStdString();
    ASSERT_EQ(constructor->CallsOf(QStringLiteral("SetHoleContur")).size(), 1u);
    // First call, third argument: the packed points of the face, five floats for each of its four
    // corners, hence 20.
    const std::vector<float> face = Floats(constructor->CallsOf(QStringLiteral("SetHoleContur"))[0][2]);
    ASSERT_EQ(face.size(), 20u);
    // Points are relative to the middle of the area: the corner (0,0) of a 4 by 3 rectangle
    // becomes (-2,-1.5). The last two floats are texture coordinates, with v = 1 at the bottom
    // edge and 0 at the top.
    EXPECT_EQ(std::vector<float>(face.begin(), face.begin() + 5), (std::vector<float>{-2, -1.5f, 0, 0, 1}));
    EXPECT_EQ(std::vector<float>(face.begin() + 10, face.begin() + 15), (std::vector<float>{2, 1.5f, 0, 1, 0}));
    // An unsplit area passes its texture name on as given; the texture folder is put in front only
    // for the pieces of a split one.
    EXPECT_EQ(constructor->CallsOf(QStringLiteral("AddPolygonWithHoles"))[0][2].AsString(), QStringLiteral("wall.jpg"));
    EXPECT_EQ(object->CallsOf(QStringLiteral("Flags"))[0][0].AsI4(), 0x71);
    const std::vector<float> matrix = Floats(object->CallsOf(QStringLiteral("SetModelToWorldTransformation"))[0][0]);
    ASSERT_EQ(matrix.size(), 16u);
    // Elements 12 to 14 hold the translation. The room's lowest corner (1,1) plus the middle of
    // the area (2,1.5) gives (3,2.5).
    EXPECT_EQ(matrix[12], 3.0f);
    EXPECT_EQ(matrix[13], 2.5f);
    EXPECT_FLOAT_EQ(matrix[14], GetParam().height);
    // Room areas leave no record with the link, unlike the pieces of a wall area, which are
    // recorded one by one.
    EXPECT_TRUE(link->ObjectRecords().empty());
    EXPECT_EQ(constructor->CallsOf(QStringLiteral("Finish"))[0][0].AsString(), QStringLiteral("dum_1.xml:4"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomAreas,
                         testing::Values(RoomCase{"Floor", false, 0.008f}, RoomCase{"Ceiling", true, 2.492f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HostObjects, ARoomThatIsGoneInsertsNothing)
{
    Connect();
    ServeRoom();
    QString failure;
    // Only room 5 is served. A missing room is an ordinary answer, a present false with no failure
    // text, which keeps it apart from a host call that failed.
    EXPECT_EQ(link->InsertRoomArea(false, 6, Rectangle(4.0f, 3.0f), failure), std::optional<bool>(false));
    EXPECT_TRUE(constructor->CallsOf(QStringLiteral("Finish")).empty());
    EXPECT_TRUE(failure.isEmpty());
}

// An area's size in metres and the grid of pieces expected for it.
struct GridCase
{
    const char* name;
    float width;
    float height;
    int32_t columns;
    int32_t rows;
};

class PieceGrids : public testing::TestWithParam<GridCase>
{
};

TEST_P(PieceGrids, PiecesFollowTheTexturesGridInWholeMillimetres)
{
    // Two opposite corners are enough, since only the bounds of the points go into the grid.
    const HostPoint box[] = {{0, 0}, {GetParam().width, GetParam().height}};
    const TextureSplitGrid grid = PieceGridOf(GetPointBounds(box, 2), 0.512f);
    EXPECT_EQ(grid.columns, GetParam().columns);
    EXPECT_EQ(grid.rows, GetParam().rows);
}

// With segments of 512 mm, 2100 by 1300 mm needs 4.1 by 2.5 segments, rounded up to 5 by 3. A
// width of 512.1 mm counts as 512 and stays one column; dividing the metres directly would give
// slightly more than 1 and a second, sliver-thin column.
INSTANTIATE_TEST_SUITE_P(Cases, PieceGrids,
                         testing::Values(GridCase{"FiveByThree", 2.1f, 1.3f, 5, 3},
                                         GridCase{"JustOverOneSegmentIsOneColumn", 0.5121f, 0.3f, 1, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HostObjects, ASplitWallAreaIsOneRecordedObjectPerPieceColumnByColumn)
{
    Connect();
    CDomalWallSide side(HostPoint{0, 0}, HostPoint{3, 0}, 0.0f, 2.5f, 0.0f, 1, nullptr);
    AreaObjectInput input = Rectangle(2.1f, 1.3f);
    input.thickness = 0.005f;
    input.split = true;
    // The area is 2.1 * 1.3 = 2.73 square metres, above this limit, so the split asked for does
    // take place.
    input.maxNoSplitArea = 2.0f;
    input.constructionType = actWall;
    input.topHeight = 2500.0f;
    input.progressShare = 0.5f;
    input.areaIndex = 1;
    // The same grid function and segment length as in the test above, so this area has 5 columns
    // and 3 rows.
    const TextureSplitGrid grid = PieceGridOf(GetPointBounds(input.outline.data(), 4), 0.512f);
    input.columns = grid.columns;
    input.rows = grid.rows;
    // The grid keeps its segment in whole millimetres while the input wants metres.
    input.segment = float(grid.segment) / 1000.0f;
    QString failure;
    ASSERT_TRUE(side.CreateDomalObject(*link, input, failure)) << failure.toStdString();
    // Five columns by three rows make 15 pieces, and each takes a constructor and a record of its
    // own.
    EXPECT_EQ(host->CallsOf(QStringLiteral("NewObjectConstructor")).size(), 15u);
    EXPECT_EQ(link->ObjectRecords().size(), 15u);
    // Front, four edges and back per piece; the piece of column 4 in the
    // bottom row takes the picture of row 2 counted from the top.
    const auto& faces = constructor->CallsOf(QStringLiteral("AddPolygonWithHoles"));
    ASSERT_EQ(faces.size(), 15u * 6u);
    // Pieces go up a column before the next one starts, so piece 12 is column 12 / 3 = 4, row 12 %
    // 3 = 0 from the bottom. Picture rows count from the top, which makes it row 3 - 1 - 0 = 2.
    // Piece 1 is the middle row of column 0, the same from either end.
    EXPECT_EQ(faces[12 * 6][2].AsString(), QStringLiteral("/t/4_2wall.jpg"));
    EXPECT_EQ(faces[1 * 6][2].AsString(), QStringLiteral("/t/0_1wall.jpg"));
    // The second of two areas starts where the first ended, at 50, and the first step is 40
    // percent of its half share: 50 + 20 = 70.
    EXPECT_EQ(host->CallsOf(QStringLiteral("SetProgressbarValue")).front()[0].AsI4(), 70);
    EXPECT_EQ(object->CallsOf(QStringLiteral("Flags")).front()[0].AsI4(), 0x71);
}

TEST_F(HostObjects, AFailedHostCallEndsTheObjectAndIsNamed)
{
    Connect();
    // Create is where the link gets the object from, so nothing after it can be carried out.
    constructor->Fail(QStringLiteral("Create"), E_FAIL);
    CDomalWallSide side(HostPoint{0, 0}, HostPoint{3, 0}, 0.0f, 2.5f, 0.0f, 1, nullptr);
    AreaObjectInput input = Rectangle(1.0f, 1.0f);
    input.constructionType = actWall;
    QString failure;
    EXPECT_FALSE(side.CreateDomalObject(*link, input, failure));
    // The failure text is the interface and member of the call that failed, without any further
    // wording.
    EXPECT_EQ(failure, QStringLiteral("IObjectConstructor.Create"));
    EXPECT_TRUE(object->CallsOf(QStringLiteral("Flags")).empty());
}

// The open document transferred whole: its wall outlines (view
// coordinates) each holding one rectangular area, textures in a folder of
// the test's own, the project's entry "dum_1.xml".
class Transfers : public HostObjects
{
protected:
    Transfers()
    {
        // The file name of this path is the entry name, and it becomes the part before the colon
        // in the names of the objects made.
        document.document->SetPathName(QStringLiteral("/projekty/dum_1.xml"));
        // Points the temporary folder at the test's own directory, so that TexturesLeft sees the
        // files of this transfer alone.
        document.document->ChangeSettings(
            [this](CQuarnSettings& settings) { settings.defaultPaths.tempDir = temp.path(); });
    }

    // Builds a wall outline around rect and one rectangular area that fills it. The id is the
    // host's: a room for actFloor, a wall for actWall. The reference returned stays usable because
    // the area lives on in the document after the outline has been handed over.
    CTileArea& AddAreaOnWall(int32_t constructionType, int32_t id, const QRect& rect)
    {
        auto wall = CAreaContour::FromRectArea(rect);
        wall->id = id;
        wall->sideIndex = 1;
        wall->constructionType = constructionType;
        auto corners = std::make_unique<CRectTileArea>(*document.document);
        // Two opposite corners define the area. QRect::right() and bottom() give back the second
        // point the rectangle was made from, so (20,20) to (4020,3020) is exactly 4000 by 3000,
        // although width() would say 4001.
        corners->SetCorner(true, rect.left(), rect.top());
        corners->SetCorner(true, rect.right(), rect.bottom());
        // Released from its unique_ptr because the document takes it as a plain pointer; the
        // outline below refers to the same area and must not outlive it.
        CTileArea* area = corners.release();
        DocumentSetUp(*document.document).AddTileArea(area, false, false);
        wall->areas.push_back(area);
        DocumentSetUp(*document.document).AddWall(std::move(wall));
        return *area;
    }

    // The values sent to the host's progress bar, in the order they were sent.
    std::vector<int32_t> Progress() const
    {
        std::vector<int32_t> values;
        for (const auto& arguments : host->CallsOf(QStringLiteral("SetProgressbarValue")))
            values.push_back(arguments[0].AsI4());
        return values;
    }

    // A missing Textures folder also gives an empty list, so an empty result says that no file
    // remains, not that any was ever written.
    QStringList TexturesLeft() const
    {
        return QDir(temp.filePath(QStringLiteral("Textures"))).entryList(QDir::Files);
    }

    QTemporaryDir temp;
};

TEST_F(Transfers, AFloorAreaBecomesOneNamedObjectWithItsTextureAndLeavesNothingBehind)
{
    Connect();
    ServeRoom();
    // The outline is in view units of a millimetre, so this is an area of 4 by 3 metres in room 5.
    const CTileArea& area = AddAreaOnWall(actFloor, 5, QRect(QPoint(20, 20), QPoint(4020, 3020)));
    link->InsertIntoDomal(false, 1, 0);

    EXPECT_EQ(constructor->CallsOf(QStringLiteral("Finish")).at(0)[0].AsString(),
              QStringLiteral("dum_1.xml:%1").arg(area.iID));
    const QString texture = constructor->CallsOf(QStringLiteral("AddPolygonWithHoles")).at(0)[2].AsString();
    // Shows that a texture file was named inside the test's folder during the transfer, which
    // gives the empty folder at the end its meaning.
    EXPECT_TRUE(texture.startsWith(temp.filePath(QStringLiteral("Textures/")))) << texture.toStdString();
    EXPECT_EQ(Progress(), (std::vector<int32_t>{10, 40, 100}));
    EXPECT_EQ(host->CallsOf(QStringLiteral("Mode")).at(0)[0].AsI4(), 2);
    // Multi-user behaviour off for the transfer, back on at its end.
    const auto& modes = host->CallsOf(QStringLiteral("MultiUserMode"));
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes.front()[0].AsI4(), 0);
    EXPECT_EQ(modes.back()[0].AsI4(), 0x1f);
    EXPECT_TRUE(TexturesLeft().isEmpty()) << TexturesLeft().join(' ').toStdString();
    EXPECT_TRUE(std::as_const(*document.document).Host().Binding().insertedInHost);
    EXPECT_TRUE(document.ui.messages().isEmpty());
    // A transfer that placed its area makes no call on the project list.
    EXPECT_TRUE(hostProject->journal.isEmpty()) << hostProject->journal.join(' ').toStdString();
}

// A transfer that can place nothing: how many areas it has, what the user answers when asked, and
// the list calls and progress values expected afterwards.
struct UnplacedCase
{
    const char* name;
    int32_t areas; // on a wall whose host side is gone
    platform::MessageAnswer answer;
    // Compared with the whole journal of the project list, so an additional call fails the case as
    // well.
    QStringList listCalls;
    std::vector<int32_t> progress;
};

class UnplacedTransfers : public Transfers, public testing::WithParamInterface<UnplacedCase>
{
};

// A project without areas leaves the list; areas whose side is gone ask
// once whether the project should go, and every area is still counted.
TEST_P(UnplacedTransfers, TheListLosesTheProjectOnlyWhenTheUserAgrees)
{
    const UnplacedCase& c = GetParam();
    Connect();
    for (int32_t i = 0; i < c.areas; ++i)
        AddAreaOnWall(actWall, 77, QRect(QPoint(20 + 1000 * i, 20), QPoint(920 + 1000 * i, 920)));
    document.ui.answerMessage(c.answer);
    link->InsertIntoDomal(false, c.areas, 0);
    EXPECT_EQ(hostProject->journal, c.listCalls);
    std::vector<uint32_t> asked;
    for (const auto& message : document.ui.messages())
        asked.push_back(message.stringId);
    // One question however many areas were left over, and none when there were no areas to begin
    // with.
    EXPECT_EQ(asked, c.areas > 0 ? std::vector<uint32_t>{20} : std::vector<uint32_t>{});
    EXPECT_EQ(Progress(), c.progress);
    // The multi-user mode has to come back even when nothing was inserted.
    EXPECT_EQ(host->CallsOf(QStringLiteral("MultiUserMode")).back()[0].AsI4(), 0x1f);
    EXPECT_TRUE(constructor->CallsOf(QStringLiteral("Finish")).empty());
}

// Progress is shared out among the areas. With two, each has 50: the start shows 5, the first area
// 20 and 50, the second 70 and 100. Without areas no progress is shown, and the project leaves the
// list unasked, so the answer in that case plays no part.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnplacedTransfers,
    testing::Values(UnplacedCase{"NoAreas", 0, platform::MessageAnswer::Yes,
                                 {QStringLiteral("RemoveInvalidDocs(dum_1.xml)")}, {}},
                    UnplacedCase{"TwoAreasKept", 2, platform::MessageAnswer::No, {}, {5, 20, 50, 70, 100}},
                    UnplacedCase{"TwoAreasRemoved", 2, platform::MessageAnswer::Yes,
                                 {QStringLiteral("RemoveInvalidDocs(dum_1.xml)")}, {5, 20, 50, 70, 100}}),
    [](const auto& info) { return info.param.name; });

// A host event that arrives while the link is inside a host call of its own
// (the program waits for the answer in an event loop, and the host sends
// events meanwhile): the operation ends on the host elements it began with,
// and the event is handled afterwards. Each event deletes the element list
// that the operation's sides belong to.
class EventsInsideLinkCalls;

// Not a host member: the list's save of the handed-over document, whose
// message boxes let the host's events in.
constexpr const char* kTheListsSave = "the list's save";

// One operation, the moment within it at which an event arrives, and the checks on both. The
// members are plain function pointers that take the fixture, because the table is built before any
// fixture exists; lambdas without captures convert to them.
struct InsideCallCase
{
    const char* name;
    // The link's own host member during whose call the event arrives, or
    // kTheListsSave.
    const char* during;
    void (*operation)(EventsInsideLinkCalls&);
    // The operation's own result, checked once it has ended.
    bool (*operationDone)(const EventsInsideLinkCalls&);
    // Runs inside the operation, on its call stack, so it may only fire the event and must not
    // wait for the effect.
    void (*sendEvent)(EventsInsideLinkCalls&);
    // The event's effect, which must come after the operation.
    bool (*eventHandled)(const EventsInsideLinkCalls&);
};

// GoogleTest would otherwise print the struct as raw bytes, function pointers included.
void PrintTo(const InsideCallCase& c, std::ostream* os) { *os << c.name; }

// Holds the operations, the events and the checks that the case table combines. They are public
// because the table's lambdas call them from outside the class.
class EventsInsideLinkCalls : public Transfers, public testing::WithParamInterface<InsideCallCase>
{
public:
    // Wall 7 of the element model, one area on its side 1.
    void TransferAnAreaOnTheWall()
    {
        AddAreaOnWall(actWall, 7, QRect(QPoint(20, 20), QPoint(1020, 1020)));
        link->InsertIntoDomal(false, 1, 0);
    }
    // The document of wall 7's side handed over before another side
    // replaces it, and by the transfer command: each saves the side into
    // the list and makes its object, calling the host before and after.
    void PrepareTheHandOver()
    {
        AddAreaOnWall(actWall, 7, QRect(QPoint(20, 20), QPoint(1020, 1020)));
        // The link stays owned by the fixture; the document gets a plain pointer to it. Link,
        // binding and modified flag are in place before either hand-over begins.
        document.document->Host().SetHostLink(link.get());
        DocumentSetUp(*document.document).SetHostBinding(false, true);
        document.document->SetModifiedFlag(true);
    }
    void HandOverBeforeAnotherSide()
    {
        PrepareTheHandOver();
        // Keeps the command's own answer for HandedOverWhole, as it would otherwise be lost when
        // the operation returns.
        handedOver = document.document->HandOverBeforeNewSide();
    }
    void RunTheTransferCommand()
    {
        PrepareTheHandOver();
        document.frame.transferAnswer = 1;
        // This command gives no result to keep, so handedOver stays at its initial true and the
        // journal, the finished object and the area count decide.
        document.document->OnTransferToDomal();
    }
    // Saved into the list and laid as the object of wall 7, in the one
    // document the command began with.
    bool HandedOverWhole() const
    {
        // The journal is a string list, so this startsWith compares its whole first entry and not
        // the beginning of a text. The area count of 1 shows that the document is still the one
        // with the area laid at the start.
        return handedOver && hostProject->journal.startsWith(QStringLiteral("AddProjectDocument")) &&
               WallObjectMade() && std::as_const(*document.document).Project().tileAreas.areaCount == 1;
    }
    bool WallObjectMade() const
    {
        const auto& finished = constructor->CallsOf(QStringLiteral("Finish"));
        // Exactly one object: a second Finish would mean that the area was laid twice. The name
        // must carry the entry dum_1.xml and not the dum_2.xml that the events open.
        return finished.size() == 1 && finished.front()[0].AsString().startsWith(QStringLiteral("dum_1.xml:"));
    }
    // The walls tool's feedback of the picked side 1 of wall 7, drawn again
    // as the mouse moves.
    void MoveTheWallsTool()
    {
        // Turns the walls tool on first, since the mouse move further down is drawn by the active
        // tool.
        Fire(Events::ButtonChange, {Variant(int32_t(103)), Variant(int32_t(2)), Variant(int32_t(0)), Variant(true),
                                    Variant(true), Variant(true)});
        // Looks the side up through the link, which puts it in the element list whose later
        // deletion the test checks.
        CDomalSide* side = link->Elements().FindSideById(HostObject(host), 7, 1, actWall);
        ASSERT_NE(side, nullptr);
        side->picked = true;
        // A plain pointer to a side of the element list. Deleting the elements while the line is
        // being drawn would leave it dangling, so the event has to wait until the move has ended.
        link->PickedSides() = {side};
        Fire(Events::HowMove, {Variant(int32_t(1)), Variant(9.0f), Variant(9.0f), Variant(int32_t(0))});
    }
    bool PickedSideDrawn() const
    {
        // The NewLine call shows that drawing was reached, and the one picked side that the event
        // has not emptied the list yet.
        return host->CallsOf(QStringLiteral("NewLine")).size() >= 1 && link->PickedSides().size() == 1;
    }

    void NoticeTheWallChanged()
    {
        Ref<fakehost::Object> wall = fakehost::Make("IWall", &journal);
        wall->Set(QStringLiteral("id"), Variant(int32_t(7))).Set(QStringLiteral("Thickness"), Variant(0.2f));
        // The changed wall is the one the operation works on. Its effect shows as the opening of
        // dum_2.xml, which the test names as the tiling of that side.
        Fire(Events::ChangeNotify, {Variant(Ref<DispatchObject>(wall)), Variant(int32_t(0x1f))});
    }
    void DoubleClickAnotherLaying()
    {
        Ref<fakehost::Object> object3d = fakehost::Make("IObject3D", &journal);
        // The part before the colon names the entry to open, here another one than the document's
        // own dum_1.xml.
        object3d->Set(QStringLiteral("Name"), Variant(QStringLiteral("dum_2.xml:3")));
        // Both flags are locals passed by reference, so nothing may write to them once this
        // function has returned; handling that comes later has to do without them.
        Variant redrawObject(false);
        Variant redrawAll(false);
        Fire(Events::Object3DDoubleClicked, {Variant(Ref<DispatchObject>(object3d)), Variant(Ref<DispatchObject>()),
                                             Variant::ByRef(&redrawObject), Variant::ByRef(&redrawAll)});
    }
    // The host opened another project than the list's.
    void OpenAnotherHostProject()
    {
        // The list must count as open and name another project, as the message with id 23 comes
        // from the difference between the two.
        hostProject->listOpen = true;
        hostProject->hostProject = QStringLiteral("Chata");
        Fire(Events::NewCurrentProject, {});
    }
    bool AnotherLayingOpened() const
    {
        return hostProject->journal.contains(QStringLiteral("OpenProjectDocument(dum_2.xml)"));
    }
    bool WrongProjectShown() const
    {
        return !document.ui.messages().isEmpty() && document.ui.messages().first().stringId == 23u;
    }

    // Supplies the storey with wall 7, on which the operations and the change notice act.
    ElementModel model;
    // Set by the first call of the chosen member. It limits the event to one, and shows afterwards
    // that the operation got as far as that member.
    bool eventSent = false;
    // True from the start, for the operations that do not set it.
    bool handedOver = true;
};

TEST_P(EventsInsideLinkCalls, WaitUntilTheOperationHasEnded)
{
    const InsideCallCase& c = GetParam();
    Connect();
    // Buildings lead to the model's storey here, which is where the link finds wall 7.
    Ref<fakehost::Object> building = fakehost::Make("IBuilding", &journal);
    building->Set(QStringLiteral("Stories"),
                  Variant(Ref<DispatchObject>(fakehost::Collection("IStoryCollection", {model.story}, &journal))));
    host->Set(QStringLiteral("Buildings"),
              Variant(Ref<DispatchObject>(fakehost::Collection("IBuildingCollection", {building}, &journal))));
    // The entry a change notice for the side is to open. It differs from dum_1.xml so that its
    // effect cannot be mistaken for the operation's own.
    hostProject->tilingOfSide = QStringLiteral("dum_2.xml");
    // The member answers as the fixture has it (a feedback line: none); its
    // first call lets the event in.
    const QString during = QString::fromLatin1(c.during);
    const Variant answer =
        during == QLatin1String("NewMaterial") ? Variant(Ref<DispatchObject>(material)) : Variant();
    const auto sendOnce = [this, send = c.sendEvent] {
        // The flag is set before the event goes out, so a further call of the same member, even
        // one made while the event is being sent, does not send another.
        if (!std::exchange(eventSent, true))
            send(*this);
    };
    // The save is no host member and has a hook of its own; the other names are members of the
    // fake host, whose answer is replaced by a function run at the call.
    if (during == QLatin1String(kTheListsSave))
        hostProject->whileStoring = sendOnce;
    else
        host->SetLater(during, [sendOnce, answer] {
            sendOnce();
            return answer;
        });

    c.operation(*this);
    // Without this check a case whose member is never called would go on with no event, and
    // waiting would prove nothing.
    ASSERT_TRUE(eventSent) << "the operation never called " << c.during;
    EXPECT_TRUE(c.operationDone(*this));
    // No event loop has run since the operation returned, so an effect visible here must have come
    // about inside it. This has to be checked before the loop below.
    EXPECT_FALSE(c.eventHandled(*this)) << "handled inside the operation";

    const QDeadlineTimer deadline(30'000);
    // Runs the event loop in slices of at most 50 ms until the effect shows. The 30 seconds are
    // only an upper limit for a case that fails.
    while (!c.eventHandled(*this) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(c.eventHandled(*this));
    EXPECT_EQ(link->Elements().Size(), 0u) << "the event's own deletion of the elements";
}

// Pairs the operations with the events at different moments of a host call or save. For a new
// case, eventHandled must be false when the operation ends, and the operation must manage with an
// empty answer from its member, as only NewMaterial answers with an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventsInsideLinkCalls,
    testing::Values(
        InsideCallCase{"ChangeNoticeWhileATransferMakesAWallObject", "NewMaterial",
                       [](EventsInsideLinkCalls& f) { f.TransferAnAreaOnTheWall(); },
                       [](const EventsInsideLinkCalls& f) { return f.WallObjectMade(); },
                       [](EventsInsideLinkCalls& f) { f.NoticeTheWallChanged(); },
                       [](const EventsInsideLinkCalls& f) { return f.AnotherLayingOpened(); }},
        InsideCallCase{"DoubleClickWhileATransferMakesAWallObject", "NewMaterial",
                       [](EventsInsideLinkCalls& f) { f.TransferAnAreaOnTheWall(); },
                       [](const EventsInsideLinkCalls& f) { return f.WallObjectMade(); },
                       [](EventsInsideLinkCalls& f) { f.DoubleClickAnotherLaying(); },
                       [](const EventsInsideLinkCalls& f) { return f.AnotherLayingOpened(); }},
        InsideCallCase{"NewHostProjectWhileATransferMakesAWallObject", "NewMaterial",
                       [](EventsInsideLinkCalls& f) { f.TransferAnAreaOnTheWall(); },
                       [](const EventsInsideLinkCalls& f) { return f.WallObjectMade(); },
                       [](EventsInsideLinkCalls& f) { f.OpenAnotherHostProject(); },
                       [](const EventsInsideLinkCalls& f) { return f.WrongProjectShown(); }},
        InsideCallCase{"ChangeNoticeWhileTheHandOverStartsTheProgressBar", "StartProgressbar",
                       [](EventsInsideLinkCalls& f) { f.HandOverBeforeAnotherSide(); },
                       [](const EventsInsideLinkCalls& f) { return f.HandedOverWhole(); },
                       [](EventsInsideLinkCalls& f) { f.NoticeTheWallChanged(); },
                       [](const EventsInsideLinkCalls& f) { return f.AnotherLayingOpened(); }},
        InsideCallCase{"DoubleClickWhileTheHandOverSavesTheSide", kTheListsSave,
                       [](EventsInsideLinkCalls& f) { f.HandOverBeforeAnotherSide(); },
                       [](const EventsInsideLinkCalls& f) { return f.HandedOverWhole(); },
                       [](EventsInsideLinkCalls& f) { f.DoubleClickAnotherLaying(); },
                       [](const EventsInsideLinkCalls& f) { return f.AnotherLayingOpened(); }},
        InsideCallCase{"NewHostProjectWhileTheHandOverSavesTheSide", kTheListsSave,
                       [](EventsInsideLinkCalls& f) { f.HandOverBeforeAnotherSide(); },
                       [](const EventsInsideLinkCalls& f) { return f.HandedOverWhole(); },
                       [](EventsInsideLinkCalls& f) { f.OpenAnotherHostProject(); },
                       [](const EventsInsideLinkCalls& f) { return f.WrongProjectShown(); }},
        InsideCallCase{"DoubleClickWhileTheTransferCommandStartsTheProgressBar", "StartProgressbar",
                       [](EventsInsideLinkCalls& f) { f.RunTheTransferCommand(); },
                       [](const EventsInsideLinkCalls& f) { return f.HandedOverWhole(); },
                       [](EventsInsideLinkCalls& f) { f.DoubleClickAnotherLaying(); },
                       [](const EventsInsideLinkCalls& f) { return f.AnotherLayingOpened(); }},
        InsideCallCase{"ChangeNoticeWhileTheTransferCommandSavesTheSide", kTheListsSave,
                       [](EventsInsideLinkCalls& f) { f.RunTheTransferCommand(); },
                       [](const EventsInsideLinkCalls& f) { return f.HandedOverWhole(); },
                       [](EventsInsideLinkCalls& f) { f.NoticeTheWallChanged(); },
                       [](const EventsInsideLinkCalls& f) { return f.AnotherLayingOpened(); }},
        InsideCallCase{"ChangeNoticeWhileTheWallsToolDrawsThePickedSide", "NewLine",
                       [](EventsInsideLinkCalls& f) { f.MoveTheWallsTool(); },
                       [](const EventsInsideLinkCalls& f) { return f.PickedSideDrawn(); },
                       [](EventsInsideLinkCalls& f) { f.NoticeTheWallChanged(); },
                       [](const EventsInsideLinkCalls& f) { return f.AnotherLayingOpened(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Serves objects that are already in the host and looks at which of them were told to delete
// themselves.
class ObjectDeletion : public HostObjects
{
protected:
    // One object class holding objects of these names.
    void ServeObjects(const QStringList& names)
    {
        std::vector<Ref<DispatchObject>> objects;
        for (const QString& name : names) {
            Ref<fakehost::Object> item = fakehost::Make("IObject3D", &journal);
            // Delete answers true, which the link takes as success; a test for a failing deletion
            // overrides it afterwards.
            item->AcceptAll().Set(QStringLiteral("Name"), Variant(name)).Set(QStringLiteral("Delete"), Variant(true));
            objects.push_back(item);
            // Kept beside the collection, in the order of the names, so that the results can be
            // compared with the list of names position by position.
            items.push_back(item);
        }
        Ref<fakehost::Object> objectClass = fakehost::Make("IObjectConstructor", &journal);
        objectClass->Set(QStringLiteral("Objects"),
                         Variant(Ref<DispatchObject>(fakehost::Collection("IObject3DCollection", objects, &journal))));
        host->Set(QStringLiteral("DesignObjectConstructors"),
                  Variant(Ref<DispatchObject>(
                      fakehost::Collection("IObjectConstructorCollection", {objectClass}, &journal))));
    }
    std::vector<Ref<fakehost::Object>> items;
};

TEST_F(ObjectDeletion, OnlyTheEntrysObjectsGoWhateverTheirLetterCase)
{
    Connect();
    // The entry name must stand at the start and be complete: dum_10.xml is another entry, and in
    // a:dum_1.xml:3 the name comes too late. DUM_1.XML:2 differs only in case and goes.
    ServeObjects({QStringLiteral("dum_1.xml:1"), QStringLiteral("dum_10.xml:1"), QStringLiteral("DUM_1.XML:2"),
                  QStringLiteral("Schrank"), QStringLiteral("a:dum_1.xml:3")});
    // The link's own records follow the same rule as the host's objects: the one of dum_1.xml is
    // dropped and that of dum_10.xml is kept.
    link->ObjectRecords().push_back(std::make_unique<CHostObjectRecord>(HostObject(object), QStringLiteral("dum_1.xml:7")));
    link->ObjectRecords().push_back(std::make_unique<CHostObjectRecord>(HostObject(object), QStringLiteral("dum_10.xml:7")));
    link->DeleteObjects(QStringLiteral("dum_1.xml"));
    std::vector<bool> deleted;
    for (const auto& item : items)
        deleted.push_back(!item->CallsOf(QStringLiteral("Delete")).empty());
    EXPECT_EQ(deleted, (std::vector<bool>{true, false, true, false, false}));
    ASSERT_EQ(link->ObjectRecords().size(), 1u);
    EXPECT_EQ(link->ObjectRecords().front()->Name(), QStringLiteral("dum_10.xml:7"));
    // Multi-user behaviour off while deleting, back on at the end.
    const auto& modes = host->CallsOf(QStringLiteral("MultiUserMode"));
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes.front()[0].AsI4(), 0);
    EXPECT_EQ(modes.back()[0].AsI4(), 0x1f);
    EXPECT_TRUE(document.ui.messages().isEmpty());
}

TEST_F(ObjectDeletion, AllTheProgramsObjectsGoAndTheHostsOwnStay)
{
    Connect();
    // Two different entries and a piece of the host's own. What marks the program's objects is the
    // form of the name, an entry and a number, and not the open project.
    ServeObjects({QStringLiteral("dum_1.xml:1"), QStringLiteral("Schrank"), QStringLiteral("byt_0.xml:3")});
    // None of the objects served has this name, yet the record must go too: the list of records is
    // emptied as a whole.
    link->ObjectRecords().push_back(std::make_unique<CHostObjectRecord>(HostObject(object), QStringLiteral("dum_10.xml:7")));
    link->DeleteAllObjects();
    std::vector<bool> deleted;
    for (const auto& item : items)
        deleted.push_back(!item->CallsOf(QStringLiteral("Delete")).empty());
    EXPECT_EQ(deleted, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(link->ObjectRecords().empty());
}

TEST_F(ObjectDeletion, AFailedDeletionIsShownAndTheModeRestored)
{
    Connect();
    ServeObjects({QStringLiteral("dum_1.xml:1")});
    // Must follow ServeObjects, which sets the answer to true. The call itself succeeds and only
    // its result says no, and that has to count as a failure as well.
    items.front()->Set(QStringLiteral("Delete"), Variant(false));
    link->DeleteObjects(QStringLiteral("dum_1.xml"));
    EXPECT_EQ(host->CallsOf(QStringLiteral("MultiUserMode")).back()[0].AsI4(), 0x1f);
    // A single message that names the interface and member, the same form as the failure text of a
    // transfer.
    ASSERT_EQ(document.ui.messages().size(), 1);
    EXPECT_TRUE(document.ui.messages().first().text.contains(QStringLiteral("IObject3D.Delete")));
}

} // namespace
