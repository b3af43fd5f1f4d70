/*
 * Ties property names of the print settings to fields of PrintSettingsRecord, as flags or as
 * numbers. The constructor passes the finished table to the KeptHostSettings base, and this code
 * holds no state of its own.
 */
#include "CPrintSettings.h"

namespace dmconn {

using namespace platform;

CPrintSettings::CPrintSettings() : KeptHostSettings(&Members()) {}

const DispatchInterface& CPrintSettings::Members()
{
    using R = PrintSettingsRecord;
    // Property name and field name are independent: AlsGrundriss stands for asPlan. The table is
    // built on the first call and then shared.
    static const DispatchInterface table = BuildMembers("IPrintSettings", {
                                                                              Flag("AlsGrundriss", &R::asPlan),
                                                                              Flag("Scale", &R::scaled),
                                                                              Number("PagesToScaleTo", &R::pagesToScaleTo),
                                                                              Flag("BackgroundWhite", &R::backgroundWhite),
                                                                              Number("Resolution", &R::resolution),
                                                                              Number("GreyColor", &R::greyColor),
                                                                          });
    return table;
}

} // namespace dmconn
