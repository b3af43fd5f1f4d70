// Every member of every interface that a client reaches from the host's
// building, called over the bus with plain arguments and then with hostile
// ones: empty and very long texts, the extremes of a long, NaN and the
// infinities, values of a wrong type, odd arrays, objects that are not the
// library's, released and foreign object paths, too few and too many
// arguments. The members come from the type library's description, as the
// library's member tables do, so a member added there is swept too. Members
// that may delete objects are called once every object has had its other
// members called, children before the objects they were reached from, so
// that every member is called on an object that is still there; the sweep
// counts those calls and checks that no member of an interface it reached
// was left out. The host runs under the sanitizers: a crash, a misaligned
// load, an overflow or a leak ends it with a failure code, which the sweep
// reports with the call that was made last.
#include "BuildPaths.h"
#include "HostFixtures.h"

#include "BusEndpoint.h"
#include "BusName.h"
#include "DispatchDriver.h"
#include "DispatchObject.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "EnumVariant.h"
#include "HResult.h"
#include "RemoteObject.h"
#include "SafeArray.h"
#include "Variant.h"
#include "WireFormat.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace platform;
namespace typelib = dmconn::typelib;

// Objects swept of one interface: collections hand out many of a kind, and
// their members behave alike. Objects with children (a collection with
// items, an object with a collection that has some) may come on top as
// many again: the default and detached objects that the application hands
// out first have none, and only through children are the objects below
// them reached.
constexpr int kObjectsPerInterface = 4;

uint16_t FlagsOf(DispatchKind kind)
{
    switch (kind) {
    case DispatchKind::Method: return DISPATCH_METHOD;
    case DispatchKind::PropertyGet: return DISPATCH_PROPERTYGET;
    case DispatchKind::PropertyPut: return DISPATCH_PROPERTYPUT;
    case DispatchKind::PropertyPutRef: return DISPATCH_PROPERTYPUTREF;
    }
    return DISPATCH_METHOD;
}

// A plain value of a type: 1 for numbers (the first item of a 1-based
// collection), false, the empty text, the empty VARIANT, no object.
Variant PlainValue(VARTYPE type)
{
    switch (type & VT_TYPEMASK) {
    case VT_I2: return Variant::I2(1);
    case VT_I4: return Variant(int32_t(1));
    case VT_R4: return Variant(1.0f);
    case VT_R8: return Variant(1.0);
    case VT_BSTR: return Variant(QString());
    case VT_BOOL: return Variant(false);
    case VT_UI1: return Variant::UI1(1);
    case VT_DISPATCH: return Variant(Ref<DispatchObject>());
    case VT_UNKNOWN: return Variant::Unknown(Ref<DispatchObject>());
    default: return Variant();
    }
}

// A member's arguments: plain values, and variables of their own for the
// out and in/out parameters. Moved, never copied: the values point into the
// variables.
struct Arguments {
    std::vector<Variant> values;
    std::deque<Variant> variables;
};

bool IsObjectType(VARTYPE type)
{
    return (type & VT_TYPEMASK) == VT_DISPATCH || (type & VT_TYPEMASK) == VT_UNKNOWN;
}

constexpr int kLongTextLength = 100000;

struct NamedValue {
    const char* name;
    Variant value;
};

// An array of the element type and bounds, every element the value.
Variant ArrayOf(VARTYPE elementType, const std::vector<SafeArrayBound>& bounds, const Variant& element)
{
    std::optional<SafeArray> array = SafeArray::Create(elementType, bounds);
    if (!array)
        return Variant();
    for (std::size_t i = 0; i < array->ElementCount(); ++i)
        array->Put(i, element);
    return Variant(std::move(*array));
}

// Arrays that a member taking an array (points, a matrix, objects) does not
// expect: no elements, texts or objects where numbers belong, more than one
// dimension, and bounds that start at the lowest long.
std::vector<NamedValue> OddArrays(const Ref<DispatchObject>& clientObject)
{
    const Variant number(1.0);
    return {{"empty array", ArrayOf(VT_R8, {{0, 0}}, number)},
            {"empty array of variants", ArrayOf(VT_VARIANT, {{0, 0}}, number)},
            {"array of texts", ArrayOf(VT_BSTR, {{16, 0}}, Variant(QStringLiteral("není číslo")))},
            {"array of objects", ArrayOf(VT_DISPATCH, {{16, 0}}, Variant(clientObject))},
            {"two-dimensional array", ArrayOf(VT_R4, {{3, 0}, {5, 0}}, Variant(1.0f))},
            {"three-dimensional array", ArrayOf(VT_R8, {{2, 0}, {3, 0}, {4, 0}}, number)},
            {"array from the lowest long", ArrayOf(VT_R8, {{16, std::numeric_limits<int32_t>::min()}}, number)}};
}

// The hostile values of a type; an object of the client's own stands for
// an object that is not the library's.
std::vector<NamedValue> HostileValues(VARTYPE type, const Ref<DispatchObject>& clientObject)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Variant longText(QString(kLongTextLength, u'Ž'));
    switch (type & VT_TYPEMASK) {
    case VT_I2: return {{"lowest short", Variant::I2(INT16_MIN)}, {"highest short", Variant::I2(INT16_MAX)}};
    case VT_I4:
        return {{"lowest long", Variant(std::numeric_limits<int32_t>::min())},
                {"highest long", Variant(std::numeric_limits<int32_t>::max())}};
    case VT_R4:
        return {{"NaN", Variant(kNaN)},           {"infinity", Variant(kInfinity)},
                {"-infinity", Variant(-kInfinity)}, {"-2^31", Variant(-2147483648.0f)},
                {"2^31", Variant(2147483648.0f)}};
    case VT_R8:
        return {{"NaN", Variant(double(kNaN))},           {"infinity", Variant(double(kInfinity))},
                {"-infinity", Variant(-double(kInfinity))}, {"-2^31", Variant(-2147483648.0)},
                {"2^31", Variant(2147483648.0)}};
    case VT_BSTR: return {{"empty text", Variant(QStringLiteral(""))}, {"long text", longText}};
    case VT_UI1: return {{"highest byte", Variant::UI1(255)}};
    case VT_DISPATCH: return {{"client's object", Variant(clientObject)}};
    case VT_UNKNOWN: return {{"client's object", Variant::Unknown(clientObject)}};
    case VT_VARIANT: {
        std::vector<NamedValue> values{{"lowest long", Variant(std::numeric_limits<int32_t>::min())},
                                       {"NaN", Variant(double(kNaN))},
                                       {"long text", longText},
                                       {"client's object", Variant(clientObject)}};
        for (NamedValue& odd : OddArrays(clientObject))
            values.push_back(std::move(odd));
        return values;
    }
    default: return {};
    }
}

// A value that is not of the type: a text for a number or a flag, a number
// for a text or an object (and for a text by reference, a variable of its
// own), an object for a text passed by value.
std::optional<Variant> WrongTypeValue(VARTYPE declared, const Ref<DispatchObject>& clientObject)
{
    switch (declared & VT_TYPEMASK) {
    case VT_VARIANT: return std::nullopt;
    case VT_BSTR: return declared & VT_BYREF ? Variant(int32_t(7)) : Variant(clientObject);
    case VT_DISPATCH: case VT_UNKNOWN: return Variant(int32_t(7));
    default: return Variant(QStringLiteral("není číslo"));
    }
}

// How one call of a member differs from the plain call.
struct Variation {
    enum Kind { Plain, Value, WrongType, ReleasedPath, ForeignPath, TooFew, TooMany };
    Kind kind = Plain;
    std::size_t parameter = 0;
    Variant value;
    QString name;
};

// The plain call first; for a member that deletes, last, since a call that
// deletes leaves nothing for the calls after it.
std::vector<Variation> VariationsOf(const typelib::MemberInfo& member, const Ref<DispatchObject>& clientObject)
{
    const std::span<const typelib::ParamInfo> parameters = typelib::Library().ParamsOf(member);
    std::vector<Variation> variations{{Variation::Plain, 0, {}, QStringLiteral("plain")}};
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const VARTYPE type = VARTYPE(parameters[i].vt & ~VT_BYREF);
        const QString where = QStringLiteral(" as argument %1").arg(i + 1);
        if (!(parameters[i].vt & VT_BYREF)) {
            for (NamedValue& hostile : HostileValues(type, clientObject))
                variations.push_back({Variation::Value, i, std::move(hostile.value), QLatin1String(hostile.name) + where});
        }
        if (std::optional<Variant> wrong = WrongTypeValue(parameters[i].vt, clientObject))
            variations.push_back({Variation::WrongType, i, std::move(*wrong), QStringLiteral("wrong type") + where});
        if (IsObjectType(type) && !(parameters[i].vt & VT_BYREF)) {
            variations.push_back({Variation::ReleasedPath, i, {}, QStringLiteral("released path") + where});
            variations.push_back({Variation::ForeignPath, i, {}, QStringLiteral("foreign path") + where});
        }
    }
    if (!parameters.empty())
        variations.push_back({Variation::TooFew, 0, {}, QStringLiteral("too few arguments")});
    variations.push_back({Variation::TooMany, 0, {}, QStringLiteral("too many arguments")});
    if (member.deletes != typelib::DeletesNothing)
        std::rotate(variations.begin(), variations.begin() + 1, variations.end());
    return variations;
}

Arguments PlainArguments(std::span<const typelib::ParamInfo> parameters)
{
    Arguments arguments;
    for (const typelib::ParamInfo& parameter : parameters) {
        if (!(parameter.vt & VT_BYREF)) {
            arguments.values.push_back(PlainValue(parameter.vt));
            continue;
        }
        const VARTYPE type = VARTYPE(parameter.vt & ~VT_BYREF);
        arguments.variables.push_back(PlainValue(type));
        arguments.values.push_back(type == VT_VARIANT ? Variant::ByRefVariant(&arguments.variables.back())
                                                      : Variant::ByRef(&arguments.variables.back()));
    }
    return arguments;
}

Arguments ArgumentsOf(std::span<const typelib::ParamInfo> parameters, const Variation& variation)
{
    Arguments arguments = PlainArguments(parameters);
    switch (variation.kind) {
    case Variation::Value: arguments.values[variation.parameter] = variation.value; break;
    case Variation::WrongType:
        if (parameters[variation.parameter].vt & VT_BYREF) {
            arguments.variables.push_back(variation.value);
            arguments.values[variation.parameter] = Variant::ByRef(&arguments.variables.back());
        } else {
            arguments.values[variation.parameter] = variation.value;
        }
        break;
    case Variation::TooFew: arguments.values.pop_back(); break;
    case Variation::TooMany: arguments.values.push_back(Variant(int32_t(1))); break;
    case Variation::Plain: case Variation::ReleasedPath: case Variation::ForeignPath: break;
    }
    return arguments;
}

