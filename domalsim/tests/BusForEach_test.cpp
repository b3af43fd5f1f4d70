// A client's For Each over a collection of the host, walked as a script
// walks it (one Next at a time), while the client or the host deletes the
// items it walks and adds new ones: the walk hands out every item the
// collection had when it began that is still there, in order, skips none
// because another went, and never one added since.
#include "BuildPaths.h"
#include "HostFixtures.h"

#include "BusEndpoint.h"
#include "DispatchDriver.h"
#include "DispatchObject.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "EnumVariant.h"
#include "HResult.h"
#include "SafeArray.h"
#include "Variant.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
namespace typelib = dmconn::typelib;
namespace dispid = dmconn::dispid;

// One building of three stories; on the ground floor four walls (the first
// with two doors), two rooms, two supports and two chimneys; two 3D objects.
constexpr char kFourWalls[] = R"({
  "project": {"name": "Ctyri steny", "mode": 2, "state": 3, "currentStory": 200},
  "buildings": [{"handle": 100, "name": "Dum", "stories": [
    {"handle": 200, "name": "Prizemi", "type": 3, "level": 0.0, "height": 260.0,
     "walls": [{"handle": 300, "type": 0, "start": [0, 0], "end": [400, 0], "thickness": 30, "height": 260,
                "sides": [{"handle": 301, "top": 260}, {"handle": 302, "top": 260, "outside": true}],
                "openings": [{"handle": 400, "kind": "door", "position": 100, "width": 90, "height": 200},
                             {"handle": 401, "kind": "door", "position": 300, "width": 80, "height": 200}]},
               {"handle": 310, "type": 0, "start": [400, 0], "end": [400, 300], "thickness": 30, "height": 260,
                "sides": [{"handle": 311, "top": 260}]},
               {"handle": 320, "type": 0, "start": [400, 300], "end": [0, 300], "thickness": 30, "height": 260,
                "sides": [{"handle": 321, "top": 260}]},
               {"handle": 330, "type": 0, "start": [0, 300], "end": [0, 0], "thickness": 30, "height": 260,
                "sides": [{"handle": 331, "top": 260}]}],
     "rooms": [{"handle": 500, "name": "Kuchyne", "outline": [[0, 0], [200, 0], [200, 300], [0, 300]]},
               {"handle": 501, "name": "Pokoj", "outline": [[200, 0], [400, 0], [400, 300], [200, 300]]}],
     "supports": [{"handle": 1110}, {"handle": 1111}],
     "chimneys": [{"handle": 1140}, {"handle": 1141}]},
    {"handle": 201, "name": "Patro", "type": 4, "level": 290.0, "height": 250.0},
    {"handle": 202, "name": "Podkrovi", "type": 4, "level": 540.0, "height": 250.0}]}],
  "constructors": [{"handle": 5000, "name": "Stul", "materials": 1, "instances": [6000, 6001]}],
  "worldObjects": [{"handle": 6000, "constructor": 5000, "name": "Stul"},
                   {"handle": 6001, "constructor": 5000, "name": "Stul"}]
})";

