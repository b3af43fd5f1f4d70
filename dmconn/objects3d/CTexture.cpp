#include "CTexture.h"

#include "DomalTypeLibrary.h"

#include <algorithm>

namespace dmconn {

using namespace platform;

CTexture::CTexture() : DispatchObject(&Members()) {}

// The texture's properties come with the textures' own record layout.
const DispatchInterface& CTexture::Members()
{
    static const DispatchInterface table = typelib::BuildDispatchInterface(*typelib::FindInterface("ITexture"), {});
    return table;
}

void CTexture::SetOwner(DispatchObject* owner, WriteBack writeBack, int32_t index)
{
    m_owner = owner;
    m_writeBack = writeBack;
    m_index = index;
}

void CTexture::SetRecord(const uint8_t* record) { std::copy_n(record, kRecordSize, m_record.begin()); }

void CTexture::GetRecord(uint8_t* record) const { std::copy(m_record.begin(), m_record.end(), record); }

void CTexture::ChangeRecord(const std::function<void(Record&)>& change)
{
    const Record before = m_record;
    change(m_record);
    if (m_record != before && m_writeBack)
        m_writeBack(m_owner, *this, m_index);
}

} // namespace dmconn
