#pragma once
// The host's settings for walking through the model, read and written on
// every access.
#include "HostSettingsObject.h"
#include "SettingsRecords.h"

namespace dmconn {

class CWalkSettings final : public DirectHostSettings<WalkSettingsRecord, 6, 7> {
public:
    CWalkSettings();

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn
