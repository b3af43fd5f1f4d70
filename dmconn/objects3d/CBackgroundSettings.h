#pragma once
// The background of the host's 3D views by day or by night, of the open
// project or the defaults. Between EnableUpdate(False) and
// EnableUpdate(True) the changes go to a copy read once and reach the host
// in one write; an object that goes with a copy open drops it.
#include "HostSettingsObject.h"
#include "ProjectRecords.h"

#include <QByteArray>

#include <memory>

namespace dmconn {

class CBackgroundSettings final : public HostSettingsObject<BackgroundSettingsRecord> {
public:
    CBackgroundSettings();

    void Init(bool current, bool day)
    {
        m_current = current ? 1 : 0;
        m_day = day ? 1 : 0;
    }

private:
    // HostModelCallbacks: (record, day, defaults)
    static constexpr int kReadSlot = 25;
    static constexpr int kWriteSlot = 26;

    static const platform::DispatchInterface& Members();
    bool Read(BackgroundSettingsRecord& record) const override;
    void Write(const BackgroundSettingsRecord& record) override;

    platform::HRESULT EnableUpdate(platform::DispatchCall& call);
    // Which of the two picture files (0 back, 1 foreground).
    platform::HRESULT PutPictureFile(platform::DispatchCall& call, int which);

    int32_t m_current = 0;
    int32_t m_day = 0;
    std::unique_ptr<BackgroundSettingsRecord> m_transaction;
    // The texts last put: the host reads them during the write.
    QByteArray m_pictureFiles[2];
};

} // namespace dmconn