// Sends the stand-in object as the path a well-behaved client never sends;
// every other argument travels as the client's endpoint sends it.
class PathMapper final : public WireObjectMapper {
public:
    PathMapper(DispatchObject* standIn, WireObjectRef path) : m_standIn(standIn), m_path(std::move(path)) {}
    HRESULT Export(const Ref<DispatchObject>& object, WireObjectRef* reference) override
    {
        if (object.Get() != m_standIn)
            return RPC_E_INVALID_DATA;
        *reference = m_path;
        return S_OK;
    }
    HRESULT Import(const WireObjectRef&, Ref<DispatchObject>*) override { return RPC_E_INVALID_DATA; }

private:
    DispatchObject* m_standIn;
    WireObjectRef m_path;
};

// A member as the report names it: interface, member and, for a property,
// which side of it ("IWall.Height put").
QString MemberName(const typelib::InterfaceInfo& interface, const typelib::MemberInfo& member)
{
    const char* side = member.kind == DispatchKind::PropertyGet ? " get"
        : member.kind == DispatchKind::PropertyPut              ? " put"
        : member.kind == DispatchKind::PropertyPutRef           ? " putref"
                                                                : "";
    return QStringLiteral("%1.%2%3").arg(QLatin1String(interface.name), QLatin1String(member.name),
                                         QLatin1String(side));
}

// The interfaces of the library that no client reaches in the stand-in
// host, neither by its own calls nor by a user's action there, each with the
// reason. The sweep fails when it reaches one of them: the list cannot keep
// an interface that has become reachable.
const std::map<QString, const char*> kUnreachable = {
    {"IGaube", "the stand-in host models no dormer: no roof of its house has one, and the dormer that "
               "IRoof.CreateGaube asks it for is never made"},
};

// What the sweep did and found.
struct SweepReport {
    int calls = 0;
    // Interfaces of which an object answered a call.
    std::set<QString> interfaces;
    // Members of which an object answered a call, by MemberName.
    std::set<QString> membersCalledLive;
    // Objects that answered a call.
    int objects = 0;
    // Objects whose host object a call deleted: they answered as released.
    int disconnected = 0;
    QString lastCall;
    // The first call the host did not answer, with its code.
    QString broken;

    // The members of the interfaces reached that no object answered.
    QStringList MembersNotCalledLive() const
    {
        QStringList missing;
        for (const QString& name : interfaces) {
            const typelib::InterfaceInfo& interface = *typelib::FindInterface(name.toLatin1().constData());
            for (const typelib::MemberInfo& member : interface.members) {
                if (!membersCalledLive.count(MemberName(interface, member)))
                    missing.append(MemberName(interface, member));
            }
        }
        return missing;
    }

    // The library's interfaces (the event interface has no objects) that
    // the sweep did not reach though they are not listed as unreachable,
    // and those listed that it reached.
    QStringList InterfacesNotAsListed() const
    {
        QStringList wrong;
        for (const typelib::InterfaceInfo& interface : typelib::Library().interfaces) {
            const QString name = QLatin1String(interface.name);
            if (interface.dispatchOnly)
                continue;
            if (!interfaces.count(name) && !kUnreachable.count(name))
                wrong.append(name + QStringLiteral(" not reached"));
            if (interfaces.count(name) && kUnreachable.count(name))
                wrong.append(name + QStringLiteral(" reached, though listed as unreachable"));
        }
        return wrong;
    }
};

class BusSweep {
public:
    BusSweep(SweepReport& report, const Ref<DispatchObject>& application, WireObjectRef releasedPath)
        : m_report(report), m_application(application), m_releasedPath(std::move(releasedPath))
    {
    }

    // An object of an interface whose base is an interface of the library
    // (a 2D element) is swept as that base too.
    void Reach(const Ref<DispatchObject>& object, const char* typeName)
    {
        if (!m_reaching || !object)
            return;
        for (const typelib::InterfaceInfo* interface = typeName ? typelib::FindInterface(typeName) : nullptr;
             interface && !interface->dispatchOnly; interface = typelib::FindInterface(interface->base)) {
            if (m_seen.insert({object.Get(), interface}).second && Admits(object, *interface))
                m_queue.push_back({object, interface, false});
        }
    }

    // Sweeps until nothing new is reached or the host stops answering: first
    // every member that deletes nothing of every object reached, then the
    // members that delete, objects in the reverse order of their reach (an
    // object after the ones reached from it) and an object's own deletion
    // last, then the members that end the session, with plain arguments.
    void Run()
    {
        for (std::size_t next = 0; next < m_queue.size(); ++next) {
            // A copy: the calls queue what they reach.
            Reached reached = m_queue[next];
            const Answer answer = SweepMembers(reached, [](const typelib::MemberInfo& member) {
                return member.deletes == typelib::DeletesNothing && !member.endsSession;
            });
            m_queue[next].gone = reached.gone;
            if (answer == Answer::HostGone)
                return;
        }
        // What the later calls hand out is not swept.
        m_reaching = false;
        for (auto reached = m_queue.rbegin(); reached != m_queue.rend(); ++reached) {
            for (const typelib::Deletion deletion : {typelib::DeletesOthers, typelib::DeletesItself}) {
                if (SweepMembers(*reached, [deletion](const typelib::MemberInfo& member) {
                        return member.deletes == deletion;
                    }) == Answer::HostGone)
                    return;
            }
        }
        const Variation plain;
        for (const Reached& reached : m_queue) {
            for (const typelib::MemberInfo& member : reached.interface->members) {
                if (!reached.gone && member.endsSession
                    && Call(reached.object, *reached.interface, member, plain) == Answer::HostGone)
                    return;
            }
        }
    }

