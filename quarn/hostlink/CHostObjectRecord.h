#pragma once

#include "HostObject.h"

#include <QString>

// A 3D object the program inserted into the host (a piece of a split area),
// kept so that it can be taken out again. Dropping the record leaves the
// host object alone; Remove takes it out of the host.
class CHostObjectRecord
{
public:
    CHostObjectRecord(HostObject object, QString name) : m_object(std::move(object)), m_name(std::move(name)) {}

    // Out of the host's world, then deleted with its sub-objects; false when
    // the host refused either.
    bool Remove();
    const QString& Name() const { return m_name; }

private:
    HostObject m_object;
    QString m_name;
};