class Client {
public:
    Client()
    {
        EXPECT_EQ(m_domal.CreateDispatch(m_endpoint, QStringLiteral("Domal.Application.1")), S_OK);
        EXPECT_TRUE(m_domal
                        .InvokeHelper(dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                      {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                        .Succeeded());
    }

    const DispatchDriver& Domal() const { return m_domal; }
    DispatchDriver Story() const { return Get(m_domal, dispid::IDomal::CurrentStory); }
    static DispatchDriver Get(const DispatchDriver& object, DISPID member)
    {
        return DispatchDriver(object.GetProperty(member).value.AsObject());
    }
    static DispatchDriver Call(const DispatchDriver& object, DISPID member, const std::vector<Variant>& arguments = {})
    {
        return DispatchDriver(object.InvokeHelper(member, DISPATCH_METHOD, arguments).value.AsObject());
    }

private:
    BusEndpoint m_endpoint{QDBusConnection::sessionBus()};
    DispatchDriver m_domal;
};

// A collection kind the client walks: how it reaches a collection of the
// kind, takes the item the walk stands at out of it and puts a new item in.
struct CollectionKind {
    const char* name;
    // The collection's interface: its items' interface is its Item's.
    const char* interface;
    std::function<DispatchDriver(const Client&)> collection;
    // The items are objects of the host's building, which its user may
    // delete in the host.
    bool ofTheBuilding;
    // The client takes the item out; unset: it calls the item's member
    // that deletes it.
    std::function<void(const Client&, const DispatchDriver& collection, const DispatchDriver& item)> remove;
    // The client puts a new item in; unset where it cannot.
    std::function<void(const Client&, const DispatchDriver& collection)> add;
};

// The interface of the collection's items; null where Item hands out
// IDispatch.
const typelib::InterfaceInfo* ItemInterface(const char* collection)
{
    const typelib::InterfaceInfo& info = *typelib::FindInterface(collection);
    const auto item = std::find_if(info.members.begin(), info.members.end(),
                                   [](const typelib::MemberInfo& member) { return member.dispid == DISPID_VALUE; });
    return item == info.members.end() ? nullptr : typelib::FindInterface(item->resultType);
}

// The member of the items' interface that the library describes as one
// that deletes the object it is called on; null when there is none.
const typelib::MemberInfo* DeletingMember(const typelib::InterfaceInfo* interface)
{
    if (!interface)
        return nullptr;
    for (const typelib::MemberInfo& member : interface->members) {
        if (member.deletes == typelib::DeletesItself)
            return &member;
    }
    return nullptr;
}

// The id of an item that stands for a host object; null for other items.
const typelib::MemberInfo* IdMember(const typelib::InterfaceInfo* interface)
{
    if (!interface)
        return nullptr;
    for (const typelib::MemberInfo& member : interface->members) {
        if (QLatin1String(member.name) == QLatin1String("id") && member.kind == DispatchKind::PropertyGet)
            return &member;
    }
    return nullptr;
}

void DeleteItself(const CollectionKind& kind, const DispatchDriver& item)
{
    const typelib::MemberInfo* member = DeletingMember(ItemInterface(kind.interface));
    ASSERT_NE(member, nullptr) << kind.name;
    std::vector<Variant> arguments;
    for (const typelib::ParamInfo& parameter : typelib::Library().ParamsOf(*member)) {
        EXPECT_EQ(parameter.vt, VT_BOOL) << kind.name << ": a deletion with other arguments than flags";
        arguments.push_back(Variant(false));
    }
    EXPECT_EQ(item.InvokeHelper(member->dispid, DISPATCH_METHOD, arguments).code, S_OK) << kind.name;
}

void PlaceWall(const Client& client, const DispatchDriver&)
{
    const DispatchDriver wall = Client::Call(client.Domal(), dispid::IDomal::NewWall, {Variant(int32_t(0))});
    ASSERT_EQ(client.Story()
                  .InvokeHelper(dispid::IStory::PlaceWall, DISPATCH_METHOD,
                                {Variant(wall.Dispatch()), Variant(100.0f), Variant(100.0f), Variant(200.0f),
                                 Variant(100.0f)})
                  .value.AsBool(),
              VARIANT_TRUE);
}

void PlaceSupport(const Client& client, const DispatchDriver&)
{
    const DispatchDriver support = Client::Call(client.Domal(), dispid::IDomal::NewSupport, {Variant(int32_t(0))});
    ASSERT_EQ(client.Story()
                  .InvokeHelper(dispid::IStory::PlaceSupport, DISPATCH_METHOD,
                                {Variant(support.Dispatch()), Variant(50.0f), Variant(50.0f)})
                  .value.AsBool(),
              VARIANT_TRUE);
}

void AddLine(const Client& client, const DispatchDriver& elements)
{
    const DispatchDriver line = Client::Call(client.Domal(), dispid::IDomal::NewLine, {Variant(int32_t(1))});
    ASSERT_EQ(elements.InvokeHelper(dispid::IGraphics2DCollection::Add, DISPATCH_METHOD, {Variant(line.Dispatch())})
                  .value.AsBool(),
              VARIANT_TRUE);
}

// Three lines in the project's 2D elements.
DispatchDriver ProjectLines(const Client& client)
{
    const DispatchDriver elements = Client::Get(client.Domal(), dispid::IDomal::Graphics2D);
    for (int i = 0; i < 3; ++i)
        AddLine(client, elements);
    return elements;
}

const CollectionKind kCollectionKinds[] = {
    {"WallsOfAStory", "IWallCollection",
     [](const Client& client) { return Client::Get(client.Story(), dispid::IStory::Walls); }, true, {}, &PlaceWall},
    {"SupportsOfAStory", "ISupportCollection",
     [](const Client& client) { return Client::Get(client.Story(), dispid::IStory::Supports); }, true, {}, &PlaceSupport},
    {"ChimneysOfAStory", "IChimneyCollection",
     [](const Client& client) { return Client::Get(client.Story(), dispid::IStory::Chimneys); }, true, {}, {}},
    {"DoorsOfAWall", "IDoorCollection",
     [](const Client& client) {
         const DispatchDriver wall = Client::Call(Client::Get(client.Story(), dispid::IStory::Walls), DISPID_VALUE,
                                                  {Variant(int32_t(1))});
         return Client::Get(wall, dispid::IWall::Doors);
     },
     true, {}, {}},
    {"StoriesOfABuilding", "IStoryCollection",
     [](const Client& client) {
         const DispatchDriver building = Client::Call(Client::Get(client.Domal(), dispid::IDomal::Buildings),
                                                      DISPID_VALUE, {Variant(int32_t(1))});
         return Client::Get(building, dispid::IBuilding::Stories);
     },
     true, {}, {}},
    {"DesignObjects", "IObject3DCollection",
     [](const Client& client) { return Client::Get(client.Domal(), dispid::IDomal::DesignObjects); }, false, {}, {}},
    {"ProjectGraphics2D", "IGraphics2DCollection", &ProjectLines, false,
     [](const Client&, const DispatchDriver& elements, const DispatchDriver& line) {
         EXPECT_EQ(elements
                       .InvokeHelper(dispid::IGraphics2DCollection::Remove, DISPATCH_METHOD, {Variant(line.Dispatch())})
                       .value.AsBool(),
                   VARIANT_TRUE);
     },
     &AddLine},
};

// The collection kinds of which the case can make use.
std::vector<CollectionKind> KindsWhere(bool (*fits)(const CollectionKind&))
{
    std::vector<CollectionKind> kinds;
    std::copy_if(std::begin(kCollectionKinds), std::end(kCollectionKinds), std::back_inserter(kinds), fits);
    return kinds;
}

// Count of every collection interface.
constexpr DISPID kCountDispid = 1;

class BusForEachTest : public testing::TestWithParam<CollectionKind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile fixture(m_folder.filePath(QStringLiteral("house.json")));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(kFourWalls);
        fixture.close();
        // The host's sanitizer reports go to the test's log.
        m_host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ASSERT_TRUE(StartHostUntilReady(m_host, QString::fromUtf8(DOMALSIM_PATH),
                                        {QStringLiteral("--fixture"), fixture.fileName()}));
    }
    void TearDown() override
    {
        if (m_host.state() != QProcess::NotRunning)
            StopHost();
    }

    // Closing its input ends the host; its exit code.
    int StopHost()
    {
        m_host.closeWriteChannel();
        m_host.waitForFinished(-1);
        return m_host.exitStatus() == QProcess::NormalExit ? m_host.exitCode() : -1;
    }

    // The user deletes the item's host object in the host (its id is its
    // handle in this fixture); the bus is served until the host has done it.
    void HostDeletes(const DispatchDriver& item)
    {
        const typelib::MemberInfo* id = IdMember(ItemInterface(GetParam().interface));
        ASSERT_NE(id, nullptr);
        const int32_t handle = item.GetProperty(id->dispid).value.AsI4();
        ASSERT_NE(handle, 0);
        m_host.write(QStringLiteral("{\"delete\":%1}\n").arg(handle).toLatin1());
        while (!m_host.canReadLine() && m_host.state() == QProcess::Running)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ASSERT_EQ(m_host.readLine().trimmed(), QByteArray("done"));
    }

    QTemporaryDir m_folder;
    QProcess m_host;
};

// Items as the client holds them: one proxy per object while it is held,
// so two items are the same object when their proxies are.
using Items = std::vector<Ref<DispatchObject>>;

std::vector<const DispatchObject*> Identities(const Items& items)
{
    std::vector<const DispatchObject*> identities;
    for (const Ref<DispatchObject>& item : items)
        identities.push_back(item.Get());
    return identities;
}

// The collection's items now, by Item from 1 to Count.
Items ItemsOf(const DispatchDriver& collection)
{
    Items items;
    const int32_t count = collection.GetProperty(kCountDispid).value.AsI4();
    for (int32_t index = 1; index <= count; ++index)
        items.push_back(Client::Call(collection, DISPID_VALUE, {Variant(index)}).Dispatch());
    return items;
}

