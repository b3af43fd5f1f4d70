#pragma once
// Fixed-size character buffers that the host reads or fills (file names of
// its dialogs, database names): a client's text goes in cut to the buffer,
// and what the host wrote is read to the buffer's last byte at the most.
#include "HostText.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dmconn {

template<std::size_t Size>
void FillHostBuffer(std::array<char, Size>& buffer, const QString& text)
{
    buffer.fill('\0');
    const QByteArray bytes = ToHostText(text);
    std::memcpy(buffer.data(), bytes.constData(), std::min<std::size_t>(std::size_t(bytes.size()), Size - 1));
}

template<class Buffer>
QString HostBufferText(Buffer& buffer)
{
    buffer.back() = '\0';
    return FromHostText(buffer.data());
}

} // namespace dmconn