    // Reaches what the members that change nothing hand out, each called
    // once with plain arguments.
    void ReachByReading()
    {
        const Variation plain;
        for (std::size_t next = 0; next < m_queue.size(); ++next) {
            // A copy: the calls queue what they reach.
            const Reached reached = m_queue[next];
            for (const typelib::MemberInfo& member : reached.interface->members) {
                if (!member.changes && !member.endsSession
                    && Call(reached.object, *reached.interface, member, plain) == Answer::HostGone)
                    return;
            }
        }
    }

    // Every member that changes, of every object reached but the application
    // (which guards its own members), called with plain arguments: the calls
    // that were not refused with E_ACCESSDENIED, each with its answer.
    QStringList CallEveryChange()
    {
        QStringList notRefused;
        for (const Reached& reached : m_queue) {
            if (reached.object.Get() == m_application.Get())
                continue;
            for (const typelib::MemberInfo& member : reached.interface->members) {
                if (!member.changes)
                    continue;
                const Arguments arguments = PlainArguments(typelib::Library().ParamsOf(member));
                ++m_report.calls;
                const DispatchDriver object(reached.object);
                const HRESULT code = object.InvokeHelper(member.dispid, FlagsOf(member.kind), arguments.values).code;
                if (code != E_ACCESSDENIED)
                    notRefused.append(QStringLiteral("%1 answered 0x%2")
                                          .arg(MemberName(*reached.interface, member))
                                          .arg(uint32_t(code), 8, 16, QLatin1Char('0')));
            }
        }
        return notRefused;
    }

private:
    static bool IsCollection(const typelib::InterfaceInfo& interface)
    {
        return std::any_of(interface.members.begin(), interface.members.end(),
                           [](const typelib::MemberInfo& member) { return member.dispid == DISPID_NEWENUM; });
    }

    // Whether the object is one more to sweep of its interface.
    bool Admits(const Ref<DispatchObject>& object, const typelib::InterfaceInfo& interface)
    {
        int& any = m_perInterface[interface.name];
        if (any < kObjectsPerInterface) {
            ++any;
            return true;
        }
        int& withChildren = m_withChildren[interface.name];
        if (withChildren < kObjectsPerInterface && HasChildren(object, interface)) {
            ++withChildren;
            return true;
        }
        return false;
    }

    // A collection has children when it counts some; another object when
    // one of the collections it hands out without changing anything does.
    bool HasChildren(const Ref<DispatchObject>& object, const typelib::InterfaceInfo& interface)
    {
        const DispatchDriver driver(object);
        if (IsCollection(interface)) {
            const auto count = std::find_if(interface.members.begin(), interface.members.end(),
                                            [](const typelib::MemberInfo& member) {
                                                return QLatin1String(member.name) == QLatin1String("Count");
                                            });
            return count != interface.members.end() && driver.GetProperty(count->dispid).value.AsI4() > 0;
        }
        for (const typelib::MemberInfo& member : interface.members) {
            const typelib::InterfaceInfo* result = member.resultType ? typelib::FindInterface(member.resultType) : nullptr;
            if (member.changes || member.endsSession || !result || !IsCollection(*result))
                continue;
            const Arguments arguments = PlainArguments(typelib::Library().ParamsOf(member));
            const Ref<DispatchObject> children =
                driver.InvokeHelper(member.dispid, FlagsOf(member.kind), arguments.values).value.AsObject();
            if (children && HasChildren(children, *result))
                return true;
        }
        return false;
    }

    struct Reached {
        Ref<DispatchObject> object;
        const typelib::InterfaceInfo* interface;
        bool gone = false;  // a call found its host object deleted
    };
    enum class Answer { Answered, ObjectGone, HostGone };

    // Every member of the object that the filter takes, every way, until the
    // object is gone.
    template<class Filter>
    Answer SweepMembers(Reached& reached, Filter takes)
    {
        for (const typelib::MemberInfo& member : reached.interface->members) {
            if (reached.gone || !takes(member))
                continue;
            const Answer answer = CallEveryWay(reached.object, *reached.interface, member);
            if (answer == Answer::HostGone)
                return answer;
            if (answer == Answer::ObjectGone) {
                reached.gone = true;
                ++m_report.disconnected;
            }
        }
        return Answer::Answered;
    }

    Answer CallEveryWay(const Ref<DispatchObject>& object, const typelib::InterfaceInfo& interface,
                        const typelib::MemberInfo& member)
    {
        for (const Variation& variation : VariationsOf(member, m_clientObject)) {
            const Answer answer = Call(object, interface, member, variation);
            if (answer != Answer::Answered)
                return answer;
        }
        return Answer::Answered;
    }

    Answer Call(const Ref<DispatchObject>& object, const typelib::InterfaceInfo& interface,
                const typelib::MemberInfo& member, const Variation& variation)
    {
        const std::span<const typelib::ParamInfo> parameters = typelib::Library().ParamsOf(member);
        Arguments arguments = ArgumentsOf(parameters, variation);
        m_report.lastCall = QStringLiteral("%1.%2 (%3)")
                                .arg(QLatin1String(interface.name), QLatin1String(member.name), variation.name);
        ++m_report.calls;
        if (variation.kind == Variation::ReleasedPath || variation.kind == Variation::ForeignPath) {
            const WireObjectRef path = variation.kind == Variation::ReleasedPath
                ? m_releasedPath
                : WireObjectRef{QStringLiteral("org.freedesktop.DBus"), QDBusObjectPath(QStringLiteral("/o/1"))};
            // The bus refuses the path before the object is asked.
            return Judge(CallWithPath(object, member, arguments, variation.parameter, path));
        }
        const DispatchResult answer = DispatchDriver(object).InvokeHelper(member.dispid, FlagsOf(member.kind),
                                                                          arguments.values);
        if (const Answer judged = Judge(answer.code); judged != Answer::Answered)
            return judged;
        Answered(object, interface, member);
        if (answer.value.IsObject())
            Reach(answer.value.AsObject(), member.resultType);
        std::size_t variable = 0;
        for (const typelib::ParamInfo& parameter : parameters) {
            if (!(parameter.vt & VT_BYREF))
                continue;
            const Variant& out = arguments.variables[variable++];
            if (out.IsObject())
                Reach(out.AsObject(), parameter.type);
        }
        return Answer::Answered;
    }

