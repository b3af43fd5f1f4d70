/*
 * Keeps one library-wide table of published interfaces, each held by a reference with its GUID and
 * the connection that published it. Publishing, withdrawing and lookup parse the text to a GUID
 * first and search by that. Whether entries go singly, by connection or all at once, the table is
 * already without them when their references are dropped.
 */
#include "PublishedInterfaces.h"

#include "EventFiring.h"
#include "CDomal.h"

#include "DomalDispids.h"
#include "RemoteObject.h"

#include <QUuid>

#include <algorithm>
#include <optional>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

struct MacroInterfaceEntry {
    int32_t connection;
    QUuid guid;
    QString text;  // as the publisher wrote it
    Ref<DispatchObject> object;
};

std::vector<MacroInterfaceEntry> g_entries;

// Braces are optional, case is not significant.
std::optional<QUuid> GuidOf(const QString& text)
{
    // Outer blanks are cut and missing braces added before parsing. A text that does not parse
    // gives the null GUID, which counts as invalid, as does a text that spells the null GUID.
    const QString trimmed = text.trimmed();
    const QUuid guid = QUuid::fromString(trimmed.startsWith(u'{') ? trimmed : u'{' + trimmed + u'}');
    return guid.isNull() ? std::nullopt : std::optional<QUuid>(guid);
}

auto Find(const QUuid& guid)
{
    return std::find_if(g_entries.begin(), g_entries.end(),
                        [&guid](const MacroInterfaceEntry& entry) { return entry.guid == guid; });
}

// The entry leaves the table before its interface is released: the release
// may call back.
void Remove(std::vector<MacroInterfaceEntry>::iterator entry)
{
    const Ref<DispatchObject> released = std::move(entry->object);
    g_entries.erase(entry);
}

} // namespace

HRESULT PublishInterface(int32_t connection, const QString& guidText, const Ref<DispatchObject>& object)
{
    const std::optional<QUuid> guid = GuidOf(guidText);
    if (!guid)
        return E_INVALIDARG;
    const auto found = Find(*guid);
    if (found != g_entries.end()) {
        // An existing entry stays as it is, even for its own publisher: to replace the interface,
        // it must be withdrawn first.
        if (object)
            return S_OK;
        if (found->connection != connection)
            return E_ACCESSDENIED;
        Remove(found);
        return S_OK;
    }
    if (!object)
        return S_OK;
    // Added before the event fires, so a client can already look the interface up from its
    // handler.
    g_entries.push_back({connection, *guid, guidText, object});
    FireToLiveClients(dispid::DomalEvents::NewMacroInterface, {Variant(guidText)},
                      [connection](const CDomal& client) { return client.ConnectionIndex() != connection; });
    return S_OK;
}

HRESULT FindPublishedInterface(int32_t connection, const QString& guidText, Ref<DispatchObject>* object)
{
    *object = {};
    const std::optional<QUuid> guid = GuidOf(guidText);
    if (!guid)
        return E_INVALIDARG;
    const auto found = Find(*guid);
    if (found == g_entries.end())
        return S_OK;
    // The bus hands a client's object back to that client only.
    if (dynamic_cast<const RemoteObject*>(found->object.Get()) && found->connection != connection)
        return E_ACCESSDENIED;
    *object = found->object;
    return S_OK;
}

void RemovePublishedInterfacesOf(int32_t connection)
{
    for (auto entry = g_entries.begin(); entry != g_entries.end();) {
        if (entry->connection != connection) {
            ++entry;
            continue;
        }
        // The erase invalidates the iterator, so the position is kept as an index. With entry 1 of
        // 3 removed, the former entry 2 stands at 1 and is checked next.
        const auto index = entry - g_entries.begin();
        Remove(entry);
        entry = g_entries.begin() + index;
    }
}

void RemoveAllPublishedInterfaces()
{
    std::vector<MacroInterfaceEntry> entries = std::exchange(g_entries, {});
}

} // namespace dmconn
