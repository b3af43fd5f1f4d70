#pragma once

#include "ConnectionPoint.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace fakehost {

// The member table of one interface of the host's type library, every member
// answered by the object's script below.
struct ScriptedTable
{
    explicit ScriptedTable(const char* interfaceName);
    std::unique_ptr<platform::DispatchInterface> table;
};

// A recording fake of one host object: answers the members it was given
// (property values, out values of methods, failures), E_NOTIMPL for the
// others, and writes "Interface.Member" of every call into the journal.
class Object : private ScriptedTable, public platform::DispatchObject
{
public:
    Object(const char* interfaceName, QStringList* journal);

    // The value a property get (or a method's result) answers.
    Object& Set(const QString& member, const platform::Variant& value);
    // The value made at each call (for objects that refer back up the model).
    Object& SetLater(const QString& member, std::function<platform::Variant()> value);
    // The values a method writes into its out parameters, in order.
    Object& Out(const QString& member, std::vector<platform::Variant> values);
    Object& Fail(const QString& member, platform::HRESULT code);
    // Count and Item of a collection.
    Object& Items(std::vector<platform::Ref<platform::DispatchObject>> items);
    // Every member not scripted answers S_OK with an empty result (property
    // puts and methods whose answer is not used).
    Object& AcceptAll();

    // The arguments of each call of the member, in order (references read through).
    const std::vector<std::vector<platform::Variant>>& CallsOf(const QString& member) const;

    // A connection point for the event interface, which the test fires.
    platform::ConnectionPoint& Events(const QUuid& eventInterface);
    platform::ConnectionPoint* FindConnectionPoint(const QUuid& eventInterface) override;

    platform::HRESULT Answer(const QString& member, platform::DispatchCall& call);

private:
    QString m_interface;
    QStringList* m_journal;
    std::map<QString, std::function<platform::Variant()>> m_values;
    std::map<QString, std::vector<platform::Variant>> m_outs;
    std::map<QString, platform::HRESULT> m_failures;
    std::vector<platform::Ref<platform::DispatchObject>> m_items;
    bool m_isCollection = false;
    bool m_acceptAll = false;
    std::map<QString, std::vector<std::vector<platform::Variant>>> m_calls;
    std::unique_ptr<platform::ConnectionPoint> m_events;
};

platform::Ref<Object> Make(const char* interfaceName, QStringList* journal);
platform::Ref<Object> Collection(const char* interfaceName, std::vector<platform::Ref<platform::DispatchObject>> items,
                                 QStringList* journal);

// An IPoint2DCollection of IPoint2D items.
platform::Ref<Object> PointCollection(const std::vector<std::pair<float, float>>& points, QStringList* journal);

} // namespace fakehost
