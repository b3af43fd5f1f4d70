#pragma once
// A texture of a model object: a copy of one 47-byte texture record of its
// owner's host record. A property put changes the copy and at once calls the
// owner back, which writes the record into its host record; a texture
// without an owner only changes its own copy.
#include "HostRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <array>
#include <cstdint>

namespace dmconn {

using TextureRecord = std::array<uint8_t, kTextureRecordSize>;

class CTexture final : public platform::DispatchObject {
public:
    // Called after every put with the owner, the texture and the owner's value.
    using WriteBack = void (*)(platform::DispatchObject* owner, CTexture& texture, int32_t value);

    CTexture();

    // The owner is not kept alive: it unbinds the texture (SetOwner(null,
    // null, 0)) before it goes.
    void SetOwner(platform::DispatchObject* owner, WriteBack writeBack, int32_t value);
    void SetRecord(const uint8_t* record);
    void GetRecord(uint8_t* record) const;

private:
    static const platform::DispatchInterface& Members();
    template<class Field>
    static platform::DispatchHandler Get(std::size_t offset);
    template<class Field>
    static platform::DispatchHandler Put(std::size_t offset);
    platform::HRESULT GetColor(platform::DispatchCall& call);
    platform::HRESULT PutColor(platform::DispatchCall& call);
    void Changed();

    TextureRecord m_record{};
    platform::DispatchObject* m_owner = nullptr;
    WriteBack m_writeBack = nullptr;
    int32_t m_value = -1;
};

} // namespace dmconn
