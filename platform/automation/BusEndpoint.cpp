/*
 * Carries object calls between this process and its bus peers, both ways. Outgoing calls encode
 * their arguments through PeerObjects, go out by BusCall::Call and have the reply checked before
 * it is used. Incoming Invoke and Advise calls find the object in the caller's own table, ask the
 * message filter and then run it. Both directions share ExportTo, which fills m_peers, and
 * ImportFrom, which fills m_proxies. Each hand-over is counted and the count comes back in
 * Release, so an object stays in the table until the peer has returned what it got. DropPeer
 * clears up after a peer that left.
 */
#include "BusEndpoint.h"

#include "BusCall.h"
#include "BusName.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "ErrorInfo.h"
#include "MessageFilter.h"
#include "RemoteObject.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <chrono>
#include <deque>

namespace platform {

// The object mapper of one peer, for encoding and decoding what goes to it
// and comes from it.
class PeerObjects final : public WireObjectMapper {
public:
    // Made on the stack for one call; it holds the endpoint by reference and must not outlive it.
    PeerObjects(BusEndpoint& endpoint, const QString& peer) : m_endpoint(endpoint), m_peer(peer) {}
    HRESULT Export(const Ref<DispatchObject>& object, WireObjectRef* reference) override
    {
        return m_endpoint.ExportTo(m_peer, object, reference);
    }
    HRESULT Import(const WireObjectRef& reference, Ref<DispatchObject>* object) override
    {
        return m_endpoint.ImportFrom(m_peer, reference, object);
    }

private:
    BusEndpoint& m_endpoint;
    QString m_peer;
};

namespace {

constexpr char kNullPath[] = "/";

// Stands for no value. A D-Bus variant cannot be sent empty, so a zero byte fills it.
WireVariant EmptyWire()
{
    WireVariant wire;
    wire.value = QDBusVariant(QVariant::fromValue(uchar(0)));
    return wire;
}

// Wraps to 0 after 2^32 ms, about 49.7 days; the unsigned difference of two ticks stays right
// across one wrap.
uint32_t TickCount()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The values a member left in the by-reference arguments, by argument index.
HRESULT EncodeOutputs(const std::vector<Variant>& arguments, WireObjectMapper& objects, QList<WireOutput>* outputs)
{
    // By-value arguments give no entry, so the index has to travel along: for (5, by-ref x, by-ref
    // y) the outputs carry the indexes 1 and 2.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].IsByRef())
            continue;
        WireOutput output;
        output.index = uint(i);
        const HRESULT hr = EncodeVariant(*arguments[i].Referenced(), objects, &output.value);
        if (Failed(hr))
            return hr;
        outputs->append(output);
    }
    return S_OK;
}

// The calling side's counterpart of EncodeOutputs: writes each value through the reference in the
// caller's argument. The index comes from the peer, so one past the end, or one that names a
// by-value argument, makes the reply invalid. Outputs ahead of the bad one have been written by
// then.
HRESULT ApplyOutputs(const QList<WireOutput>& outputs, WireObjectMapper& objects, const std::vector<Variant>& arguments)
{
    for (const WireOutput& output : outputs) {
        if (output.index >= arguments.size() || !arguments[output.index].IsByRef())
            return RPC_E_INVALID_DATA;
        Variant value;
        if (Failed(DecodeVariant(output.value, objects, &value)) || Failed(arguments[output.index].SetReferenced(value)))
            return RPC_E_INVALID_DATA;
    }
    return S_OK;
}

// Qt sends a slot's return value ahead of its reference parameters, so the result code is the
// first value of a reply. *result stays untouched when that value is missing or not an int.
bool ReadResult(const QDBusMessage& reply, int* result)
{
    const QList<QVariant> values = reply.arguments();
    if (values.isEmpty() || values.front().userType() != QMetaType::Int)
        return false;
    *result = values.front().toInt();
    return true;
}

} // namespace

