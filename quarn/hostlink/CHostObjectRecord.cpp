/*
 * Removes a recorded object from the host and drops the reference even after a refusal, so a
 * second Remove only returns false.
 */
#include "CHostObjectRecord.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;

bool CHostObjectRecord::Remove()
{
    if (m_object.IsNull())
        return false;
    const bool removed = m_object.Call(dispid::IObject3D::RemoveFromWorld, platform::DISPATCH_METHOD, {});
    const bool deleted = m_object.Call(dispid::IObject3D::Delete, platform::DISPATCH_METHOD, {platform::Variant(true)});
    m_object = HostObject();
    return removed && deleted;
}
