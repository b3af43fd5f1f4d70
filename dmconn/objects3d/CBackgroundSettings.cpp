/*
 * Serves one background record, by day or night and for the open project or the defaults, as
 * script properties. Read and Write are the only two places that choose between the host's slots
 * and the open copy in m_transaction, so the rest of the class works the same in both states.
 * EnableUpdate opens and closes that copy. The picture files have their own put because the record
 * holds bare pointers to text that this object has to own.
 */
#include "CBackgroundSettings.h"

#include "HostText.h"

namespace dmconn {

using namespace platform;

namespace {
// Indexed like m_pictureFiles and the names in Members: 0 is the back picture, 1 the foreground.
// The order has to stay the same in all three.
const char* BackgroundSettingsRecord::*const kPictureFiles[2] = {&BackgroundSettingsRecord::backPictureFile,
                                                                 &BackgroundSettingsRecord::foregroundPictureFile};
} // namespace

CBackgroundSettings::CBackgroundSettings() : HostSettingsObject(&Members()) {}

// Answers true whatever the host returned. What the host leaves unwritten keeps the caller's
// values, so the callers here pass a zeroed record.
bool CBackgroundSettings::Read(BackgroundSettingsRecord& record) const
{
    // The host's last argument asks for the defaults and is thus the reverse of m_current:
    // Init(true, false) sends day 0, defaults 0, and Init(false, true) sends day 1, defaults 1.
    if (m_transaction)
        record = *m_transaction;
    else
        CallHostSlot<int32_t>(HostModelCallbacks, kReadSlot, &record, m_day, m_current == 0 ? 1 : 0);
    return true;
}

void CBackgroundSettings::Write(const BackgroundSettingsRecord& record)
{
    if (m_transaction)
        *m_transaction = record;
    else
        CallHostSlot<int32_t>(HostModelCallbacks, kWriteSlot, &record, m_day, m_current == 0 ? 1 : 0);
}

HRESULT CBackgroundSettings::EnableUpdate(DispatchCall& call)
{
    const bool enable = call.arguments[0].AsBool() != VARIANT_FALSE;
    // Repeated calls change nothing: a second False keeps the copy with its changes, and a True
    // without a copy writes nothing.
    if (!enable && !m_transaction) {
        BackgroundSettingsRecord record{};
        // The read comes before m_transaction is set; the other way round it would return the new
        // blank copy instead of the host's record.
        Read(record);
        m_transaction = std::make_unique<BackgroundSettingsRecord>(record);
    } else if (enable && m_transaction) {
        // Moving the copy out empties m_transaction, which sends Write down its host branch. With
        // the copy still in place, Write would only assign it to itself.
        const std::unique_ptr<BackgroundSettingsRecord> done = std::move(m_transaction);
        Write(*done);
    }
    return S_OK;
}

// A null text goes as "".
HRESULT CBackgroundSettings::PutPictureFile(DispatchCall& call, int which)
{
    BackgroundSettingsRecord record{};
    Read(record);
    // The bytes go to a member, not a local: with a copy open, the record keeps this pointer until
    // EnableUpdate(True) writes it.
    m_pictureFiles[which] = ToHostText(call.arguments[0].AsString());
    record.*kPictureFiles[which] = m_pictureFiles[which].constData();
    Write(record);
    return S_OK;
}

const DispatchInterface& CBackgroundSettings::Members()
{
    using R = BackgroundSettingsRecord;
    using K = DispatchKind;
    // No setter here, as one that sees only the record could not keep the text alive; textPut
    // supplies the put through the object.
    const auto text = [](int which) {
        return Property{which == 0 ? "BackPictureFile" : "ForegroundPictureFile",
                        [which](const R& record) { return Variant(FromHostText(record.*kPictureFiles[which])); }, nullptr};
    };
    const auto textPut = [](int which) -> DispatchHandler {
        return [which](DispatchObject& self, DispatchCall& call) {
            return static_cast<CBackgroundSettings&>(self).PutPictureFile(call, which);
        };
    };
    static const DispatchInterface table = BuildMembers(
        "IBackgroundSettings",
        {Number("Mode", &R::mode), Colour("Color", &R::color), Colour("ColorUp", &R::colorUp),
         Colour("ColorHorizonUp", &R::colorHorizonUp), Colour("ColorHorizonDown", &R::colorHorizonDown),
         Colour("ColorDown", &R::colorDown), Number("HorizontalViewAngle", &R::horizontalViewAngle),
         Flag("MovePicture", &R::movePicture), Number("PosOfHorizon", &R::posOfHorizon),
         Number("WallpaperX", &R::wallpaperX), Number("WallpaperY", &R::wallpaperY), text(0), text(1),
         Flag("UseForegroundPicture", &R::useForegroundPicture),
         Number("ForegroundOrientationX", &R::foregroundOrientationX),
         Number("ForegroundOrientationY", &R::foregroundOrientationY), Number("ForegroundOffsetX", &R::foregroundOffsetX),
         Number("ForegroundOffsetY", &R::foregroundOffsetY), Number("ForegroundWidth", &R::foregroundWidth),
         Number("ForegroundHeight", &R::foregroundHeight)},
        {{"BackPictureFile", K::PropertyPut, textPut(0)},
         {"ForegroundPictureFile", K::PropertyPut, textPut(1)},
         {"EnableUpdate", K::Method, Handler(&CBackgroundSettings::EnableUpdate)}});
    return table;
}

} // namespace dmconn