BusEndpoint::BusEndpoint(const QDBusConnection& connection, QObject* parent)
    : QObject(parent), m_connection(connection)
{
    // Comes first because Qt D-Bus can call the exported slots only when it knows their custom
    // argument types.
    RegisterWireTypes();
    m_watcher.setConnection(m_connection);
    m_watcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    m_open = m_connection.isConnected()
        && m_connection.registerObject(QLatin1String(kAutomationPath), this, QDBusConnection::ExportAllSlots);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &BusEndpoint::DropPeer);
}

BusEndpoint::~BusEndpoint()
{
    // Proxies may still be held by their users when the endpoint goes; clearing the pointer keeps
    // them from reaching a destroyed endpoint.
    for (auto& [key, proxy] : m_proxies)
        proxy->m_endpoint = nullptr;
    m_proxies.clear();
    for (const auto& [progId, factory] : m_classes)
        m_connection.unregisterService(BusNameFromProgId(progId));
    // Objects are released after the tables are gone: their destructors may reach back here.
    std::map<QString, PeerTable> peers = std::exchange(m_peers, {});
    // Event connections are withdrawn while every table's objects are still held; the references
    // go when the local map does.
    for (auto& [peer, table] : peers) {
        for (const Advice& advice : table.advices)
            advice.object->Unadvise(advice.eventInterface, advice.cookie);
    }
    // When registration failed, the path may belong to another endpoint, which must stay
    // registered.
    if (m_open)
        m_connection.unregisterObject(QLatin1String(kAutomationPath));
}

QString BusEndpoint::UniqueName() const
{
    return m_connection.baseService();
}

HRESULT BusEndpoint::RegisterClassObject(const QString& progId, ClassFactory factory)
{
    // A missing factory gets the same answer as a ProgID without a bus name.
    const QString name = BusNameFromProgId(progId);
    if (name.isEmpty() || !factory)
        return CO_E_CLASSSTRING;
    if (!m_connection.registerService(name))
        return E_FAIL;
    m_classes[progId] = std::move(factory);
    return S_OK;
}

HRESULT BusEndpoint::RevokeClassObject(const QString& progId)
{
    // A ProgID not served here leaves the bus name alone. Objects the factory has already made
    // stay in the peers' tables.
    if (m_classes.erase(progId) == 0)
        return CO_E_CLASSSTRING;
    m_connection.unregisterService(BusNameFromProgId(progId));
    return S_OK;
}

HRESULT BusEndpoint::CreateObjectByProgId(const QString& progId, Ref<DispatchObject>* object)
{
    if (!object)
        return E_POINTER;
    *object = Ref<DispatchObject>();
    // A class served here is made by a direct call of its factory: no bus message, no message
    // filter and no hand-over count.
    if (const auto local = m_classes.find(progId); local != m_classes.end()) {
        *object = local->second();
        return *object ? S_OK : E_FAIL;
    }
    const QString name = BusNameFromProgId(progId);
    if (name.isEmpty())
        return CO_E_CLASSSTRING;
    QDBusMessage call = NewCall(name, QStringLiteral("CreateObject"));
    // NewCall switches auto-start off; a creation request is the one call here that may start a
    // server.
    call.setAutoStartService(true);
    call << progId;
    const QDBusMessage reply = BusCall::Call(m_connection, call);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return BusCall::ResultOfError(reply, name);
    int hr = 0;
    QDBusObjectPath path;
    // The reply must hold exactly the result code and the object's path. Its shape is checked
    // before the code is looked at, so a malformed failure is reported as invalid data.
    if (!ReadResult(reply, &hr) || reply.arguments().size() != 2 || !ExtractWire(reply.arguments().at(1), &path))
        return RPC_E_INVALID_DATA;
    if (Failed(hr))
        return hr;
    // The server answers from its unique name; the object lives in its table for us.
    const QString server = reply.service();
    PeerObjects objects(*this, server);
    // Counts one hand-over, which matches the one the server counted when it exported the new
    // object.
    return objects.Import(WireObjectRef{server, path}, object);
}

// An empty path means the peer's automation path. Auto-start is off because an existing object
// lives in one running process; a program started in its place would not have it.
QDBusMessage BusEndpoint::NewCall(const QString& peer, const QString& method, const QString& path) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(peer, path.isEmpty() ? QLatin1String(kAutomationPath) : path,
                                                       QLatin1String(kAutomationInterface), method);
    call.setAutoStartService(false);
    return call;
}

