// The program in host-macro mode against the stand-in host: it connects over
// the session bus (or reports that no host runs), takes a wall side and a
// room's floor from the host's building, lays an area on each and carries
// them into the host with the transfer command, twice; it lets go when the
// host ends, and no other bus client reaches its event sink.
#include "BuildPaths.h"
#include "CDomalEventHandler.h"
#include "HostCollections.h"
#include "HostRooms.h"

#include "CMainFrame.h"
#include "CProjectDocumentLink.h"
#include "CQuarnApp.h"
#include "BusName.h"
#include "CommandIds.h"
#include "DomalDispids.h"
#include "ElementRecords.h"
#include "IDesignView.h"
#include "RecordingHostProject.h"
#include "area/CRectTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "doc/DocumentSetUp.h"
#include "host/CDialogToDomal.h"
#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Storey 10 of a house: a room of four walls from (1,1), (5,1), (5,4),
// (1,4), their first sides facing the room, a door 0.9 x 2.0 in the first
// wall 1.45 along it and a window 1.0 x 1.2 over a 0.9 parapet 3.0 along it
// (the stand-in places an opening by its plan x: 2.45 and 4.0). In the room
// a type-1 support to the ceiling at (2, 2) and a chimney short of it at
// (4, 3), both 0.6 x 0.2 turned a quarter, and an upstand beam 2.0 x 0.2
// from (1.5, 2.5); a ceiling opening reaches into the room over its corner
// (5, 4). Storey 11 above it. Metres; %1, %2 and %3 are the support's,
// chimney's and beam's records.
constexpr char kHouse[] = R"({
  "project": {"name": "Rodinny dum", "mode": 2, "state": 3, "currentStory": 200},
  "buildings": [{"handle": 100, "name": "Dum", "stories": [
    {"handle": 200, "id": 10, "name": "Prizemi", "type": 3, "level": 0.0, "height": 2.5,
     "walls": [
       {"handle": 300, "type": 0, "start": [1, 1], "end": [5, 1], "thickness": 0.3, "height": 2.5,
        "sides": [{"handle": 301, "bottom": 0, "top": 2.5}, {"handle": 302, "bottom": 0, "top": 2.5, "outside": true}],
        "openings": [{"handle": 400, "kind": "door", "position": 2.45, "width": 0.9, "height": 2.0, "sides": [301, 302],
                      "left": [[-0.45, 0], [0.45, 0], [0.45, 2.0], [-0.45, 2.0]], "depths": [0.3, 0.3]},
                     {"handle": 410, "kind": "window", "position": 4.0, "width": 1.0, "height": 1.2, "parapet": 0.9,
                      "sides": [301, 302], "left": [[-0.5, 0.9], [0.5, 0.9], [0.5, 2.1], [-0.5, 2.1]],
                      "depths": [0.3, 0.3]}]},
       {"handle": 310, "type": 0, "start": [5, 1], "end": [5, 4], "thickness": 0.3, "height": 2.5,
        "sides": [{"handle": 311, "bottom": 0, "top": 2.5}, {"handle": 312, "bottom": 0, "top": 2.5, "outside": true}]},
       {"handle": 320, "type": 0, "start": [5, 4], "end": [1, 4], "thickness": 0.3, "height": 2.5,
        "sides": [{"handle": 321, "bottom": 0, "top": 2.5}, {"handle": 322, "bottom": 0, "top": 2.5, "outside": true}]},
       {"handle": 330, "type": 0, "start": [1, 4], "end": [1, 1], "thickness": 0.3, "height": 2.5,
        "sides": [{"handle": 331, "bottom": 0, "top": 2.5}, {"handle": 332, "bottom": 0, "top": 2.5, "outside": true}]}],
     "rooms": [{"handle": 500, "name": "Obyvak", "outline": [[1, 1], [5, 1], [5, 4], [1, 4]]}],
     "outlines": [{"handle": 900, "room": 500, "inner": true, "sides": [301, 311, 321, 331]}],
     "supports": [{"handle": 1000, "room": 500, "record": "%1"}],
     "chimneys": [{"handle": 1010, "room": 500, "record": "%2"}],
     "beams": [{"handle": 1020, "record": "%3"}],
     "ceilingOpenings": [{"handle": 1030, "outline": [[4.5, 3.5], [6, 3.5], [6, 5]]}]},
    {"handle": 201, "id": 11, "name": "Patro", "type": 4, "level": 2.8, "height": 2.5}]}]
})";

