#include "DomalProjectLink.h"
#include "ElementModel.h"
#include "LinkFixture.h"

#include "DomalDispids.h"
#include "HostObject.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace {

using platform::Variant;

struct ViewPictureCase
{
    const char* name;
    int32_t viewIndex;
    bool saved;
    int32_t code;
    bool turnedToPerspective;
};

const ViewPictureCase kViewPictures[] = {
    {"the current view as it stands", -1, true, 0, false},
    {"a viewpoint in perspective", 2, true, 0, true},
    {"a view the host does not save", 0, false, -3, true},
};

class ViewPictureTest : public LinkFixture, public testing::WithParamInterface<ViewPictureCase>
{
};

// Whatever the picture's fate, the host's mode and the view's mode are put
// back and the bitmap goes.
TEST_P(ViewPictureTest, TheHostAndItsViewAreLeftAsTheyWere)
{
    const ViewPictureCase& c = GetParam();
    QTemporaryDir folder;
    const QString bitmap = folder.filePath(QStringLiteral("dmview.bmp"));
    platform::Ref<fakehost::Object> view = fakehost::Make("IView", &journal);
    view->AcceptAll()
        .Set(QStringLiteral("width"), Variant(int32_t(64)))
        .Set(QStringLiteral("height"), Variant(int32_t(48)))
        .Out(QStringLiteral("GetMode"), {Variant(int32_t(1)), Variant(int32_t(4)), Variant(int32_t(1))})
        .SetLater(QStringLiteral("SavePicture"), [&] {
            if (c.saved) {
                QImage rendered(64, 48, QImage::Format_RGB32);
                rendered.fill(Qt::blue);
                rendered.save(bitmap, "BMP");
            }
            return Variant(c.saved);
        });
    platform::Ref<fakehost::Object> settings = fakehost::Make("ISavePictureSettings", &journal);
    settings->AcceptAll();
    platform::Ref<fakehost::Object> global = fakehost::Make("ISavePictureSettings", &journal);
    global->AcceptAll().Set(QStringLiteral("Oversampling"), Variant(int32_t(3)));
    host->Set(QStringLiteral("ActiveView"), Variant(platform::Ref<platform::DispatchObject>(view)))
        .Set(QStringLiteral("NewSavePictureSettings"), Variant(platform::Ref<platform::DispatchObject>(settings)))
        .Set(QStringLiteral("TheSavePictureSettings"), Variant(platform::Ref<platform::DispatchObject>(global)))
        .Set(QStringLiteral("Mode"), Variant(int32_t(1)));
    Connect();
    DomalProjectLink adapter(*link, *document.document);

    QImage picture;
    EXPECT_EQ(adapter.ViewPicture(c.viewIndex, bitmap, picture), c.code);

    EXPECT_EQ(picture.isNull(), c.code != 0);
    EXPECT_FALSE(QFile::exists(bitmap));
    std::vector<int32_t> modes;
    for (const std::vector<Variant>& call : host->CallsOf(QStringLiteral("Mode")))
        if (!call.empty())
            modes.push_back(call[0].AsI4());
    EXPECT_EQ(modes, (std::vector<int32_t>{2, 1}));
    std::vector<std::vector<int32_t>> viewModes;
    for (const std::vector<Variant>& call : view->CallsOf(QStringLiteral("SetMode")))
        viewModes.push_back({call[0].AsI4(), call[1].AsI4(), call[2].AsI4()});
    std::vector<std::vector<int32_t>> expected;
    if (c.turnedToPerspective)
        expected.push_back({2, 0, 3});
    expected.push_back({1, 4, 1});
    EXPECT_EQ(viewModes, expected);
    EXPECT_EQ(view->CallsOf(QStringLiteral("SelectPredefinedViewing3D")).size(), c.turnedToPerspective ? 1u : 0u);
    // The picture is the view's size, rendered as the global settings say.
    EXPECT_EQ(settings->CallsOf(QStringLiteral("width")).back()[0].AsI4(), 64);
    EXPECT_EQ(settings->CallsOf(QStringLiteral("Oversampling")).back()[0].AsI4(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewPictureTest, testing::ValuesIn(kViewPictures),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

class StoredOutlinesTest : public LinkFixture
{
};

// The host's surfaces that a document's stored outlines name: those the host
// still has, or none, so that the document reads its own.
TEST_F(StoredOutlinesTest, TheSurfacesTheHostStillHasAreRebuilt)
{
    ElementModel model;
    const std::optional<HostObject> buildings =
        HostObject(model.application).Object(dmconn::dispid::IDomal::Buildings);
    ASSERT_TRUE(buildings);
    host->Set(QStringLiteral("Buildings"), Variant(buildings->Dispatch()));
    Connect();
    DomalProjectLink adapter(*link, *document.document);

    struct Case
    {
        const char* name;
        std::vector<StoredHostKey> walls;
        std::vector<std::pair<int32_t, int32_t>> records; // element id, side index
    };
    const QList<Case> cases = {
        {"a wall side", {{7, 1, actWall}}, {{7, 1}}},
        {"a support's side and a wall side", {{21, 1, actSupport}, {7, 1, actWall}}, {{21, 1}, {7, 1}}},
        {"a side that is gone is left out", {{99, 1, actWall}, {7, 1, actWall}}, {{7, 1}}},
        {"nothing the host has", {{99, 1, actWall}}, {}},
        {"a room that is gone", {{5, 1, actFloor}, {7, 1, actWall}}, {}},
        {"no stored walls", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDomalSideRecordList sides = adapter.SidesOfStoredOutlines(c.walls, {});
        std::vector<std::pair<int32_t, int32_t>> records;
        for (const auto& side : sides)
            records.emplace_back(side->elementId, side->sideIndex);
        EXPECT_EQ(records, c.records);
    }
}

// A host event that arrives while the lookup walks the host for the next
// stored side (the program waits for the host's answer in an event loop):
// the sides found before stay the link's until the lookup has ended, and the
// event, which deletes the link's elements and opens the side's document, is
// handled afterwards.
TEST_F(StoredOutlinesTest, AHostEventDuringTheLookupWaitsForItsEnd)
{
    ElementModel model;
    const std::optional<HostObject> buildings =
        HostObject(model.application).Object(dmconn::dispid::IDomal::Buildings);
    ASSERT_TRUE(buildings);
    host->Set(QStringLiteral("Buildings"), Variant(buildings->Dispatch()));
    Connect();
    DomalProjectLink adapter(*link, *document.document);
    hostProject->tilingOfSide = QStringLiteral("dum_2.xml");
    const auto opened = [this] {
        return hostProject->journal.contains(QStringLiteral("OpenProjectDocument(dum_2.xml)"));
    };
    platform::Ref<fakehost::Object> changed = fakehost::Make("IWall", &journal);
    changed->Set(QStringLiteral("id"), Variant(int32_t(7))).Set(QStringLiteral("Thickness"), Variant(0.2f));
    // The storey's walls answer as before; the first ask lets the event in.
    const std::optional<HostObject> storyWalls = HostObject(model.story).Object(dmconn::dispid::IStory::Walls);
    ASSERT_TRUE(storyWalls);
    const auto sent = std::make_shared<bool>(false);
    model.story->SetLater(QStringLiteral("Walls"), [this, sent, changed, answer = Variant(storyWalls->Dispatch())] {
        if (!std::exchange(*sent, true))
            Fire(dmconn::dispid::DomalEvents::ChangeNotify,
                 {Variant(platform::Ref<platform::DispatchObject>(changed)), Variant(int32_t(0x1f))});
        return answer;
    });

    const CDomalSideRecordList sides = adapter.SidesOfStoredOutlines({{21, 1, actSupport}, {7, 1, actWall}}, {});
    ASSERT_TRUE(*sent);
    std::vector<std::pair<int32_t, int32_t>> records;
    for (const auto& side : sides)
        records.emplace_back(side->elementId, side->sideIndex);
    EXPECT_EQ(records, (std::vector<std::pair<int32_t, int32_t>>{{21, 1}, {7, 1}}));
    EXPECT_FALSE(opened()) << "handled inside the lookup";

    const QDeadlineTimer deadline(30'000);
    while (!opened() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(opened());
}

} // namespace
