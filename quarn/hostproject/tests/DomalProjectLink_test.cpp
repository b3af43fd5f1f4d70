/*
 * Drives a DomalProjectLink over scripted host objects and checks what reaches the host, what
 * comes back and when host events are handled. Each test gives the fake host its members first,
 * then calls Connect() and builds the adapter on the fixture's link and document. The tests take
 * view pictures, look up the host surfaces of stored outlines and open a project list. Two of them
 * fire a host event from a SetLater callback, that is, in the middle of a call into the host, and
 * expect its effect to appear only when the event loop runs after the outer call has returned.
 */
#include "CQuarnDomalProject.h"
#include "DomalProjectLink.h"
#include "ElementModel.h"
#include "LinkFixture.h"

#include "DomalDispids.h"
#include "HostObject.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

using platform::Variant;

struct ViewPictureCase
{
    const char* name;
    int32_t viewIndex;
    bool saved;
    // The value ViewPicture must return; the picture must be null exactly when this is not 0.
    int32_t code;
    // Whether the view must get SetMode(2, 0, 3) and one SelectPredefinedViewing3D call before the
    // picture is taken.
    bool turnedToPerspective;
};

// Index -1 takes the view without changing its mode, while 0 and 2 are turned first. The last case
// fails at saving, after the modes have been changed, so it shows that the restoring does not
// depend on success.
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
    // The GetMode values 1, 4, 1 are the ones that must come back in the last SetMode call.
    view->AcceptAll()
        .Set(QStringLiteral("width"), Variant(int32_t(64)))
        .Set(QStringLiteral("height"), Variant(int32_t(48)))
        .Out(QStringLiteral("GetMode"), {Variant(int32_t(1)), Variant(int32_t(4)), Variant(int32_t(1))})
        .SetLater(QStringLiteral("SavePicture"), [&] {
            // The file is written while SavePicture is being called, as a real host would do it.
            // In the failing case no bitmap appears, so there is nothing for the link to load.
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
    // The global settings are a separate object from the new ones, so the 3 can reach the new
    // object only by being copied from here.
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
    // This holds on success too: the bitmap is only a stopover, and the picture has to be in
    // memory by now.
    EXPECT_FALSE(QFile::exists(bitmap));
    std::vector<int32_t> modes;
    // Entries without an argument carry no assigned value and are skipped, which leaves the
    // sequence of modes that were set. The host starts in mode 1, so {2, 1} means switched once
    // and put back.
    for (const std::vector<Variant>& call : host->CallsOf(QStringLiteral("Mode")))
        if (!call.empty())
            modes.push_back(call[0].AsI4());
    EXPECT_EQ(modes, (std::vector<int32_t>{2, 1}));
    std::vector<std::vector<int32_t>> viewModes;
    for (const std::vector<Variant>& call : view->CallsOf(QStringLiteral("SetMode")))
        viewModes.push_back({call[0].AsI4(), call[1].AsI4(), call[2].AsI4()});
    std::vector<std::vector<int32_t>> expected;
    // For index 2 the expected calls are {2, 0, 3} and then {1, 4, 1}; for index -1 only the
    // restoring {1, 4, 1} remains.
    if (c.turnedToPerspective)
        expected.push_back({2, 0, 3});
    expected.push_back({1, 4, 1});
    EXPECT_EQ(viewModes, expected);
    EXPECT_EQ(view->CallsOf(QStringLiteral("SelectPredefinedViewing3D")).size(), c.turnedToPerspective ? 1u : 0u);
    // The picture is the view's size, rendered as the global settings say.
    EXPECT_EQ(settings->CallsOf(QStringLiteral("width")).back()[0].AsI4(), 64);
    // The last recorded call counts, because that is the value in force after any earlier
    // assignment.
    EXPECT_EQ(settings->CallsOf(QStringLiteral("Oversampling")).back()[0].AsI4(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewPictureTest, testing::ValuesIn(kViewPictures),
                         [](const auto& info) {
                             // GoogleTest accepts only ASCII letters, digits and underscores in
                             // these names, so "a viewpoint in perspective" becomes
                             // "a_viewpoint_in_perspective". Names that differ only in punctuation
                             // would collide. The cast matters because isalnum is undefined for
                             // negative char values.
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
    // The adapter asks the fixture's host, not the model's application, so the model's Buildings
    // object is handed over to it.
    host->Set(QStringLiteral("Buildings"), Variant(buildings->Dispatch()));
    Connect();
    DomalProjectLink adapter(*link, *document.document);

    struct Case
    {
        const char* name;
        std::vector<StoredHostKey> walls;
        std::vector<std::pair<int32_t, int32_t>> records; // element id, side index
    };
    // A wall side that is gone is merely skipped, but a room that is gone empties the whole
    // result: with {5, 1, actFloor} in front, wall 7 is not returned although the host still has
    // it.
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
        // Comparing pairs in a vector checks order and count as well: support 21 stored before
        // wall 7 must also come back before it.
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
    // Names the document the event leads to; its opening in the journal is the visible sign that
    // the event was handled.
    hostProject->tilingOfSide = QStringLiteral("dum_2.xml");
    const auto opened = [this] {
        return hostProject->journal.contains(QStringLiteral("OpenProjectDocument(dum_2.xml)"));
    };
    // The changed wall has the id of the second stored side, so the event concerns an element the
    // running lookup is about to return.
    platform::Ref<fakehost::Object> changed = fakehost::Make("IWall", &journal);
    changed->Set(QStringLiteral("id"), Variant(int32_t(7))).Set(QStringLiteral("Thickness"), Variant(0.2f));
    // The storey's walls answer as before; the first ask lets the event in.
    const std::optional<HostObject> storyWalls = HostObject(model.story).Object(dmconn::dispid::IStory::Walls);
    ASSERT_TRUE(storyWalls);
    // Shared between the test and the stored callback, which can write through the pointer
    // although its captures are const.
    const auto sent = std::make_shared<bool>(false);
    model.story->SetLater(QStringLiteral("Walls"), [this, sent, changed, answer = Variant(storyWalls->Dispatch())] {
        // The flag is set before Fire runs, so a further ask for the walls, even one made during
        // Fire, does not send a second event.
        if (!std::exchange(*sent, true))
            Fire(dmconn::dispid::DomalEvents::ChangeNotify,
                 {Variant(platform::Ref<platform::DispatchObject>(changed)), Variant(int32_t(0x1f))});
        return answer;
    });

    const CDomalSideRecordList sides = adapter.SidesOfStoredOutlines({{21, 1, actSupport}, {7, 1, actWall}}, {});
    // Without this check the test would pass even if the lookup had not asked for the storey's
    // walls and no event had been sent.
    ASSERT_TRUE(*sent);
    std::vector<std::pair<int32_t, int32_t>> records;
    for (const auto& side : sides)
        records.emplace_back(side->elementId, side->sideIndex);
    EXPECT_EQ(records, (std::vector<std::pair<int32_t, int32_t>>{{21, 1}, {7, 1}}));
    EXPECT_FALSE(opened()) << "handled inside the lookup";

    // The wait ends as soon as the document is opened; the limit of 30 seconds turns a lost event
    // into a failed check instead of a hang.
    const QDeadlineTimer deadline(30'000);
    while (!opened() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(opened());
}

// A host event that arrives while a host project's list is opened, between
// the calls into the host that lay its documents in turn through the one
// document: the list opens whole, and the event (which would open another
// document over the one being laid, or empty it) is handled afterwards.
struct ListOpeningCase
{
    const char* name;
    // The host member during whose call the event arrives, and which call.
    const char* during;
    // Counted from 1: the counter is raised before it is compared.
    size_t call;
    bool doubleClick;
};

// GoogleTest finds this by argument type and prints the case's name; otherwise it would dump the
// struct's bytes.
void PrintTo(const ListOpeningCase& c, std::ostream* os) { *os << c.name; }

class ListOpeningTest : public LinkFixture, public testing::WithParamInterface<ListOpeningCase>
{
protected:
    // Wall 7's side 1 as a stored document of the list's folder.
    void WriteDocument(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the document.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The two segments meet at (3020, 20): 3000 across from (20, 20), then 2500 along y to
        // (3020, 2520). The document's 3040 by 2540 leaves 20 around them.
        file.write(R"(<QuarnDoc width="3040" height="2540"><WallList>)"
                   R"(<Wall id="7" sideIndex="1" constructionType="2" height="0">)"
                   R"(<Segment i="0" type="0" aX="20" aY="20" bX="20" bY="20" cX="3020" cY="20" dX="3020" dY="20"/>)"
                   R"(<Segment i="1" type="0" aX="3020" aY="20" bX="3020" bY="20" cX="3020" cY="2520")"
                   R"( dX="3020" dY="2520"/>)"
                   R"(</Wall></WallList></QuarnDoc>)");
    }

    // What the event did: the other laying opened, or the link reset for
    // another host project (string 23).
    bool EventHandled(const ListOpeningCase& c) const
    {
        if (c.doubleClick)
            return hostProject->journal.contains(QStringLiteral("OpenProjectDocument(dum_2.xml)"));
        const auto& shown = document.ui.messages();
        return std::any_of(shown.begin(), shown.end(), [](const auto& message) { return message.stringId == 23u; });
    }

    void SendEvent(const ListOpeningCase& c)
    {
        if (c.doubleClick) {
            platform::Ref<fakehost::Object> object3d = fakehost::Make("IObject3D", &journal);
            // The part before the colon is the document to open, as EventHandled looks for
            // dum_2.xml.
            object3d->Set(QStringLiteral("Name"), Variant(QStringLiteral("dum_2.xml:3")));
            Variant redrawObject(false);
            Variant redrawAll(false);
            Fire(dmconn::dispid::DomalEvents::Object3DDoubleClicked,
                 {Variant(platform::Ref<platform::DispatchObject>(object3d)),
                  Variant(platform::Ref<platform::DispatchObject>()), Variant::ByRef(&redrawObject),
                  Variant::ByRef(&redrawAll)});
            return;
        }
        // Both values are set before firing, so the event finds an open list and a project other
        // than "Dum" whenever it is handled.
        hostProject->listOpen = true;
        hostProject->hostProject = QStringLiteral("Chata");
        Fire(dmconn::dispid::DomalEvents::NewCurrentProject, {});
    }

    QTemporaryDir folder;
};

TEST_P(ListOpeningTest, AHostEventWaitsUntilTheListIsOpen)
{
    const ListOpeningCase& c = GetParam();
    ElementModel model;
    const std::optional<HostObject> buildings =
        HostObject(model.application).Object(dmconn::dispid::IDomal::Buildings);
    ASSERT_TRUE(buildings);
    host->Set(QStringLiteral("Buildings"), Variant(buildings->Dispatch()));
    Connect();
    DomalProjectLink adapter(*link, *document.document);
    // Declared after the adapter and therefore destroyed before it, so the link pointer stays
    // valid for the list's whole life.
    CQuarnDomalProject list(*document.document);
    list.SetLink(&adapter);
    const QString listPath = folder.filePath(QStringLiteral("Dum.xml"));
    QFile listFile(listPath);
    ASSERT_TRUE(listFile.open(QIODevice::WriteOnly));
    // Two documents are needed so that there is still one to lay after the first has been loaded.
    listFile.write(R"(<?xml version="1.0" encoding="UTF-8"?><QuarnDomalProject domalProject="Dum" lastIndex="2">)"
                   R"(<QuarnDocList><QuarnDoc fileName="dum_0.xml" count="0"/>)"
                   R"(<QuarnDoc fileName="dum_1.xml" count="0"/>)"
                   R"(</QuarnDocList></QuarnDomalProject>)");
    // Closing flushes the text to disk, where OpenProjectList reads it through the path.
    listFile.close();
    for (const char* name : {"dum_0.xml", "dum_1.xml"})
        WriteDocument(GetProjectFolder(listPath) + QString::fromLatin1(name));
    size_t calls = 0;
    host->SetLater(QString::fromLatin1(c.during), [this, &c, &calls] {
        // Equality, not "at least", sends the event once however many calls follow.
        if (++calls == c.call)
            SendEvent(c);
        return Variant();
    });

    EXPECT_TRUE(list.OpenProjectList(listPath, QStringLiteral("Dum"), false));
    // If the chosen call were not reached, no event would be sent and the check that it was not
    // handled early would prove nothing.
    ASSERT_GE(calls, c.call) << "the opening never reached the call";
    // Each document went through the transfer (without areas, each leaves
    // the list), and the last one stays open.
    EXPECT_EQ(hostProject->journal.filter(QStringLiteral("RemoveInvalidDocs")),
              (QStringList{QStringLiteral("RemoveInvalidDocs(dum_0.xml)"),
                           QStringLiteral("RemoveInvalidDocs(dum_1.xml)")}));
    EXPECT_EQ(QFileInfo(document.document->PathName()).fileName(), QStringLiteral("dum_1.xml"));
    EXPECT_FALSE(EventHandled(c)) << "handled inside the opening";

    const QDeadlineTimer deadline(30'000);
    while (!EventHandled(c) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(EventHandled(c));
}

// These names are already valid test names, so they are used unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ListOpeningTest,
                         testing::Values(
                             ListOpeningCase{"DoubleClickAfterTheFirstDocumentLoaded", "SetProgressbarSubTitle", 2, true},
                             ListOpeningCase{"NewHostProjectAfterTheFirstDocumentLoaded", "SetProgressbarSubTitle", 2,
                                             false},
                             ListOpeningCase{"DoubleClickWhileTheProgressBarStarts", "StartProgressbar", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