template<class Record>
QString Hex(const Record& record)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&record), sizeof record).toHex());
}

// A support's or chimney's footprint: 0.6 wide, 0.2 deep, turned a quarter
// (the host's record keeps degrees).
template<class Record>
void QuarterTurnedFootprint(Record& record, float height, bool toCeiling)
{
    record.thickness = 0.2f;
    record.width = 0.6f;
    record.height = height;
    record.angle = 90.0f;
    record.toCeiling = toCeiling ? 1 : 0;
}

// The house with its elements' records as the host keeps them: positions
// and a beam's corners after the record.
QByteArray HouseFixture()
{
    dmconn::SupportBuffer support{};
    support.record.type = 1;
    QuarterTurnedFootprint(support.record, 2.5f, true);
    support.x = 2.0f;
    support.y = 2.0f;
    dmconn::ChimneyRecord chimney{};
    QuarterTurnedFootprint(chimney, 1.5f, false);
    chimney.x = 4.0f;
    chimney.y = 3.0f;
    dmconn::BeamRecord beam{};
    beam.length = 2.0f;
    beam.thickness = 0.2f;
    beam.height = 0.3f;
    beam.overbeam = 1;
    // The beam's buffer: its record, then its four corners.
    const float corners[8] = {1.5f, 2.5f, 3.5f, 2.5f, 3.5f, 2.7f, 1.5f, 2.7f};
    static_assert(sizeof beam + sizeof corners == sizeof(dmconn::BeamBuffer));
    return QString::fromLatin1(kHouse).arg(Hex(support), Hex(chimney), Hex(beam) + Hex(corners)).toUtf8();
}

constexpr int32_t kWall = 300;
constexpr int32_t kRoom = 500;

// The program started in host-macro mode with the build's bundle, answering
// through scripted services.
class HostMacroProgram : public testing::Test
{
protected:
    void StartProgram()
    {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/QuarnRes.rcc"),
                                m_programFolder.filePath(QStringLiteral("QuarnRes.rcc"))));
        m_app = std::make_unique<CQuarnApp>(m_ui, m_launcher, m_programFolder.path(), m_runtime.path());
        m_app->SetSplashDelay(0);
        ASSERT_TRUE(m_app->InitInstance({QStringLiteral("as_domal_macro")}));
    }

    QTemporaryDir m_programFolder;
    QTemporaryDir m_runtime;
    platform::ScriptedUiServices m_ui;
    platform::RecordingProcessLauncher m_launcher;
    std::unique_ptr<CQuarnApp> m_app;
};

TEST_F(HostMacroProgram, WithoutAHostTheConnectionFailsWithItsText)
{
    StartProgram();
    EXPECT_FALSE(m_app->ConnectToHost());
    EXPECT_EQ(m_app->hostLinkErrorCode, 1);
    EXPECT_EQ(m_app->hostLinkErrorText, QStringLiteral("Chyba: Failed creating Domal dispatch!\n\n"));
}