// For Each as a script runs it: Next for one item at a time, the loop's
// body run on each before the next is asked for; the items handed out.
Items WalkOneByOne(const DispatchDriver& collection, const std::function<void(const DispatchDriver&)>& body)
{
    Items visited;
    const DispatchDriver enumerator(collection.GetProperty(DISPID_NEWENUM).value.AsObject());
    EXPECT_TRUE(enumerator.IsAttached());
    for (;;) {
        Variant fetched(int32_t(0));
        const DispatchResult next = enumerator.InvokeHelper(enumvariant::Next, DISPATCH_METHOD,
                                                            {Variant(int32_t(1)), Variant::ByRef(&fetched)});
        const SafeArray* elements = next.value.AsArray();
        if (next.code != S_OK || !elements || elements->ElementCount() != 1 || fetched.AsI4() != 1)
            return visited;
        const DispatchDriver item(elements->At(0).AsObject());
        EXPECT_TRUE(item.IsAttached());
        visited.push_back(item.Dispatch());
        body(item);
    }
}

// For Each x In collection: delete x.
class ClientDeletesTest : public BusForEachTest {};

TEST_P(ClientDeletesTest, TheClientDeletingEachItemItWalksSkipsNone)
{
    {
        const Client client;
        const DispatchDriver collection = GetParam().collection(client);
        ASSERT_TRUE(collection.IsAttached());
        const Items before = ItemsOf(collection);
        ASSERT_GE(before.size(), 2u);
        const Items visited = WalkOneByOne(collection, [&](const DispatchDriver& item) {
            if (GetParam().remove)
                GetParam().remove(client, collection, item);
            else
                DeleteItself(GetParam(), item);
        });
        EXPECT_EQ(Identities(visited), Identities(before));
        EXPECT_EQ(collection.GetProperty(kCountDispid).value.AsI4(), 0);
    }
    EXPECT_EQ(StopHost(), 0);
}

// The user deletes, in the host, each item as soon as the client's walk
// has it; the client's walk goes on with the next.
class HostDeletesTest : public BusForEachTest {};

TEST_P(HostDeletesTest, TheHostDeletingEachItemHandedOutSkipsNone)
{
    {
        const Client client;
        const DispatchDriver collection = GetParam().collection(client);
        const Items before = ItemsOf(collection);
        ASSERT_GE(before.size(), 2u);
        const Items visited = WalkOneByOne(collection, [&](const DispatchDriver& item) { HostDeletes(item); });
        EXPECT_EQ(Identities(visited), Identities(before));
        EXPECT_EQ(collection.GetProperty(kCountDispid).value.AsI4(), 0);
    }
    EXPECT_EQ(StopHost(), 0);
}

// At its first item the walk's body deletes it and puts a new item in: the
// count stays, the other items are all visited and the new one is not.
class DeleteThenAddTest : public BusForEachTest {};

TEST_P(DeleteThenAddTest, AnItemPutInAfterADeleteIsNotVisited)
{
    {
        const Client client;
        const DispatchDriver collection = GetParam().collection(client);
        const Items before = ItemsOf(collection);
        ASSERT_GE(before.size(), 2u);
        bool first = true;
        const Items visited = WalkOneByOne(collection, [&](const DispatchDriver& item) {
            if (!std::exchange(first, false))
                return;
            if (GetParam().remove)
                GetParam().remove(client, collection, item);
            else
                DeleteItself(GetParam(), item);
            GetParam().add(client, collection);
        });
        EXPECT_EQ(Identities(visited), Identities(before));
        EXPECT_EQ(collection.GetProperty(kCountDispid).value.AsI4(), int32_t(before.size()));
    }
    EXPECT_EQ(StopHost(), 0);
}

const auto kKindName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(CollectionKinds, ClientDeletesTest, testing::ValuesIn(kCollectionKinds), kKindName);
INSTANTIATE_TEST_SUITE_P(CollectionKinds, HostDeletesTest,
                         testing::ValuesIn(KindsWhere([](const CollectionKind& kind) { return kind.ofTheBuilding; })),
                         kKindName);
// Kinds the client can put items into.
INSTANTIATE_TEST_SUITE_P(CollectionKinds, DeleteThenAddTest,
                         testing::ValuesIn(KindsWhere([](const CollectionKind& kind) { return bool(kind.add); })),
                         kKindName);

} // namespace