// Runs a member of a peer's object and waits for it. Failure comes in two forms: a bus error,
// which ResultOfError translates, and a normal reply that carries the member's own failed result
// code and error details.
HRESULT BusEndpoint::CallInvoke(RemoteObject& target, DISPID dispid, uint16_t flags,
                                const std::vector<Variant>& arguments, Variant* result, ErrorInfo* error)
{
    PeerObjects objects(*this, target.Peer());
    QList<WireVariant> wire;
    for (const Variant& argument : arguments) {
        WireVariant encoded;
        const HRESULT hr = EncodeVariant(argument, objects, &encoded);
        if (Failed(hr))
            return hr;
        wire.append(encoded);
    }
    // The object's path is also the first argument, so the same message works at the automation
    // path, where it selects the object, and at the object's own path.
    const auto invokeAt = [&](const QString& path) {
        QDBusMessage call = NewCall(target.Peer(), QStringLiteral("Invoke"), path);
        call << QVariant::fromValue(QDBusObjectPath(target.Path())) << int(dispid) << uint(flags)
             << QVariant::fromValue(wire);
        return BusCall::Call(m_connection, call);
    };
    // A peer serves its objects either through its automation path or, as a
    // script's event sink may be, each at the object's own path. An object's
    // first call learns which one answers: at the automation path first once
    // the peer has answered there (an endpoint like this one serves every
    // object there, and a host hands out thousands), else at the object's
    // own path first. Either way the other is tried when the first is not
    // served.
    using Route = RemoteObject::Route;
    const auto pathOf = [&](Route route) { return route == Route::OwnPath ? target.Path() : QString(); };
    QDBusMessage reply;
    // For the first object of a peer the own path is tried first. If that is not served, the
    // automation path is asked, the route is stored and the peer is noted, so the peer's next
    // object starts at the automation path and saves a round trip.
    if (target.m_route == Route::Unknown) {
        const bool automationFirst = m_automationPathPeers.count(target.Peer()) > 0;
        Route route = automationFirst ? Route::AutomationPath : Route::OwnPath;
        reply = invokeAt(pathOf(route));
        // An endpoint's automation path does not know an object it does not serve.
        if (BusCall::NotServedThere(reply)
            || (automationFirst && reply.errorName() == QLatin1String(kErrorUnknownObject))) {
            route = automationFirst ? Route::OwnPath : Route::AutomationPath;
            reply = invokeAt(pathOf(route));
        }
        // An error from the object's own path leaves the route unknown, so the next call looks
        // again.
        if (reply.type() == QDBusMessage::ReplyMessage || route == Route::AutomationPath)
            target.m_route = route;
        if (target.m_route == Route::AutomationPath)
            m_automationPathPeers.insert(target.Peer());
    } else {
        reply = invokeAt(pathOf(target.m_route));
    }
    if (reply.type() != QDBusMessage::ReplyMessage)
        return BusCall::ResultOfError(reply, target.Peer());
    int hr = 0;
    WireVariant value;
    QList<WireOutput> outputs;
    WireErrorInfo info;
    const QList<QVariant> values = reply.arguments();
    if (!ReadResult(reply, &hr) || values.size() != 4 || !ExtractWire(values[1], &value)
        || !ExtractWire(values[2], &outputs) || !ExtractWire(values[3], &info))
        return RPC_E_INVALID_DATA;
    // Done before the result code is looked at: by-reference arguments get their new values even
    // when the member failed.
    if (Failed(ApplyOutputs(outputs, objects, arguments)))
        return RPC_E_INVALID_DATA;
    if (Failed(hr)) {
        if (error)
            *error = FromWire(info);
        return hr;
    }
    // Decoded even when the caller wants no result, so that an object in it is counted as received
    // and can be given back to the peer.
    Variant decoded;
    if (Failed(DecodeVariant(value, objects, &decoded)))
        return RPC_E_INVALID_DATA;
    if (result)
        *result = std::move(decoded);
    // Passes on success codes other than S_OK, such as S_FALSE.
    return hr;
}

// Connects a local sink to the events of a peer's object. The sink is exported before the call
// goes out, so the peer can already call it while this side still waits for the cookie.
HRESULT BusEndpoint::CallAdvise(RemoteObject& target, const QUuid& eventInterface, const Ref<DispatchObject>& sink,
                                uint32_t* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    PeerObjects objects(*this, target.Peer());
    WireObjectRef reference;
    const HRESULT exported = objects.Export(sink, &reference);
    if (Failed(exported))
        return exported;
    QDBusMessage call = NewCall(target.Peer(), QStringLiteral("Advise"));
    call << QVariant::fromValue(QDBusObjectPath(target.Path())) << eventInterface.toString()
         << QVariant::fromValue(reference);
    const QDBusMessage reply = BusCall::Call(m_connection, call);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return BusCall::ResultOfError(reply, target.Peer());
    int hr = 0;
    if (!ReadResult(reply, &hr) || reply.arguments().size() != 2 || reply.arguments().at(1).userType() != QMetaType::UInt)
        return RPC_E_INVALID_DATA;
    *cookie = reply.arguments().at(1).toUInt();
    // With a failure code, *cookie holds what the peer sent; the Advise slot here sends 0 then.
    return hr;
}

HRESULT BusEndpoint::CallUnadvise(RemoteObject& target, const QUuid& eventInterface, uint32_t cookie)
{
    QDBusMessage call = NewCall(target.Peer(), QStringLiteral("Unadvise"));
    call << QVariant::fromValue(QDBusObjectPath(target.Path())) << eventInterface.toString() << uint(cookie);
    const QDBusMessage reply = BusCall::Call(m_connection, call);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return BusCall::ResultOfError(reply, target.Peer());
    int hr = 0;
    return ReadResult(reply, &hr) ? hr : RPC_E_INVALID_DATA;
}

// Forgets a proxy and returns all its references in one message: an object received three times
// gives a single Release with a count of 3.
void BusEndpoint::ProxyGone(RemoteObject* proxy)
{
    // The table may hold a newer proxy for the same peer and path, which must stay.
    const auto found = m_proxies.find({proxy->Peer(), proxy->Path()});
    if (found != m_proxies.end() && found->second == proxy)
        m_proxies.erase(found);
    if (proxy->m_received == 0)
        return;
    // A proxy whose route was not learned yet is released at the automation path.
    QDBusMessage call =
        NewCall(proxy->Peer(), QStringLiteral("Release"),
                proxy->m_route == RemoteObject::Route::OwnPath ? proxy->Path() : QString());
    call << QVariant::fromValue(QDBusObjectPath(proxy->Path())) << uint(proxy->m_received);
    // No wait: the release is ordered after every earlier call on the connection.
    m_connection.send(call);
}

// Turns an object into a reference for one peer. Null becomes an empty owner with the null path, a
// proxy of that peer's object goes back under the peer's own path, and a local object gets a path
// in the peer's table.
HRESULT BusEndpoint::ExportTo(const QString& peer, const Ref<DispatchObject>& object, WireObjectRef* reference)
{
    if (!object) {
        *reference = WireObjectRef{QString(), QDBusObjectPath(QLatin1String(kNullPath))};
        return S_OK;
    }
    if (const auto* remote = dynamic_cast<const RemoteObject*>(object.Get())) {
        // A peer gets back its own objects; objects of third processes are not passed on.
        if (remote->m_endpoint != this || remote->Peer() != peer)
            return RPC_E_INVALID_DATA;
        *reference = WireObjectRef{peer, QDBusObjectPath(remote->Path())};
        return S_OK;
    }
    Watch(peer);
    PeerTable& table = m_peers[peer];
    // A new entry is an empty string, which marks the first hand-over to this peer. Later ones
    // find the path again, so the peer sees one identity per object. Numbers start at 1 and are
    // shared by all peers, so two peers get different paths for the same object.
    QString& path = table.byObject[object.Get()];
    if (path.isEmpty()) {
        path = QStringLiteral("%1/o%2").arg(QLatin1String(kAutomationPath)).arg(m_nextPath++);
        table.byPath[path].object = object;
    }
    // Every reference sent counts, not just the first, because the peer returns them by number.
    ++table.byPath[path].handed;
    *reference = WireObjectRef{UniqueName(), QDBusObjectPath(path)};
    return S_OK;
}

// Turns a peer's reference into an object, the reverse of ExportTo. A reference may name nothing,
// an object of this process or an object of the sending peer; other owners are refused.
HRESULT BusEndpoint::ImportFrom(const QString& peer, const WireObjectRef& reference, Ref<DispatchObject>* object)
{
    const QString path = reference.path.path();
    if (reference.owner.isEmpty() && path == QLatin1String(kNullPath)) {
        *object = Ref<DispatchObject>();
        return S_OK;
    }
    // One of our own objects comes back as the object itself, not as a proxy. It is looked up in
    // this peer's table, so a path handed to another peer does not resolve.
    if (reference.owner == UniqueName()) {
        *object = ExportedObject(peer, path);
        return *object ? S_OK : RPC_E_INVALID_DATA;
    }
    if (reference.owner != peer || peer.isEmpty())
        return RPC_E_INVALID_DATA;
    // One proxy per peer and path, so the same remote object gives the same pointer each time. The
    // map holds a plain pointer that keeps nothing alive, which is why ProxyGone has to remove it.
    RemoteObject*& proxy = m_proxies[{peer, path}];
    if (!proxy) {
        Watch(peer);
        proxy = new RemoteObject(this, peer, path);
    }
    // Counts on every import, also for a proxy that exists already, to keep step with the peer's
    // handed count.
    ++proxy->m_received;
    *object = Ref<DispatchObject>(proxy);
    return S_OK;
}

// Answers null for an unknown peer or path. The reference returned keeps the object alive through
// a call even if the peer releases it meanwhile.
Ref<DispatchObject> BusEndpoint::ExportedObject(const QString& peer, const QString& path) const
{
    const auto table = m_peers.find(peer);
    if (table == m_peers.end())
        return {};
    const auto entry = table->second.byPath.find(path);
    return entry == table->second.byPath.end() ? Ref<DispatchObject>() : entry->second.object;
}

// Asks the thread's message filter about an incoming call; without a filter every call is let in.
// A refusal is sent here as an error reply, after which Qt no longer sends the slot's return
// value, so the 0 that slots return then does not reach the caller.
bool BusEndpoint::Admit(const QString& caller, const QString& path, const QString& method)
{
    const Ref<MessageFilter> filter = CurrentMessageFilter();
    if (!filter)
        return true;
    const InterfaceInfo info{path, method};
    const uint32_t answer = filter->HandleInComingCall(BusCall::IncomingCallType(caller), caller, TickCount(), &info);
    if (answer == SERVERCALL_RETRYLATER)
        sendErrorReply(QLatin1String(kErrorRetryLater), QStringLiteral("The server is busy"));
    else if (answer == SERVERCALL_REJECTED)
        sendErrorReply(QLatin1String(kErrorRejected), QStringLiteral("The server rejected the call"));
    return answer == SERVERCALL_ISHANDLED;
}

// Asks for notice when a peer leaves the bus; a repeated request changes nothing. DropPeer is
// queued rather than called directly because ImportFrom holds a reference into m_proxies across
// this call, and DropPeer erases from that map.
void BusEndpoint::Watch(const QString& peer)
{
    if (m_watcher.watchedServices().contains(peer))
        return;
    m_watcher.addWatchedService(peer);
    // A peer that left before the watch began would never be reported.
    if (!m_connection.interface()->isServiceRegistered(peer).value())
        QMetaObject::invokeMethod(this, [this, peer] { DropPeer(peer); }, Qt::QueuedConnection);
}

// Ends all dealings with a peer: its proxies are cut off, then the event connections it made are
// withdrawn and the objects it held are let go.
void BusEndpoint::DropPeer(const QString& peer)
{
    m_watcher.removeWatchedService(peer);
    m_automationPathPeers.erase(peer);
    for (auto proxy = m_proxies.begin(); proxy != m_proxies.end();) {
        if (proxy->first.first != peer) {
            ++proxy;
            continue;
        }
        proxy->second->m_endpoint = nullptr;
        proxy = m_proxies.erase(proxy);
    }
    // The table leaves m_peers before any object is called. Unadvise and destructors may reach
    // back into this endpoint and must not find a table that is being taken apart.
    auto node = m_peers.extract(peer);
    if (node.empty())
        return;
    for (const Advice& advice : node.mapped().advices)
        advice.object->Unadvise(advice.eventInterface, advice.cookie);
    // The peer's objects are released here, when the table goes.
}

// Serves a creation request: runs the factory and exports the new object to the caller alone.
int BusEndpoint::CreateObject(const QString& progId, QDBusObjectPath& object)
{
    const QString caller = message().service();
    // D-Bus cannot send an empty object path, so the null path is set for every way out that makes
    // no object.
    object = QDBusObjectPath(QLatin1String(kNullPath));
    if (!Admit(caller, QLatin1String(kAutomationPath), QStringLiteral("CreateObject")))
        return 0;
    const auto found = m_classes.find(progId);
    if (found == m_classes.end())
        return REGDB_E_CLASSNOTREG;
    const QDBusReply<uint> pid = m_connection.interface()->servicePid(caller);
    // Set just around the factory, which can read both through the endpoint, and cleared before
    // the result is looked at. The process id is 0 when the bus cannot tell it.
    m_creatingProcessId = pid.isValid() ? pid.value() : 0;
    m_creatingPeer = caller;
    const Ref<DispatchObject> created = found->second();
    m_creatingProcessId = 0;
    m_creatingPeer.clear();
    if (!created)
        return E_FAIL;
    WireObjectRef reference;
    const HRESULT hr = ExportTo(caller, created, &reference);
    object = reference.path;
    return hr;
}

// Runs a member for a peer. The checks go from cheap to costly: object, message filter, call gate,
// then the decoding of arguments. A refusal by the gate or the size limit is a normal reply with a
// failed result code; an unknown object or malformed arguments give a bus error.
int BusEndpoint::Invoke(const QDBusObjectPath& object, int dispid, uint flags, const QList<WireVariant>& arguments,
                        WireVariant& result, QList<WireOutput>& outputs, WireErrorInfo& error)
{
    const QString caller = message().service();
    // The result has to be sendable on each way out, also when no member has run.
    result = EmptyWire();
    const Ref<DispatchObject> target = ExportedObject(caller, object.path());
    if (!target) {
        sendErrorReply(QLatin1String(kErrorUnknownObject), QStringLiteral("No such object for this caller"));
        return 0;
    }
    if (!Admit(caller, object.path(), QStringLiteral("Invoke")))
        return 0;
    // Both pointers may be null; the gate is still asked then, and the object itself decides what
    // an unknown DISPID gives.
    const DispatchInterface* members = target->MemberTable();
    const DispatchMember* member = members ? members->Find(dispid, uint16_t(flags)) : nullptr;
    // Nothing has been called yet: a refused call changes nothing.
    const auto refuse = [&](HRESULT refusal) {
        if (const std::optional<ErrorInfo> info =
                DescribeError(refusal, member ? members->Name() + u'.' + member->name : QString()))
            error = ToWire(*info);
        return refusal;
    };
    if (m_callGate) {
        if (const HRESULT gate = m_callGate(caller, *target, member); Failed(gate))
            return refuse(gate);
    }
    PeerObjects objects(*this, caller);
    // A deque does not move its elements as it grows, so by-reference arguments can point into it.
    // It has to live until the outputs are encoded.
    std::deque<Variant> storage;
    std::vector<Variant> decoded;
    const ArgumentLimit limit = target->ArgumentLimitFor(dispid, uint16_t(flags));
    const HRESULT decodedResult = DecodeArguments(arguments, objects, storage, &decoded, limit.bytes);
    // Arguments over the object's size limit are answered with the refusal the object chose, not
    // as a format error.
    if (decodedResult == E_OUTOFMEMORY)
        return refuse(limit.refusal);
    if (Failed(decodedResult)) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("An argument breaks the automation wire format"));
        return 0;
    }
    Variant value;
    ErrorInfo info;
    HRESULT hr = target->Invoke(dispid, uint16_t(flags), decoded, &value, &info);
    // The member has already run here. If its result or an output cannot be encoded, the caller
    // gets an error, and both are reset so that no half-filled answer goes out.
    if (Succeeded(hr) && (Failed(EncodeVariant(value, objects, &result)) || Failed(EncodeOutputs(decoded, objects, &outputs)))) {
        result = EmptyWire();
        outputs.clear();
        hr = RPC_E_INVALID_DATA;
    } else if (Failed(hr)) {
        // What the member wrote before it failed goes back too; trouble in encoding it does not
        // replace the member's own failure code.
        EncodeOutputs(decoded, objects, &outputs);
        error = ToWire(info);
    }
    return hr;
}

