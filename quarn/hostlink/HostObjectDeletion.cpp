/*
 * Deletes the host objects whose names pass a test, in two passes under one MultiUserModeGuard.
 * The first pass removes objects through the records in m_objectRecords; the second walks the
 * objects of the application's design constructors and deletes the matches it finds there by name.
 * Failures of both passes are added up and reported to the guard once at the end.
 */
#include "CDomalEventHandler.h"

#include "HostCollections.h"
#include "HostObjectNames.h"
#include "MultiUserModeGuard.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;
using namespace platform;

void CDomalEventHandler::DeleteObjects(const QString& entryName)
{
    DeleteObjectsNamed(entryName, [&entryName](const QString& name) { return BelongsToEntry(name, entryName); });
}

void CDomalEventHandler::DeleteAllObjects()
{
    // The test takes any name with a colon, whatever its entry; the ':' passed first is only text
    // for the log.
    DeleteObjectsNamed(QStringLiteral(":"), [](const QString& name) { return name.contains(QLatin1Char(':')); });
}

void CDomalEventHandler::DeleteObjectsNamed(const QString& what, const std::function<bool(const QString&)>& matches)
{
    Log(QStringLiteral("CDomalEventHandler.DeleteObjects(%1): start").arg(what));
    MultiUserModeGuard multiUser(*this);
    Log(QStringLiteral("CDomalEventHandler.DeleteObjects - objects:%1").arg(m_objectRecords.size()));
    int32_t deleted = 0;
    int32_t failures = 0;
    // The index stays put after a removal, because the next record moves into its place. With A:1,
    // B:1, A:2 and entry A, A:1 goes at index 0, B:1 is passed at 0, and A:2 goes at 1. The size
    // is read anew each round, since events can change the list.
    for (size_t i = 0; i < m_objectRecords.size();) {
        if (!matches(m_objectRecords[i]->Name())) {
            ++i;
            continue;
        }
        // Out of the list before the host is called: an event arriving
        // meanwhile may change the list.
        std::unique_ptr<CHostObjectRecord> record = std::move(m_objectRecords[i]);
        m_objectRecords.erase(m_objectRecords.begin() + std::ptrdiff_t(i));
        // The record is dropped even when Remove fails; the second pass can still find such an
        // object by its name.
        if (record->Remove()) {
            ++deleted;
        } else {
            Log(QStringLiteral("CDomalEventHandler.DeleteObjects - index: %1, failed").arg(i));
            ++failures;
        }
    }
    Log(QStringLiteral("CDomalEventHandler.DeleteObjects - exceptions: %1, deleted: %2").arg(failures).arg(deleted));

    // The objects no record knows (whole areas, covers, records forgotten):
    // collected first, since each deletion shortens the host's collections.
    std::vector<std::pair<HostObject, QString>> found;
    ForEachItemOf(m_application, dispid::IDomal::DesignObjectConstructors,
                  {dispid::IObjectConstructorCollection::Count, dispid::IObjectConstructorCollection::Item},
                  [&](const HostObject& constructor) {
                      ForEachItemOf(constructor, dispid::IObjectConstructor::Objects,
                                    {dispid::IObject3DCollection::Count, dispid::IObject3DCollection::Item},
                                    [&](const HostObject& object) {
                                        // A name that cannot be read becomes empty, which neither
                                        // test matches, so the object is left alone.
                                        const QString name = object.String(dispid::IObject3D::Name).value_or(QString());
                                        if (matches(name))
                                            found.emplace_back(object, name);
                                        return true;
                                    });
                      return true;
                  });
    int32_t lateDeleted = 0;
    for (const auto& [object, name] : found) {
        // The outcome of RemoveFromWorld is not used; a deletion counts when Delete succeeds and
        // answers true.
        object.Call(dispid::IObject3D::RemoveFromWorld, DISPATCH_METHOD, {});
        const std::optional<Variant> answer = object.Result(dispid::IObject3D::Delete, {Variant(true)});
        if (answer && answer->AsBool() != VARIANT_FALSE) {
            ++lateDeleted;
        } else {
            Log(QStringLiteral("CDomalEventHandler.DeleteObjects - Delete failed for %1").arg(name));
            ++failures;
        }
    }
    if (failures > 0)
        multiUser.ReportFailure(QStringLiteral("IObject3D.Delete"));
    Log(QStringLiteral("CDomalEventHandler.DeleteObjects - deleted in 2. phase: %1").arg(lateDeleted));
    Log(QStringLiteral("CDomalEventHandler.DeleteObjects(%1): finish").arg(what));
}
