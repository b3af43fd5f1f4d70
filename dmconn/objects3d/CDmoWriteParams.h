#pragma once
// The parameters with which the host writes a project or a 3D object as a
// DMO file: one record, all zero at creation. The object owns its copy of
// the logical name; the record it hands out lends that text.
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <QByteArray>

#include <cstdint>

namespace dmconn {

// The host's record; the flags are 1 or 0, the name NUL-terminated or null.
struct DmoWriteParamsRecord {
    float defaultZ;  // height at which a loaded object that does not fall is placed
    const char* logName;
    int32_t reserved;  // not a property; kept as the host gave it
    int32_t lampsDefaultOn;
    int32_t hasGravity;
    int32_t gravityUp;
    int32_t gravityDefaultOn;
    int32_t displayTurn;
};

class CDmoWriteParams final : public platform::DispatchObject {
public:
    CDmoWriteParams();

    // Copies the record and the name it points to.
    void SetRecord(const DmoWriteParamsRecord& record);
    // The record as it is; its name is the object's, valid while it lives
    // and the name is not changed.
    void GetRecord(DmoWriteParamsRecord* record) const { *record = m_record; }

private:
    using R = DmoWriteParamsRecord;
    static const platform::DispatchInterface& Members();
    void SetName(const QByteArray& name, bool present);

    DmoWriteParamsRecord m_record{};
    QByteArray m_name;
};

} // namespace dmconn
