/*
 * Maps the properties of IIIBvSettings to fields of one host record, which Read and Write exchange
 * with the host as a whole, for the project or the defaults as Init chose.
 */
#include "CIIBvSettings.h"

namespace dmconn {

using namespace platform;

CIIBvSettings::CIIBvSettings() : HostSettingsObject(&Members()) {}

bool CIIBvSettings::Read(IIBvSettingsRecord& record) const
{
    CallHostSlot<int32_t>(HostModelCallbacks, kReadSlot, &record, m_defaults);
    return true;
}

void CIIBvSettings::Write(const IIBvSettingsRecord& record)
{
    // The slot takes the record as a whole, not a single option, so the caller has to pass one
    // whose other fields are filled too.
    CallHostSlot<int32_t>(HostModelCallbacks, kWriteSlot, &record, m_defaults);
}

const DispatchInterface& CIIBvSettings::Members()
{
    using R = IIBvSettingsRecord;
    // An entry ties a property name to a record member: Number for a value, Flag for an on/off
    // option.
    static const DispatchInterface table = BuildMembers(
        "IIIBvSettings",
        {Number("Niveau1", &R::niveau1), Number("Weight1", &R::weight1), Flag("Visible1", &R::visible1),
         Flag("Used1", &R::used1), Number("Niveau2", &R::niveau2), Number("Weight2", &R::weight2),
         Flag("Visible2", &R::visible2), Flag("Used2", &R::used2), Number("WeightAbove", &R::weightAbove),
         Flag("AddWindows", &R::addWindows), Number("MinWindowDepth", &R::minWindowDepth),
         Flag("SubSupports", &R::subSupports), Number("MinSupportArea", &R::minSupportArea), Flag("SubBays", &R::subBays),
         Number("MaxBayArea", &R::maxBayArea), Number("Staircases", &R::staircases),
         Number("MaxStaircaseHeight", &R::maxStaircaseHeight), Flag("UseCarcassMeasures", &R::useCarcassMeasures)});
    return table;
}

} // namespace dmconn