    // The object answered a call of the member: it was there.
    void Answered(const Ref<DispatchObject>& object, const typelib::InterfaceInfo& interface,
                  const typelib::MemberInfo& member)
    {
        m_report.interfaces.insert(QString::fromLatin1(interface.name));
        m_report.membersCalledLive.insert(MemberName(interface, member));
        if (m_answered.insert(object.Get()).second)
            ++m_report.objects;
    }

    // A call of a released object answers RPC_E_DISCONNECTED, as the calls
    // of a wrapper whose host object a call deleted do; when the host itself
    // no longer answers, it has gone. A reply the client cannot read is a
    // fault either way.
    Answer Judge(HRESULT code)
    {
        if (code != RPC_E_DISCONNECTED && code != RPC_E_INVALID_DATA)
            return Answer::Answered;
        if (code == RPC_E_DISCONNECTED && HostAnswers())
            return Answer::ObjectGone;
        m_report.broken = QStringLiteral("%1 answered 0x%2").arg(m_report.lastCall).arg(uint32_t(code), 8, 16,
                                                                                      QLatin1Char('0'));
        return Answer::HostGone;
    }

    bool HostAnswers() const
    {
        return DispatchDriver(m_application).GetProperty(dmconn::dispid::IDomal::AllFloorsVisible).code
            != RPC_E_DISCONNECTED;
    }

    // The member called over the bus by hand, with one argument a path
    // that the client's endpoint would never send. The host refuses it
    // before the member runs: E_INVALIDARG.
    static HRESULT CallWithPath(const Ref<DispatchObject>& object, const typelib::MemberInfo& member,
                                const Arguments& arguments, std::size_t at, const WireObjectRef& path)
    {
        const auto* remote = dynamic_cast<const RemoteObject*>(object.Get());
        if (!remote)
            return E_FAIL;
        const Ref<DispatchObject> standIn(new DispatchObject);
        PathMapper objects(standIn.Get(), path);
        QList<WireVariant> wire;
        for (std::size_t i = 0; i < arguments.values.size(); ++i) {
            WireVariant encoded;
            if (Failed(EncodeVariant(i == at ? Variant(standIn) : arguments.values[i], objects, &encoded)))
                return E_FAIL;
            wire.append(encoded);
        }
        QDBusMessage call = QDBusMessage::createMethodCall(remote->Peer(), QLatin1String(kAutomationPath),
                                                           QLatin1String(kAutomationInterface), QStringLiteral("Invoke"));
        call << QVariant::fromValue(QDBusObjectPath(remote->Path())) << int(member.dispid)
             << uint(FlagsOf(member.kind)) << QVariant::fromValue(wire);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return reply.arguments().value(0).toInt();
        return QDBusError(reply).type() == QDBusError::InvalidArgs ? E_INVALIDARG : RPC_E_DISCONNECTED;
    }

    SweepReport& m_report;
    Ref<DispatchObject> m_application;
    WireObjectRef m_releasedPath;
    // Not the library's: a plain object of the client.
    Ref<DispatchObject> m_clientObject{new DispatchObject};
    std::vector<Reached> m_queue;
    bool m_reaching = true;
    std::set<std::pair<DispatchObject*, const typelib::InterfaceInfo*>> m_seen;
    std::set<DispatchObject*> m_answered;
    std::map<QString, int> m_perInterface;
    std::map<QString, int> m_withChildren;
};

// The file of a saved project of which the host has a preview.
constexpr char kPreviewFile[] = "projekty/Stary dum.dmp";

// What the house lacks for an object of every interface: a 3D view of the
// ground floor, a cut with its view, and an id history of the ground floor
// (its objects are found by handle wherever they stand).
constexpr char kViewsCutsAndHistory[] = R"({
  "views": [{"handle": 700, "type": 2, "active": 1, "story": 200, "eye": [0, -500, 170], "vrp": [250, 200, 130]}],
  "cuts": [{"handle": 800, "story": 200, "line": [0, 200, 500, 200]}],
  "cutViews": [{"handle": 810, "cut": 800, "viewer": 700}],
  "histories": [{"handle": 200, "history": {"previousId": 4200, "previousProject": "Stary dum"}}]
})";

