#pragma once
// The host's settings for saving a view as a picture: a snapshot
// (NewSavePictureSettings) or live (TheSavePictureSettings); a view's
// SavePicture takes its record.
#include "HostSettingsObject.h"
#include "SettingsRecords.h"

namespace dmconn {

class CSavePictureSettings final : public KeptHostSettings<SavePictureSettingsRecord, 2, 3> {
public:
    CSavePictureSettings();

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn
