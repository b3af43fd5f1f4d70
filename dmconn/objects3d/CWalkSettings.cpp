/*
 * Ties two flags and one number of IWalkSettings to fields of WalkSettingsRecord, through a member
 * table built once and shared by all objects.
 */
#include "CWalkSettings.h"

namespace dmconn {

using namespace platform;

CWalkSettings::CWalkSettings() : DirectHostSettings(&Members()) {}

const DispatchInterface& CWalkSettings::Members()
{
    using R = WalkSettingsRecord;
    static const DispatchInterface table = BuildMembers(
        "IWalkSettings",
        {Flag("parallel", &R::parallel), Number("Manipulator", &R::manipulator), Flag("CollisionControl", &R::collisionControl)});
    return table;
}

} // namespace dmconn
