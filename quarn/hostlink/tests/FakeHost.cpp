/*
 * Implements host objects whose members are answered from a script instead of a real host. The
 * constructor builds a member table from the type library and points each entry at Answer, so a
 * call made through the dispatch interface ends there with the member's name. Tests fill the
 * script first through the chained setters, run the code under test, and then read the journal or
 * the recorded arguments. Answer checks the parts of the script in a fixed order, which decides
 * what wins when a member has more than one.
 */
#include "FakeHost.h"

#include "DomalTypeLibrary.h"

using namespace platform;

namespace fakehost {

ScriptedTable::ScriptedTable(const char* interfaceName)
{
    // The name has to be one the type library knows, because the result of the lookup is
    // dereferenced at once.
    dmconn::typelib::InterfaceInfo info = *dmconn::typelib::FindInterface(interfaceName);
    // The members of the interfaces it derives from come first.
    std::vector<dmconn::typelib::MemberInfo> members(info.members.begin(), info.members.end());
    for (const char* base = info.base; base;) {
        const dmconn::typelib::InterfaceInfo* baseInfo = dmconn::typelib::FindInterface(base);
        if (!baseInfo)
            break;
        // Each base goes in front of what has been gathered so far, so for C derived from B
        // derived from A the order becomes A, B, C.
        members.insert(members.begin(), baseInfo->members.begin(), baseInfo->members.end());
        base = baseInfo->base;
    }
    info.members = members;
    std::vector<dmconn::typelib::MemberHandler> handlers;
    for (const dmconn::typelib::MemberInfo& member : info.members) {
        const QString name = QString::fromLatin1(member.name);
        // The name is captured by value because the handler outlives this loop. The cast down to
        // Object holds since the table is only handed to the Object that inherits from this
        // struct.
        handlers.push_back({member.name, member.kind, [name](DispatchObject& self, DispatchCall& call) {
                                return static_cast<Object&>(self).Answer(name, call);
                            }});
    }
    table = std::make_unique<DispatchInterface>(dmconn::typelib::BuildDispatchInterface(info, handlers));
}

// ScriptedTable comes before DispatchObject in the list of bases, so the table already exists when
// its pointer is passed on.
Object::Object(const char* interfaceName, QStringList* journal)
    : ScriptedTable(interfaceName), DispatchObject(table.get()), m_interface(QString::fromLatin1(interfaceName)),
      m_journal(journal)
{
}

Object& Object::Set(const QString& member, const Variant& value)
{
    // A fixed value is wrapped in a function so that it shares one map with the values of
    // SetLater; the later call for a member replaces the earlier one.
    m_values[member] = [value] { return value; };
    return *this;
}

Object& Object::SetLater(const QString& member, std::function<Variant()> value)
{
    m_values[member] = std::move(value);
    return *this;
}

Object& Object::Out(const QString& member, std::vector<Variant> values)
{
    m_outs[member] = std::move(values);
    return *this;
}

Object& Object::Fail(const QString& member, HRESULT code)
{
    m_failures[member] = code;
    return *this;
}

Object& Object::Items(std::vector<Ref<DispatchObject>> items)
{
    m_items = std::move(items);
    m_isCollection = true;
    return *this;
}

Object& Object::AcceptAll()
{
    m_acceptAll = true;
    return *this;
}

const std::vector<std::vector<Variant>>& Object::CallsOf(const QString& member) const
{
    // One shared empty list lets a member that was never called be answered by reference too.
    static const std::vector<std::vector<Variant>> none;
    const auto calls = m_calls.find(member);
    return calls == m_calls.end() ? none : calls->second;
}

ConnectionPoint& Object::Events(const QUuid& eventInterface)
{
    // A second call replaces the point, and a reference from the first call is then no longer
    // valid.
    m_events = std::make_unique<ConnectionPoint>(eventInterface);
    return *m_events;
}

ConnectionPoint* Object::FindConnectionPoint(const QUuid& eventInterface)
{
    return m_events && m_events->EventInterface() == eventInterface ? m_events.get() : nullptr;
}

HRESULT Object::Answer(const QString& member, DispatchCall& call)
{
    if (m_journal)
        m_journal->push_back(m_interface + QLatin1Char('.') + member);
    // The arguments are copied before out values are written, so the record shows what the caller
    // passed in. Recording also comes before the failure check, so failed calls are counted as
    // well.
    std::vector<Variant> arguments;
    for (const Variant& argument : call.arguments)
        arguments.push_back(argument.Referenced() ? *argument.Referenced() : argument);
    m_calls[member].push_back(std::move(arguments));
    if (const auto failure = m_failures.find(member); failure != m_failures.end())
        return failure->second;
    // A scripted Count takes precedence over the number of items.
    if (m_isCollection && member == QLatin1String("Count") && !m_values.count(member)) {
        call.result = Variant(int32_t(m_items.size()));
        return S_OK;
    }
    if (m_isCollection && member == QLatin1String("Item")) {
        // Items are numbered from 1: with three items, 1 to 3 are valid, while 0, 4 and a call
        // without an argument give DISP_E_BADINDEX.
        const int32_t index = call.arguments.empty() ? 0 : call.arguments[0].AsI4();
        if (index < 1 || size_t(index) > m_items.size())
            return DISP_E_BADINDEX;
        call.result = Variant(m_items[size_t(index - 1)]);
        return S_OK;
    }
    if (const auto outs = m_outs.find(member); outs != m_outs.end()) {
        // Stops at the shorter of the two lists. The call answers true, even if a value was also
        // set for the member.
        for (size_t i = 0; i < outs->second.size() && i < call.arguments.size(); ++i)
            call.arguments[i].SetReferenced(outs->second[i]);
        call.result = Variant(true);
        return S_OK;
    }
    if (const auto value = m_values.find(member); value != m_values.end()) {
        call.result = value->second();
        return S_OK;
    }
    return m_acceptAll ? S_OK : E_NOTIMPL;
}

Ref<Object> Make(const char* interfaceName, QStringList* journal)
{
    return Ref<Object>(new Object(interfaceName, journal));
}

Ref<Object> Collection(const char* interfaceName, std::vector<Ref<DispatchObject>> items, QStringList* journal)
{
    Ref<Object> collection = Make(interfaceName, journal);
    collection->Items(std::move(items));
    return collection;
}

Ref<Object> PointCollection(const std::vector<std::pair<float, float>>& points, QStringList* journal)
{
    std::vector<Ref<DispatchObject>> items;
    for (const auto& [x, y] : points) {
        Ref<Object> point = Make("IPoint2D", journal);
        point->Set(QStringLiteral("x"), Variant(x)).Set(QStringLiteral("y"), Variant(y));
        items.push_back(point);
    }
    return Collection("IPoint2DCollection", std::move(items), journal);
}

} // namespace fakehost