// The host's house and its 3D world in one fixture, with views, a cut, a
// history and the height points of the first wall's first side.
QByteArray SweepFixture()
{
    QJsonObject fixture = QJsonDocument::fromJson(kHouseFixture).object();
    for (const char* part : {kWorldFixture, kViewsCutsAndHistory}) {
        const QJsonObject added = QJsonDocument::fromJson(part).object();
        for (auto key = added.begin(); key != added.end(); ++key)
            fixture.insert(key.key(), key.value());
    }
    const QString picture = QString::fromLatin1(PackedPicture().toHex());
    fixture.insert(QLatin1String("previews"),
                   QJsonArray{QJsonObject{{QLatin1String("file"), QString::fromUtf8(kPreviewFile)},
                                          {QLatin1String("description"), QStringLiteral("Starý dům")},
                                          {QLatin1String("construction"), picture},
                                          {QLatin1String("design"), picture}}});
    QJsonObject project = fixture.value(QLatin1String("project")).toObject();
    project.insert(QLatin1String("cuts"), QJsonArray{800});
    fixture.insert(QLatin1String("project"), project);
    QJsonArray buildings = fixture.value(QLatin1String("buildings")).toArray();
    QJsonObject building = buildings[0].toObject();
    QJsonArray stories = building.value(QLatin1String("stories")).toArray();
    QJsonObject ground = stories[0].toObject();
    QJsonArray walls = ground.value(QLatin1String("walls")).toArray();
    QJsonObject wall = walls[0].toObject();
    QJsonArray sides = wall.value(QLatin1String("sides")).toArray();
    QJsonObject side = sides[0].toObject();
    side.insert(QLatin1String("heightPoints"), QJsonArray{QJsonArray{0.0, 260.0}, QJsonArray{500.0, 240.0}});
    sides[0] = side;
    wall.insert(QLatin1String("sides"), sides);
    walls[0] = wall;
    ground.insert(QLatin1String("walls"), walls);
    stories[0] = ground;
    building.insert(QLatin1String("stories"), stories);
    buildings[0] = building;
    fixture.insert(QLatin1String("buildings"), buildings);
    return QJsonDocument(fixture).toJson(QJsonDocument::Compact);
}

// An event sink of the client that keeps the objects the host's events hand over.
class EventObjects final : public DispatchObject {
public:
    HRESULT Invoke(DISPID, uint16_t, const std::vector<Variant>& arguments, Variant*, ErrorInfo*) override
    {
        for (const Variant& argument : arguments) {
            if (argument.IsObject() && argument.AsObject())
                caught.push_back(argument.AsObject());
        }
        return S_OK;
    }
    std::vector<Ref<DispatchObject>> caught;
};

// What a route works with: the started client, its event sink and the
// host, which does one thing of its input to its end (true when it did).
struct RouteContext {
    const DispatchDriver& domal;
    EventObjects& events;
    std::function<bool(const QByteArray&)> hostDoes;
};

// A way a client reaches objects of an interface that nothing reached from
// the house hands out: a few calls of its own (objects made from objects it
// has, the items of an array it is given, a file it names), or the user's
// action in the host. Run in order, before the sweep; each gives an object.
struct Route {
    const char* interfaceName;
    const char* how;
    std::function<Ref<DispatchObject>(RouteContext&)> reach;
};

namespace D = dmconn::dispid;

Ref<DispatchObject> Invoked(const Ref<DispatchObject>& object, DISPID dispid, uint16_t flags,
                            const std::vector<Variant>& arguments = {})
{
    return object ? DispatchDriver(object).InvokeHelper(dispid, flags, arguments).value.AsObject() : Ref<DispatchObject>();
}

Variant ByteArray(const QByteArray& bytes)
{
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, {{uint32_t(bytes.size()), 0}});
    std::memcpy(array->Bytes().data(), bytes.constData(), std::size_t(bytes.size()));
    return Variant(std::move(*array));
}

Variant IdentityMatrix()
{
    std::optional<SafeArray> matrix = SafeArray::Create(VT_R4, {{4, 0}, {4, 0}});
    for (std::size_t i = 0; i < 16; ++i)
        matrix->Put(i, Variant(i % 5 == 0 ? 1.0f : 0.0f));
    return Variant(std::move(*matrix));
}

// The world's 3D object, found by its id, and the cut view of the house's cut.
constexpr int32_t kWorldObjectId = 6000;
constexpr int32_t kCutViewHandle = 810;
// The stand-in numbers the how tools a client defines from 800.
constexpr char kToolStarted[] = R"({"how":800,"callback":"activation","args":[1]})";
constexpr char kPointPickedInCutView[] = R"({"how":800,"callback":"input","args":[1.5,2.5,1,0,0,1,1,810]})";

