/*
 * Decides which fields of SavePictureSettingsRecord clients can reach, under which property name,
 * and whether as a flag or as a number. The table goes to the KeptHostSettings base through the
 * constructor, and the class adds no state of its own.
 */
#include "CSavePictureSettings.h"

namespace dmconn {

using namespace platform;

CSavePictureSettings::CSavePictureSettings() : KeptHostSettings(&Members()) {}

const DispatchInterface& CSavePictureSettings::Members()
{
    using R = SavePictureSettingsRecord;
    // Built on the first call and shared from then on, so nothing in it may depend on a single
    // object. To offer another setting, add a line that pairs its property name with the record
    // field.
    static const DispatchInterface table = BuildMembers("ISavePictureSettings", {
                                                                                    Flag("WMF", &R::wmf),
                                                                                    Number("Size", &R::size),
                                                                                    Number("width", &R::width),
                                                                                    Number("height", &R::height),
                                                                                    Flag("TrueColor", &R::trueColor),
                                                                                    Number("Oversampling", &R::oversampling),
                                                                                    Flag("AntiAliasing", &R::antiAliasing),
                                                                                    Flag("Raytrace", &R::raytrace),
                                                                                });
    return table;
}

} // namespace dmconn