// The program connected to the stand-in host serving the house.
class HostTransferRoad : public HostMacroProgram
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile fixture(m_folder.filePath(QStringLiteral("house.json")));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(HouseFixture());
        fixture.close();
        m_host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_host.start(QString::fromUtf8(DOMALSIM_PATH), {QStringLiteral("--fixture"), fixture.fileName(),
                                                     QStringLiteral("--journal"), JournalPath()});
        ASSERT_TRUE(m_host.waitForStarted());
        while (!m_host.canReadLine() && m_host.state() == QProcess::Running)
            m_host.waitForReadyRead(-1);
        ASSERT_EQ(m_host.readLine().trimmed(), QByteArray("ready"));
        StartProgram();
        ASSERT_TRUE(m_app->ConnectToHost()) << m_app->hostLinkErrorText.toStdString();
        m_link = dynamic_cast<CDomalEventHandler*>(Document().Host().HostLink());
        ASSERT_NE(m_link, nullptr);
    }

    void TearDown() override
    {
        m_app.reset();
        m_host.closeWriteChannel();
        m_host.waitForFinished(-1);
        // A leak the host's sanitizers found at its end shows in its exit
        // code; the report is in the test's output.
        EXPECT_EQ(m_host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_host.exitCode(), 0) << "the host ended with a fault (see its report above)";
    }

    CQuarnDoc& Document() const { return *dynamic_cast<CProjectDocumentLink*>(m_app->Document())->Document(); }
    QString JournalPath() const { return m_folder.filePath(QStringLiteral("journal.jsonl")); }

    QList<QJsonObject> Journal() const
    {
        QFile file(JournalPath());
        QList<QJsonObject> lines;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    lines.append(QJsonDocument::fromJson(line).object());
        return lines;
    }

    // The flags of every object of the host's classes by its name, as the
    // host answers them.
    std::map<QString, int32_t> ObjectFlags() const
    {
        namespace dispid = dmconn::dispid;
        std::map<QString, int32_t> flags;
        ForEachItemOf(m_link->Application(), dispid::IDomal::DesignObjectConstructors,
                      {dispid::IObjectConstructorCollection::Count, dispid::IObjectConstructorCollection::Item},
                      [&](const HostObject& constructor) {
                          return ForEachItemOf(
                              constructor, dispid::IObjectConstructor::Objects,
                              {dispid::IObject3DCollection::Count, dispid::IObject3DCollection::Item},
                              [&](const HostObject& object) {
                                  flags[object.String(dispid::IObject3D::Name).value_or(QString())] =
                                      object.Long(dispid::IObject3D::Flags).value_or(-1);
                                  return true;
                              });
                      });
        return flags;
    }

    // A project of the host's wall side and the room's floor, an area laid
    // over each, listed in the host project as "byt_1.xml".
    void OpenHostProject()
    {
        CQuarnDoc& document = Document();
        const ProjectContent& content = std::as_const(document).Project();
        auto listed = std::make_unique<RecordingHostProject>();
        listed->hostProject = m_link->GetCurrentProjectName();
        document.Host().SetHostProject(std::move(listed));
        CDomalSideRecordList records;
        CDomalSide* side = m_link->Elements().FindSideById(m_link->Application(), kWall, 1, actWall);
        ASSERT_NE(side, nullptr);
        records.push_back(side->BuildSideRecord(std::as_const(document).Settings().paveSettings.thickness));
        ASSERT_NE(records.back(), nullptr);
        records.push_back(std::make_unique<CDomalSideRecord>(actFloor, kRoom, 1));
        ASSERT_TRUE(FindRoom(m_link->Application(), kRoom, *records.back(), true));
        document.Host().NewFromDomalSide(records, true);
        ASSERT_EQ(content.walls.size(), 2u);
        for (const auto& wall : content.walls) {
            const QRect bounds = wall->Bounds();
            auto* area = new CRectTileArea(document);
            area->SetCorner(true, bounds.x(), bounds.y());
            area->SetCorner(true, bounds.x() + bounds.width(), bounds.y() + bounds.height());
            DocumentSetUp(document).AddTileArea(area, false, false);
            m_areaIds.insert(area->iID);
        }
        document.SetPathName(m_folder.filePath(QStringLiteral("byt_1.xml")));
        document.SetModifiedFlag(false);
    }

    // Command 32863 answered "Aktualizovat": the unchanged project goes over again.
    void Transfer()
    {
        m_ui.answerDialog(CDialogToDomal::kThirdAnswer, {}, QStringLiteral("CDialogToDomal"));
        EXPECT_TRUE(m_app->MainFrame()->View()->OnCommand(cmd::kTransferToDomal));
        EXPECT_TRUE(m_ui.problems().isEmpty()) << m_ui.problems().join(' ').toStdString();
    }

    QTemporaryDir m_folder;
    QProcess m_host;
    CDomalEventHandler* m_link = nullptr;
    std::set<int32_t> m_areaIds;
};

QString Function(const QJsonObject& line) { return line.value(QLatin1String("function")).toString(); }
bool IsSlot(const QJsonObject& line, const char* table, int slot)
{
    return line.value(QLatin1String("table")).toString() == QLatin1String(table) &&
           line.value(QLatin1String("slot")).toInt() == slot;
}

// StartMe comes before any other member that reaches the host: the client's
// start is the host's first slot call, and the project's name read after it.
TEST_F(HostTransferRoad, TheClientIsStartedBeforeTheHostIsAskedAnything)
{
    QList<QJsonObject> slotCalls;
    for (const QJsonObject& line : Journal())
        if (line.contains(QLatin1String("table")))
            slotCalls.append(line);
    ASSERT_FALSE(slotCalls.isEmpty());
    EXPECT_TRUE(IsSlot(slotCalls.first(), "HostModelCallbacks", 0));
    EXPECT_FALSE(m_link->HostProjectName().isEmpty());
    EXPECT_EQ(m_link->HostProjectName(), m_link->GetCurrentProjectName());
}