const std::vector<Route>& Routes()
{
    static const std::vector<Route> routes{
        {"IHolePolygon", "a hole polygon made of a point list the client filled",
         [](RouteContext& c) {
             const Ref<DispatchObject> points = Invoked(c.domal.Dispatch(), D::IDomal::NewPoint2DCollection, DISPATCH_METHOD);
             for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {50.0f, 80.0f}})
                 Invoked(points, D::IPoint2DCollection::AddPoint, DISPATCH_METHOD, {Variant(x), Variant(y)});
             return Invoked(c.domal.Dispatch(), D::IDomal::NewHolePolygon, DISPATCH_METHOD, {Variant(points)});
         }},
        {"IObjectTransformer", "the transformer a transformer list makes of a 3D object found by its id",
         [](RouteContext& c) {
             const Ref<DispatchObject> object =
                 Invoked(c.domal.Dispatch(), D::IDomal::FindObject, DISPATCH_METHOD, {Variant(kWorldObjectId)});
             const Ref<DispatchObject> list =
                 Invoked(c.domal.Dispatch(), D::IDomal::NewObjectTransformerCollection, DISPATCH_METHOD);
             Invoked(list, D::IObjectTransformerCollection::Add, DISPATCH_METHOD, {Variant(object), IdentityMatrix()});
             return Invoked(list, D::IObjectTransformerCollection::Item, DISPATCH_METHOD, {Variant(int32_t(1))});
         }},
        {"IRCPolygon3D", "the first polygon, in the array it hands out, of a roof construction the client drew "
                         "and placed",
         [](RouteContext& c) {
             const Ref<DispatchObject> construction =
                 Invoked(c.domal.Dispatch(), D::IDomal::NewRoofConstruction, DISPATCH_METHOD);
             const Ref<DispatchObject> story = Invoked(c.domal.Dispatch(), D::IDomal::CurrentStory, DISPATCH_PROPERTYGET);
             if (!construction)
                 return Ref<DispatchObject>();
             const DispatchDriver roof(construction);
             const std::array<std::array<double, 2>, 4> corners{{{0, 0}, {500, 0}, {500, 400}, {0, 400}}};
             roof.InvokeHelper(D::IRoofConstruction::SetzeAnzahlKonturPunkte, DISPATCH_METHOD, {Variant(int32_t(4))});
             for (std::size_t side = 0; side < corners.size(); ++side)
                 roof.InvokeHelper(D::IRoofConstruction::SetzeKonturPunkt, DISPATCH_METHOD,
                                   {Variant(int32_t(side + 1)), Variant(corners[side][0]), Variant(corners[side][1])});
             roof.InvokeHelper(D::IRoofConstruction::CreateRoof, DISPATCH_METHOD, {Variant(story)});
             Variant polygons;
             Variant holes;
             roof.InvokeHelper(D::IRoofConstruction::GetPolygons, DISPATCH_METHOD,
                               {Variant(int32_t(0)), Variant::ByRefVariant(&polygons), Variant::ByRefVariant(&holes)});
             const SafeArray* array = polygons.AsArray();
             return array && array->ElementCount() > 0 ? array->At(0).AsObject() : Ref<DispatchObject>();
         }},
        {"IProjectPreview", "the preview of a saved project file the client names",
         [](RouteContext& c) {
             return Invoked(c.domal.Dispatch(), D::IDomal::NewProjectPreview, DISPATCH_METHOD,
                            {Variant(QString::fromUtf8(kPreviewFile))});
         }},
        {"IToolData", "the running tool, once the user starts the how tool the client defined",
         [](RouteContext& c) {
             const DispatchDriver& domal = c.domal;
             const int32_t bar = domal.InvokeHelper(D::IDomal::DefMultiButton, DISPATCH_METHOD, {Variant(int32_t(1))}).value.AsI4();
             const int32_t variant = domal
                                         .InvokeHelper(D::IDomal::DefMultiButtonVariant, DISPATCH_METHOD,
                                                       {Variant(bar), ByteArray(PackedPicture()),
                                                        Variant(QStringLiteral("Nástroj")), Variant(int32_t(0))})
                                         .value.AsI4();
             domal.InvokeHelper(D::IDomal::DefHowButton, DISPATCH_METHOD,
                                {Variant(variant), ByteArray(PackedPicture()), Variant(int32_t(0)),
                                 Variant(QStringLiteral("Bod")), Variant(int32_t(0))});
             if (!c.hostDoes(kToolStarted))
                 return Ref<DispatchObject>();
             return Invoked(domal.Dispatch(), D::IDomal::RunningTool, DISPATCH_PROPERTYGET);
         }},
        {"ICutView", "the view the user picks a point in with the running tool, handed to the client's sink",
         [](RouteContext& c) {
             c.events.caught.clear();
             if (!c.hostDoes(kPointPickedInCutView) || c.events.caught.empty())
                 return Ref<DispatchObject>();
             return c.events.caught.back();
         }},
    };
    return routes;
}

// The host's QHash order: its tables are walked in that order when it
// deletes what it still holds. Qt takes only 0 from QT_HASH_SEED (any other
// value counts as 0), so the other orders come from seeds Qt draws itself.
struct HashOrder {
    const char* name;
    // QT_HASH_SEED's value, or nullptr for a seed Qt draws at random.
    const char* seed;
};

class BusSweepTest : public testing::TestWithParam<HashOrder> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile fixture(m_folder.filePath(QStringLiteral("house.json")));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(SweepFixture());
        fixture.close();
        // The world's texture picture, which the fixture names beside it.
        QFile picture(m_folder.filePath(QStringLiteral("dlazba.bmp")));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(BitmapFile(128, 64));
        picture.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (GetParam().seed)
            environment.insert(QStringLiteral("QT_HASH_SEED"), QString::fromLatin1(GetParam().seed));
        else
            environment.remove(QStringLiteral("QT_HASH_SEED"));
        m_host.setProcessEnvironment(environment);
        // The host's sanitizer reports go to the test's log.
        m_host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ASSERT_TRUE(StartHostUntilReady(m_host, QString::fromUtf8(DOMALSIM_PATH),
                                        {QStringLiteral("--fixture"), fixture.fileName(), QStringLiteral("--journal"),
                                         JournalPath()}));
    }

    QString JournalPath() const { return m_folder.filePath(QStringLiteral("journal.jsonl")); }
    // The host does one thing of its input to its end, serving this client's
    // objects meanwhile; whether it did.
    bool RunHostAction(const QByteArray& action)
    {
        m_host.write(action + '\n');
        while (!m_host.canReadLine() && m_host.state() == QProcess::Running)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return m_host.readLine().trimmed() == QByteArray("done");
    }
    static QUuid EventInterface()
    {
        return QUuid::fromString(QLatin1String(typelib::FindInterface("_DomalEvents")->iid));
    }
    // The lines of the host's journal: one for every call it heard.
    qsizetype JournalLines() const
    {
        QFile journal(JournalPath());
        return journal.open(QIODevice::ReadOnly) ? journal.readAll().count('\n') : -1;
    }

    // Closing its input ends the host; its exit code.
    int StopHost()
    {
        m_host.closeWriteChannel();
        m_host.waitForFinished(-1);
        return m_host.exitStatus() == QProcess::NormalExit ? m_host.exitCode() : -1;
    }

    QTemporaryDir m_folder;
    QProcess m_host;
};

