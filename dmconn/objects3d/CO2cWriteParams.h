#pragma once
// The parameters with which the host writes a project or a 3D object as an
// O2C file: one record, all zero until set (the documented defaults are the
// host's to fill in). The object owns the record's three texts.
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <QByteArray>

#include <cstdint>

namespace dmconn {

// The host's record; its texts are NUL-terminated, null for none.
struct O2cWriteParamsRecord {
    const char* backgroundFileName;
    int32_t backgroundColor;  // 0x00BBGGRR
    int32_t backgroundMode;
    int32_t backgroundQuality;
    int32_t bkOffsetX;
    int32_t bkOffsetY;
    float panX;
    float panY;
    float psi;
    float phi;
    float zoom;
    const char* aboutUrl;
    int32_t textureQuality;
    int32_t previewWidth;
    int32_t previewHeight;
    const char* previewFileName;
    int32_t previewQuality;
    int32_t createPreview;
    int32_t combineTextures;
    int32_t combineMaterials;
    int32_t mayBeRepublished;
    int32_t isCommercial;
};

class CO2cWriteParams final : public platform::DispatchObject {
public:
    CO2cWriteParams();

    // Copies the record and the texts it names.
    void SetParams(const O2cWriteParamsRecord& record);
    // The record as it is; its texts are the object's, valid while it lives
    // and they are not changed.
    void GetParams(O2cWriteParamsRecord* record) const { *record = m_record; }

private:
    static const platform::DispatchInterface& Members();
    void SetText(int which, const QByteArray& text, bool present);

    O2cWriteParamsRecord m_record{};
    QByteArray m_texts[3];
};

} // namespace dmconn
