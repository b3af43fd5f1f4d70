#pragma once
// The texture of a model object: the 47 bytes the host keeps inside the
// owner's record. The owner hears of every change of the bytes and writes
// them back into its own record.
#include "DispatchObject.h"

#include <array>
#include <cstdint>
#include <functional>

namespace dmconn {

class CTexture final : public platform::DispatchObject {
public:
    static constexpr std::size_t kRecordSize = 47;
    using Record = std::array<uint8_t, kRecordSize>;
    // Called with the owner, the texture and the owner's index of it.
    using WriteBack = void (*)(platform::DispatchObject* owner, const CTexture& texture, int32_t index);

    CTexture();

    // The owner is not kept alive: it holds the texture and unbinds it
    // (null, null, 0) before it goes.
    void SetOwner(platform::DispatchObject* owner, WriteBack writeBack, int32_t index);
    // Takes the owner's bytes; the owner is not told.
    void SetRecord(const uint8_t* record);
    void GetRecord(uint8_t* record) const;
    // Changes the bytes; the owner writes them back when they changed.
    void ChangeRecord(const std::function<void(Record&)>& change);

private:
    static const platform::DispatchInterface& Members();

    Record m_record{};
    platform::DispatchObject* m_owner = nullptr;
    WriteBack m_writeBack = nullptr;
    int32_t m_index = 0;
};

} // namespace dmconn
