#pragma once
// This process's end of the automation bus: serves its objects to peers and
// reaches the objects of peers (see WireFormat.h for the methods and the
// encoding). It keeps one object table per peer (a unique bus name): an
// object handed to a peer gets one path there for as long as the peer holds
// it, and only that peer can call it. A peer that leaves the bus has its
// objects released and its event connections withdrawn. Every incoming call
// first passes the thread's message filter.
//
// One endpoint per connection, on the thread that uses the objects.
#include "HResult.h"
#include "Ref.h"
#include "WireFormat.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace platform {

class DispatchObject;
struct DispatchMember;
class RemoteObject;
class PeerObjects;
struct ErrorInfo;

class BusEndpoint : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quarn.Automation")

public:
    using ClassFactory = std::function<Ref<DispatchObject>()>;

    // Registers the endpoint on the connection; see IsOpen.
    explicit BusEndpoint(const QDBusConnection& connection, QObject* parent = nullptr);
    ~BusEndpoint() override;

    // False when the connection is down or another endpoint serves it already.
    bool IsOpen() const { return m_open; }
    QString UniqueName() const;
    // The bus connection the endpoint serves on.
    const QDBusConnection& Connection() const { return m_connection; }

    // Serves a ProgID: owns its bus name (BusNameFromProgId) and makes a new
    // object for every creation request. CO_E_CLASSSTRING for a ProgID that
    // gives no bus name, E_FAIL when the name is owned by another process.
    HRESULT RegisterClassObject(const QString& progId, ClassFactory factory);
    HRESULT RevokeClassObject(const QString& progId);

    // A new object of a ProgID: made here when this endpoint serves the ProgID,
    // else asked of the process that owns its bus name (the bus starts the
    // server from its activation file when none runs). CO_E_CLASSSTRING,
    // REGDB_E_CLASSNOTREG when nobody serves the name, else the server's result.
    HRESULT CreateObjectByProgId(const QString& progId, Ref<DispatchObject>* object);
    // While a class factory runs for a peer's creation request: the process id
    // of that peer as the bus daemon knows it; 0 otherwise.
    uint32_t CreatingProcessId() const { return m_creatingProcessId; }
    // While a class factory runs for a peer's creation request: that peer's
    // unique bus name; empty otherwise.
    const QString& CreatingPeer() const { return m_creatingPeer; }

    // Asked before the arguments of every incoming Invoke are decoded, with
    // the caller's unique bus name, the object called and its member (null
    // when the object has no member of that DISPID and kind): S_OK lets the
    // call go on; a failure is the call's answer, and the member is not called.
    using CallGate =
        std::function<HRESULT(const QString& caller, const DispatchObject& target, const DispatchMember* member)>;
    void SetCallGate(CallGate gate) { m_callGate = std::move(gate); }

public Q_SLOTS:
    // The bus methods; not for callers in this process.
    int CreateObject(const QString& progId, QDBusObjectPath& object);
    int Invoke(const QDBusObjectPath& object, int dispid, uint flags, const QList<platform::WireVariant>& arguments,
               platform::WireVariant& result, QList<platform::WireOutput>& outputs, platform::WireErrorInfo& error);
    void Release(const QDBusObjectPath& object, uint count);
    int Advise(const QDBusObjectPath& object, const QString& eventInterface, const platform::WireObjectRef& sink,
               uint& cookie);
    int Unadvise(const QDBusObjectPath& object, const QString& eventInterface, uint cookie);

private:
    friend class RemoteObject;
    friend class PeerObjects;

    struct Exported {
        Ref<DispatchObject> object;
        uint32_t handed = 0;  // hand-overs the peer has not released yet
    };
    struct Advice {
        QString path;
        QUuid eventInterface;
        uint32_t cookie = 0;
        Ref<DispatchObject> object;
    };
    struct PeerTable {
        std::map<QString, Exported> byPath;
        std::map<DispatchObject*, QString> byObject;
        std::vector<Advice> advices;
    };

    HRESULT CallInvoke(RemoteObject& target, DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments,
                       Variant* result, ErrorInfo* error);
    HRESULT CallAdvise(RemoteObject& target, const QUuid& eventInterface, const Ref<DispatchObject>& sink,
                       uint32_t* cookie);
    HRESULT CallUnadvise(RemoteObject& target, const QUuid& eventInterface, uint32_t cookie);
    void ProxyGone(RemoteObject* proxy);

    HRESULT ExportTo(const QString& peer, const Ref<DispatchObject>& object, WireObjectRef* reference);
    HRESULT ImportFrom(const QString& peer, const WireObjectRef& reference, Ref<DispatchObject>* object);
    Ref<DispatchObject> ExportedObject(const QString& peer, const QString& path) const;
    bool Admit(const QString& caller, const QString& path, const QString& method);
    void Watch(const QString& peer);
    void DropPeer(const QString& peer);
    // A call of the automation interface at the peer's automation path, or
    // at the path given (an object the peer serves at its own path).
    QDBusMessage NewCall(const QString& peer, const QString& method, const QString& path = QString()) const;

    QDBusConnection m_connection;
    QDBusServiceWatcher m_watcher;
    bool m_open = false;
    uint64_t m_nextPath = 1;
    std::map<QString, ClassFactory> m_classes;
    uint32_t m_creatingProcessId = 0;
    QString m_creatingPeer;
    CallGate m_callGate;
    std::map<QString, PeerTable> m_peers;
    std::map<std::pair<QString, QString>, RemoteObject*> m_proxies;
    // Peers that have answered an object's call at their automation path.
    std::set<QString> m_automationPathPeers;
};

} // namespace platform
