#pragma once
// How automation values travel on the bus.
//
// Interface org.quarn.Automation at the object path /org/quarn/Automation of
// every process that takes part (the host and each client):
//
//   CreateObject(s progId) -> (i hresult, o object)
//   Invoke(o object, i dispid, u flags, a(qv) arguments)
//       -> (i hresult, (qv) result, a(u(qv)) outputs, (sssu) error)
//   Release(o object, u count)
//   Advise(o object, s eventInterface, (so) sink) -> (i hresult, u cookie)
//   Unadvise(o object, s eventInterface, u cookie) -> (i hresult)
//
// An object path names an object in the table that the answering process
// keeps for the calling peer (its unique bus name): a peer reaches only the
// objects it created or was handed. A process may instead serve an object of
// its own (a script's event sink) at that object's path, with the same
// interface; calls of such an object go to its path, `object` naming it too.
// `count` of Release is the number of times the releasing peer received the
// path (each hand-over counts once).
// Invoke's arguments come in declaration order, a property put's new value
// last. `outputs` carries, for each VT_BYREF argument (by its index), the
// value the member left in it. `error` (source, description, help file,
// help context) is filled when hresult is a failure and the member set error
// information; else it is empty.
//
// A Variant is the struct (qv): the VARTYPE as it is (VT_BYREF included) and
// the value as a D-Bus variant, by the base type:
//
//   VT_EMPTY, VT_NULL   y (0, ignored)
//   VT_I2               n
//   VT_I4, VT_ERROR     i
//   VT_R4               d (the float widened; a float widens exactly, and the
//                       receiver narrows it back to single precision)
//   VT_R8               d
//   VT_BOOL             b (VARIANT_TRUE / VARIANT_FALSE)
//   VT_UI1              y
//   VT_BSTR             s (UTF-8 on the bus, UTF-16 on both ends; a null
//                       BSTR travels as the empty text)
//   VT_DISPATCH,        (so): the unique bus name of the process that owns the
//   VT_UNKNOWN          object and the object's path there; ("", "/") is a
//                       null object. A process accepts only its own objects
//                       handed to this peer and the peer's own objects.
//   VT_BYREF|VT_VARIANT (qv): the referenced Variant
//   VT_ARRAY|T          (qa(ui)v): T, one (element count, lower bound) per
//                       dimension in declaration order, and the elements in
//                       storage order (first index fastest) as one typed
//                       array: an (I2), ai (I4, ERROR), ad (R4, R8), ab (BOOL),
//                       ay (UI1), as (BSTR), a(so) (DISPATCH, UNKNOWN),
//                       a(qv) (VARIANT).
//
// Everything that arrives is checked before use: the VARTYPE against the
// D-Bus type of its value, array dimensions and element counts against the
// limits of SafeArray and against the data, nesting depth, argument counts
// and output indices. A VT_BYREF is allowed only as a top-level argument.
#include "HResult.h"
#include "Ref.h"
#include "Variant.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

class DispatchObject;
struct ErrorInfo;

struct WireVariant {
    ushort type = VT_EMPTY;
    QDBusVariant value;
};

struct WireObjectRef {
    QString owner;
    QDBusObjectPath path;
};

struct WireBound {
    uint elements = 0;
    int lowerBound = 0;
};

struct WireArray {
    ushort elementType = VT_EMPTY;
    QList<WireBound> bounds;
    QDBusVariant data;
};

struct WireOutput {
    uint index = 0;
    WireVariant value;
};

struct WireErrorInfo {
    QString source;
    QString description;
    QString helpFile;
    uint helpContext = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const WireVariant& value);
const QDBusArgument& operator>>(const QDBusArgument& argument, WireVariant& value);
QDBusArgument& operator<<(QDBusArgument& argument, const WireObjectRef& value);
const QDBusArgument& operator>>(const QDBusArgument& argument, WireObjectRef& value);
QDBusArgument& operator<<(QDBusArgument& argument, const WireBound& value);
const QDBusArgument& operator>>(const QDBusArgument& argument, WireBound& value);
QDBusArgument& operator<<(QDBusArgument& argument, const WireArray& value);
const QDBusArgument& operator>>(const QDBusArgument& argument, WireArray& value);
QDBusArgument& operator<<(QDBusArgument& argument, const WireOutput& value);
const QDBusArgument& operator>>(const QDBusArgument& argument, WireOutput& value);
QDBusArgument& operator<<(QDBusArgument& argument, const WireErrorInfo& value);
const QDBusArgument& operator>>(const QDBusArgument& argument, WireErrorInfo& value);

// Registers the types above with QtDBus; needed once per process before the
// first call (BusEndpoint does it).
void RegisterWireTypes();

// Turns objects into references on the bus and back, for one peer.
class WireObjectMapper {
public:
    virtual ~WireObjectMapper() = default;
    virtual HRESULT Export(const Ref<DispatchObject>& object, WireObjectRef* reference) = 0;
    virtual HRESULT Import(const WireObjectRef& reference, Ref<DispatchObject>* object) = 0;
};

// Encodes a value; a VT_BYREF value travels as what it points to, with its
// VT_BYREF type. RPC_E_INVALID_DATA for what cannot travel.
HRESULT EncodeVariant(const Variant& value, WireObjectMapper& objects, WireVariant* wire);
// The most that decoding one message may allocate (values, packed array
// elements, texts); a message that needs more is refused whole.
constexpr std::size_t kMaxDecodedMessageBytes = std::size_t(64) << 20;

// Decodes a value that is not a reference. RPC_E_INVALID_DATA when the wire
// value breaks the format, or an object reference is refused; E_OUTOFMEMORY
// when it would pass kMaxDecodedMessageBytes.
HRESULT DecodeVariant(const WireVariant& wire, WireObjectMapper& objects, Variant* value);
// Decodes call arguments: a VT_BYREF argument gets a variable of its own in
// storage (addresses there stay put) and becomes a reference to it.
// E_OUTOFMEMORY, before the elements of an array are read, when the decoded
// arguments would take more than budget bytes.
HRESULT DecodeArguments(const QList<WireVariant>& wire, WireObjectMapper& objects, std::deque<Variant>& storage,
                        std::vector<Variant>* arguments, std::size_t budget = kMaxDecodedMessageBytes);

WireErrorInfo ToWire(const ErrorInfo& info);
ErrorInfo FromWire(const WireErrorInfo& info);

// Reads a value of a QtDBus type out of a reply argument or a variant: either
// still marshalled (checked against its D-Bus signature) or already typed.
template<class T>
bool ExtractWire(const QVariant& value, T* out)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        const char* signature = QDBusMetaType::typeToSignature(QMetaType::fromType<T>());
        if (!signature || argument.currentSignature() != QLatin1String(signature))
            return false;
        argument >> *out;
        return true;
    }
    if (value.userType() != qMetaTypeId<T>())
        return false;
    *out = value.value<T>();
    return true;
}

} // namespace platform

Q_DECLARE_METATYPE(platform::WireVariant)
Q_DECLARE_METATYPE(platform::WireObjectRef)
Q_DECLARE_METATYPE(platform::WireBound)
Q_DECLARE_METATYPE(platform::WireArray)
Q_DECLARE_METATYPE(platform::WireOutput)
Q_DECLARE_METATYPE(platform::WireErrorInfo)