// The wall side and the floor laid side by side: the side 4000 x 2500 with
// its door and window, the room's floor 4000 x 3000 after it with the
// support's, chimney's and upstand beam's footprints cut out (model units,
// y downward).
TEST_F(HostTransferRoad, TheHostsWallSideAndFloorBecomeTheProjectsOutlines)
{
    OpenHostProject();
    const CQuarnDoc& document = Document();
    std::vector<QRect> walls;
    for (const auto& wall : document.Project().walls)
        walls.push_back(wall->Bounds());
    std::vector<QRect> openings;
    for (const auto& opening : document.Project().openings)
        openings.push_back(opening->Bounds());
    EXPECT_EQ(walls, (std::vector<QRect>{QRect(QPoint(20, 520), QPoint(4019, 3019)),
                                         QRect(QPoint(4070, 20), QPoint(8069, 3019))}));
    EXPECT_EQ(openings, (std::vector<QRect>{QRect(QPoint(1020, 1020), QPoint(1919, 3019)),
                                            QRect(QPoint(2520, 920), QPoint(3519, 2119)),
                                            QRect(QPoint(4970, 1720), QPoint(5169, 2319)),
                                            QRect(QPoint(6970, 720), QPoint(7169, 1319)),
                                            QRect(QPoint(4570, 1320), QPoint(6569, 1519))}));
}