// Takes back references a peer has dropped. Unknown peers and paths are ignored, since the table
// may be gone already.
void BusEndpoint::Release(const QDBusObjectPath& object, uint count)
{
    const QString caller = message().service();
    const auto table = m_peers.find(caller);
    if (table == m_peers.end())
        return;
    const auto entry = table->second.byPath.find(object.path());
    if (entry == table->second.byPath.end())
        return;
    // The count protects a reference still on its way: with 3 handed out and a peer that releases
    // the 2 it has seen, 1 remains and the entry stays. A count equal to or above what was handed
    // out removes it.
    if (count < entry->second.handed) {
        entry->second.handed -= count;
        return;
    }
    // Released after the entry is gone: the object's destructor may reach back here.
    const Ref<DispatchObject> released = std::move(entry->second.object);
    // The move has emptied the entry's own reference, so the key has to come from released.
    table->second.byObject.erase(released.Get());
    table->second.byPath.erase(entry);
}

// Connects a peer's sink to an object's events and records it, so that DropPeer can withdraw the
// connection if the peer leaves without doing so.
int BusEndpoint::Advise(const QDBusObjectPath& object, const QString& eventInterface, const WireObjectRef& sink,
                        uint& cookie)
{
    const QString caller = message().service();
    cookie = 0;
    const Ref<DispatchObject> target = ExportedObject(caller, object.path());
    if (!target) {
        sendErrorReply(QLatin1String(kErrorUnknownObject), QStringLiteral("No such object for this caller"));
        return 0;
    }
    if (!Admit(caller, object.path(), QStringLiteral("Advise")))
        return 0;
    const QUuid iid(eventInterface);
    Ref<DispatchObject> client;
    PeerObjects objects(*this, caller);
    // Text that is no UUID gives a null id and is refused, as is a null sink.
    if (iid.isNull() || Failed(objects.Import(sink, &client)) || !client)
        return E_INVALIDARG;
    uint32_t given = 0;
    const HRESULT hr = target->Advise(iid, client, &given);
    if (Succeeded(hr)) {
        // The record holds its own reference to the object, so the connection outlasts a Release
        // of the object's path.
        m_peers[caller].advices.push_back(Advice{object.path(), iid, given, target});
        cookie = given;
    }
    return hr;
}

// Searches the caller's own connections, so a peer cannot end another's. The object is taken from
// the record, not from the path table, and so is found even after its path was released.
int BusEndpoint::Unadvise(const QDBusObjectPath& object, const QString& eventInterface, uint cookie)
{
    const QString caller = message().service();
    if (!Admit(caller, object.path(), QStringLiteral("Unadvise")))
        return 0;
    const auto table = m_peers.find(caller);
    if (table == m_peers.end())
        return CONNECT_E_NOCONNECTION;
    std::vector<Advice>& advices = table->second.advices;
    const QUuid iid(eventInterface);
    for (auto advice = advices.begin(); advice != advices.end(); ++advice) {
        if (advice->path == object.path() && advice->eventInterface == iid && advice->cookie == cookie) {
            // Taken out of the list before the object is called: Unadvise may come back here and
            // change the list, which would leave the iterator invalid.
            const Advice withdrawn = std::move(*advice);
            advices.erase(advice);
            return withdrawn.object->Unadvise(withdrawn.eventInterface, withdrawn.cookie);
        }
    }
    return CONNECT_E_NOCONNECTION;
}

} // namespace platform
