#pragma once
// A text of a story in a font and colour, turned by an angle: detached from
// IDomal::NewLabeling until IStory::Label, the host's default (handle -1),
// or a placed one. A detached labeling keeps its text itself and its angle
// in whole degrees; placed and default ones keep the angle in radians.
#include "CAnnotation.h"
#include "LabelFont.h"

#include <QString>

namespace dmconn {

class CLabeling final : public CAnnotation<LabelingRecord> {
public:
    CLabeling();


    // The degrees a detached labeling keeps for an angle in radians, and back.
    static int32_t DegreesOf(float radians);
    static float RadiansOf(int32_t degrees);

private:
    using R = LabelingRecord;
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{137, 138, 141, 142, ModelSlots::DefaultArguments::Data};
    static constexpr int kPlaceSlot = 139;
    static constexpr int kDeleteSlot = 140;

    static const platform::DispatchInterface& Members();
    // Placed: the angle also in radians and a copy of the text (none when
    // empty) for the host.
    QByteArray PrepareForHost(LabelingRecord& record) override;
    platform::HRESULT GetText(platform::DispatchCall& call);
    platform::HRESULT PutText(platform::DispatchCall& call);

    QString m_text;  // a detached labeling's
    LabelFont m_font;
};

} // namespace dmconn