// A hole of a room's face: the host element it stands for (0 for a ceiling
// opening) and its corners in millimetres from the outline's corner.
struct FaceHole
{
    int32_t elementId;
    std::vector<QPoint> corners;
    bool operator==(const FaceHole&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FaceHole& hole)
{
    out << hole.elementId << ':';
    for (const QPoint& p : hole.corners)
        out << " (" << p.x() << ", " << p.y() << ')';
    return out;
}

struct RoomFaceCase
{
    std::string name;
    bool floor;
    std::vector<FaceHole> holes;
};

std::ostream& operator<<(std::ostream& out, const RoomFaceCase& c) { return out << c.name; }

const FaceHole kSupportHole{1000, {{1100, 700}, {1100, 1300}, {900, 1300}, {900, 700}}};
const FaceHole kChimneyHole{1010, {{3100, 1700}, {3100, 2300}, {2900, 2300}, {2900, 1700}}};
const FaceHole kBeamHole{1020, {{500, 1500}, {2500, 1500}, {2500, 1700}, {500, 1700}}};
const FaceHole kCeilingOpeningHole{0, {{3500, 2500}, {5000, 2500}, {5000, 4000}}};

class HostRoomFaces : public HostTransferRoad, public testing::WithParamInterface<RoomFaceCase>
{
};

// The room's floor or ceiling read from the host over the bus: the outline
// from the corner of its walls, and the holes of what stands in it. The
// floor of the lowest storey has no ceiling openings below it; only the
// support reaches the ceiling; the upstand beam stands on the floor.
TEST_P(HostRoomFaces, OutlineAndHolesOfTheFace)
{
    const RoomFaceCase& c = GetParam();
    CDomalSideRecord record(c.floor ? actFloor : actCeiling, kRoom, c.floor ? 1 : 0);
    ASSERT_TRUE(FindRoom(m_link->Application(), kRoom, record, c.floor));

    const auto millimetres = [](const HostPoint& p) { return QPoint(qRound(p.x * 1000), qRound(p.y * 1000)); };
    std::vector<QPoint> outline;
    std::transform(record.outline.begin(), record.outline.end(), std::back_inserter(outline), millimetres);
    EXPECT_EQ(outline, (std::vector<QPoint>{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}));
    std::vector<FaceHole> holes;
    for (const CSideOutline& hole : record.holes) {
        holes.push_back({hole.elementId, {}});
        std::transform(hole.points.begin(), hole.points.end(), std::back_inserter(holes.back().corners), millimetres);
    }
    EXPECT_EQ(holes, c.holes);
}

INSTANTIATE_TEST_SUITE_P(Room, HostRoomFaces,
                         testing::Values(RoomFaceCase{"Floor", true, {kSupportHole, kChimneyHole, kBeamHole}},
                                         RoomFaceCase{"Ceiling", false, {kCeilingOpeningHole, kSupportHole}}),
                         [](const testing::TestParamInfo<RoomFaceCase>& info) { return info.param.name; });

TEST_F(HostTransferRoad, EachAreaBecomesANamedTexturedObjectAndASecondRunReplacesThem)
{
    OpenHostProject();
    CommandState state;
    ASSERT_TRUE(m_app->MainFrame()->View()->OnUpdateCommand(cmd::kTransferToDomal, state));
    ASSERT_TRUE(state.enabled);
    Transfer();
    const QList<QJsonObject> first = Journal();

    // Per area a class named "<entry>:<area id>" of textured faces, and one
    // object of it flagged 0x71.
    std::set<QString> names;
    std::set<int64_t> objects;
    // Each texture picture the faces name, by its size in pixels.
    std::set<std::pair<int, int>> pictures;
    QList<int64_t> progress;
    for (const QJsonObject& line : first) {
        const QJsonArray args = line.value(QLatin1String("args")).toArray();
        if (IsSlot(line, "HostConstructorCallbacks", 1))
            names.insert(args.at(1).toString());
        if (IsSlot(line, "HostObject3DCallbacks", 0))
            objects.insert(line.value(QLatin1String("result")).toInteger());
        if (IsSlot(line, "HostStatusCallbacks", 4))
            progress.append(args.at(0).toInteger());
        if (Function(line) == QLatin1String("dqAreaObjAddPolExt") &&
            args.at(7).toString().startsWith(m_link->TextureFolder()))
            pictures.insert({args.at(8).toArray().at(0).toInt(), args.at(8).toArray().at(1).toInt()});
    }
    std::set<QString> expected;
    std::map<QString, int32_t> expectedFlags;
    for (int32_t id : m_areaIds) {
        expected.insert(QStringLiteral("byt_1.xml:%1").arg(id));
        expectedFlags[QStringLiteral("byt_1.xml:%1").arg(id)] = 0x71;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(objects.size(), m_areaIds.size());
    EXPECT_EQ(ObjectFlags(), expectedFlags);
    // The wall side's 4000 x 2500 mm and the floor's 4000 x 3000 mm at half
    // the size (the default texture quality).
    EXPECT_EQ(pictures, (std::set<std::pair<int, int>>{{2000, 1250}, {2000, 1500}}));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 100);
    EXPECT_TRUE(QDir(m_link->TextureFolder()).entryList(QDir::Files).isEmpty());

    // The second run removes the first run's objects before it makes any class.
    Transfer();
    const QList<QJsonObject> second = Journal().mid(first.size());
    std::set<int64_t> deleted;
    for (const QJsonObject& line : second) {
        if (IsSlot(line, "HostConstructorCallbacks", 1))
            break;
        if (IsSlot(line, "HostObject3DCallbacks", 2))
            deleted.insert(line.value(QLatin1String("args")).toArray().at(0).toInteger());
    }
    EXPECT_EQ(deleted, objects);
}

// Another client of the bus calls ProgramExit on every object the program
// could have handed out: none answers it, and the link stays connected.
TEST_F(HostTransferRoad, OnlyTheHostReachesTheLinksEventSink)
{
    const QString script = QStringLiteral(R"(
import dbus, sys
bus = dbus.SessionBus()
answers = set()
for n in range(1, 65):
    try:
        bus.call_blocking(sys.argv[1], sys.argv[2], 'org.quarn.Automation', 'Invoke', 'oiua(qv)',
                          (sys.argv[2] + '/o%d' % n, 1, 1, []))
        answers.add('answered')
    except dbus.exceptions.DBusException as error:
        answers.add(error.get_dbus_name())
print(' '.join(sorted(answers)))
)");
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), script, QDBusConnection::sessionBus().baseService(),
                  QString::fromLatin1(platform::kAutomationPath)});
    ASSERT_TRUE(python.waitForStarted());
    // The program answers the bus while the other client runs.
    while (python.state() != QProcess::NotRunning)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray("org.quarn.Automation.Error.UnknownObject"));
    EXPECT_FALSE(m_link->IsDisconnected());
}

// The host ending tells the link (ProgramExit): it lets go of the host and
// asks the host nothing more.
TEST_F(HostTransferRoad, TheHostsEndDisconnectsTheLink)
{
    m_host.closeWriteChannel();
    while (m_host.state() == QProcess::Running)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(m_host.exitCode(), 0);
    EXPECT_TRUE(m_link->IsDisconnected());
    EXPECT_TRUE(m_link->Application().IsNull());
    EXPECT_TRUE(m_link->GetCurrentProjectName().isEmpty());
}

} // namespace