// The path of an object the host handed to the client and the client released.
WireObjectRef ReleasedPath(const DispatchDriver& domal)
{
    const Ref<DispatchObject> buildings = domal.GetProperty(dmconn::dispid::IDomal::Buildings).value.AsObject();
    const auto* remote = dynamic_cast<const RemoteObject*>(buildings.Get());
    return remote ? WireObjectRef{remote->Peer(), QDBusObjectPath(remote->Path())} : WireObjectRef{};
}

bool StartClient(DispatchDriver& domal)
{
    return domal
        .InvokeHelper(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                      {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
        .Succeeded();
}

TEST_P(BusSweepTest, EveryMemberReachedFromTheHostsBuildingAnswersPlainAndHostileArguments)
{
    SweepReport report;
    {
        BusEndpoint endpoint(QDBusConnection::sessionBus());
        DispatchDriver domal;
        ASSERT_EQ(domal.CreateDispatch(endpoint, QStringLiteral("Domal.Application.1")), S_OK);
        // Started first, so that the guarded members do their work; the
        // sweep starts it again on its way.
        ASSERT_TRUE(StartClient(domal));
        const WireObjectRef released = ReleasedPath(domal);
        ASSERT_FALSE(released.owner.isEmpty());
        BusSweep sweep(report, domal.Dispatch(), released);
        sweep.Reach(domal.Dispatch(), "IDomal");
        const Ref<EventObjects> events(new EventObjects);
        uint32_t cookie = 0;
        ASSERT_EQ(domal.Advise(EventInterface(), events, &cookie), S_OK);
        RouteContext context{domal, *events, [this](const QByteArray& action) { return RunHostAction(action); }};
        for (const Route& route : Routes()) {
            const Ref<DispatchObject> reached = route.reach(context);
            EXPECT_TRUE(reached) << route.interfaceName << ": " << route.how;
            sweep.Reach(reached, route.interfaceName);
        }
        sweep.Run();
    }
    EXPECT_TRUE(report.broken.isEmpty()) << report.broken.toStdString();
    // The host ends cleanly once the client has let go of everything.
    EXPECT_EQ(StopHost(), 0) << "last call: " << report.lastCall.toStdString();
    // The sweep reached deep into the model, not only the application.
    const QStringList reached(report.interfaces.begin(), report.interfaces.end());
    for (const char* deep : {"IWall", "IRoof", "IObject3D", "ITexture", "IPolygon2D"})
        EXPECT_TRUE(report.interfaces.count(QLatin1String(deep))) << deep << " not among "
                                                                   << reached.join(u' ').toStdString();
    // Every interface of the library was reached, but those that cannot be.
    EXPECT_EQ(report.InterfacesNotAsListed().join(u'\n').toStdString(), "");
    // Every member of those interfaces was called on an object that was still there.
    EXPECT_EQ(report.MembersNotCalledLive().join(u' ').toStdString(), "")
        << "members called on a live object: " << report.membersCalledLive.size();
    const auto withObjects = std::count_if(typelib::Library().interfaces.begin(), typelib::Library().interfaces.end(),
                                           [](const typelib::InterfaceInfo& interface) { return !interface.dispatchOnly; });
    std::printf("Swept %d calls: %d objects of %zu of the library's %td interfaces answered, %zu members called on a "
                "live object, %d objects found deleted\n",
                report.calls, report.objects, report.interfaces.size(), withObjects, report.membersCalledLive.size(),
                report.disconnected);
    RecordProperty("calls", report.calls);
    RecordProperty("objects", report.objects);
    RecordProperty("interfaces", int(report.interfaces.size()));
    RecordProperty("membersCalledLive", int(report.membersCalledLive.size()));
    RecordProperty("disconnected", report.disconnected);
}

INSTANTIATE_TEST_SUITE_P(HashOrders, BusSweepTest,
                         testing::Values(HashOrder{"FixedSeed", "0"}, HashOrder{"RandomSeed1", nullptr},
                                         HashOrder{"RandomSeed2", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A client that ended its session changes nothing: every member that
// changes, of every object the client reached by reading while it ran, is
// refused before the host hears of it.
class EndedClientTest : public BusSweepTest {};

TEST_P(EndedClientTest, ChangesNothingThroughTheObjectsItStillHolds)
{
    SweepReport report;
    {
        BusEndpoint endpoint(QDBusConnection::sessionBus());
        DispatchDriver domal;
        ASSERT_EQ(domal.CreateDispatch(endpoint, QStringLiteral("Domal.Application.1")), S_OK);
        ASSERT_TRUE(StartClient(domal));
        BusSweep sweep(report, domal.Dispatch(), WireObjectRef{});
        sweep.Reach(domal.Dispatch(), "IDomal");
        sweep.ReachByReading();
        ASSERT_TRUE(report.broken.isEmpty()) << report.broken.toStdString();
        for (const char* deep : {"IStory", "IWall", "IDoor", "IRoof", "IObject3D", "IPolygon2D"})
            EXPECT_TRUE(report.interfaces.count(QLatin1String(deep))) << deep;
        ASSERT_EQ(domal.InvokeHelper(dmconn::dispid::IDomal::EndMe, DISPATCH_METHOD).code, S_OK);
        const qsizetype heard = JournalLines();
        const int callsBefore = report.calls;
        EXPECT_EQ(sweep.CallEveryChange().join(u'\n').toStdString(), "");
        EXPECT_EQ(JournalLines(), heard);
        RecordProperty("refused", report.calls - callsBefore);
    }
    EXPECT_EQ(StopHost(), 0);
}

INSTANTIATE_TEST_SUITE_P(HashOrders, EndedClientTest, testing::Values(HashOrder{"FixedSeed", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
