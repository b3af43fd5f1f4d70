#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// A binary archive over bytes in memory: either storing (appending to its
// own buffer) or loading (reading a caller's bytes from the start). Scalars
// are little-endian, floats IEEE single, no padding and no type tags, the
// form the tile geometry record and the serialised points have.
//
// Loading never reads past the end: a read that would leaves its value 0,
// returns false and marks the archive failed; every later read fails too.
class ByteArchive
{
public:
    // A storing archive with an empty buffer.
    ByteArchive();
    // A loading archive over `bytes`, which must outlive the archive.
    explicit ByteArchive(QByteArrayView bytes);

    bool IsStoring() const { return storing; }
    bool IsLoading() const { return !storing; }

    void WriteUInt8(uint8_t value);
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    void WriteBytes(QByteArrayView bytes);

    bool ReadUInt8(uint8_t& value);
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadFloat(float& value);
    // Reads `count` bytes; fails without reading anything (and without
    // allocating) when fewer remain.
    bool ReadBytes(qint64 count, QByteArray& bytes);

    // Bytes not yet read (loading) or 0 (storing).
    qint64 Remaining() const;
    // A read ran past the end.
    bool Failed() const { return failed; }
    // What a storing archive has written.
    const QByteArray& Stored() const { return stored; }

private:
    bool Take(qint64 count, const char*& data);
    template <typename T>
    bool ReadScalar(T& value);

    bool storing;
    bool failed = false;
    QByteArray stored;
    QByteArrayView source;
    qint64 position = 0;
};
