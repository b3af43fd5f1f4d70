/*
 * Publishes the zoom record's mode and factor as properties of IZoomSettings, while the base class
 * reads and writes the record.
 */
#include "CZoomSettings.h"

namespace dmconn {

using namespace platform;

CZoomSettings::CZoomSettings() : DirectHostSettings(&Members()) {}

const DispatchInterface& CZoomSettings::Members()
{
    using R = ZoomSettingsRecord;
    static const DispatchInterface table =
        BuildMembers("IZoomSettings", {Number("Mode", &R::mode), Number("factor", &R::factor)});
    return table;
}

} // namespace dmconn
