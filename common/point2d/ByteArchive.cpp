/*
 * Turns scalars into little-endian bytes and back, whatever the byte order of the machine. Writes
 * append to the archive's own buffer. Reads all go through Take, the one place that checks the
 * range, moves the position and sets the failed flag.
 */
#include "ByteArchive.h"

#include <QtEndian>

#include <bit>
#include <cstring>

ByteArchive::ByteArchive()
    : storing(true)
{
}

ByteArchive::ByteArchive(QByteArrayView bytes)
    : storing(false)
    , source(bytes)
{
}

namespace {

template <typename T>
void AppendLittleEndian(QByteArray& target, T value)
{
    const T little = qToLittleEndian(value);
    target.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// Copied rather than cast, because a value may start at any offset and need not be aligned for its
// type.
template <typename T>
T FromLittleEndianBytes(const char* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return qFromLittleEndian(value);
}

} // namespace

void ByteArchive::WriteUInt8(uint8_t value) { AppendLittleEndian(stored, value); }
void ByteArchive::WriteUInt16(uint16_t value) { AppendLittleEndian(stored, value); }
void ByteArchive::WriteUInt32(uint32_t value) { AppendLittleEndian(stored, value); }
void ByteArchive::WriteInt32(int32_t value) { AppendLittleEndian(stored, value); }
// The bit pattern is stored, so every float comes back exactly: -2.5 is 0xc0200000 and is written
// as 00 00 20 c0.
void ByteArchive::WriteFloat(float value) { WriteUInt32(std::bit_cast<uint32_t>(value)); }
void ByteArchive::WriteBytes(QByteArrayView bytes) { stored.append(bytes); }

// The count is compared with what remains instead of being added to the position, so a huge count
// cannot overflow. A refused read leaves the position where it was, but the flag makes all later
// reads fail.
bool ByteArchive::Take(qint64 count, const char*& data)
{
    if (storing || failed || count < 0 || count > Remaining()) {
        failed = true;
        return false;
    }
    data = source.data() + position;
    position += count;
    return true;
}

template <typename T>
bool ByteArchive::ReadScalar(T& value)
{
    const char* data = nullptr;
    const bool taken = Take(sizeof value, data);
    value = taken ? FromLittleEndianBytes<T>(data) : T{};
    return taken;
}

bool ByteArchive::ReadUInt8(uint8_t& value) { return ReadScalar(value); }
bool ByteArchive::ReadUInt16(uint16_t& value) { return ReadScalar(value); }
bool ByteArchive::ReadUInt32(uint32_t& value) { return ReadScalar(value); }
bool ByteArchive::ReadInt32(int32_t& value) { return ReadScalar(value); }

bool ByteArchive::ReadFloat(float& value)
{
    uint32_t bits = 0;
    const bool ok = ReadUInt32(bits);
    value = std::bit_cast<float>(bits);
    return ok;
}

bool ByteArchive::ReadBytes(qint64 count, QByteArray& bytes)
{
    const char* data = nullptr;
    if (!Take(count, data)) {
        bytes.clear();
        return false;
    }
    // This makes a copy, so the result stays valid after the source bytes are gone.
    bytes = QByteArray(data, count);
    return true;
}

qint64 ByteArchive::Remaining() const
{
    return storing ? 0 : source.size() - position;
}
