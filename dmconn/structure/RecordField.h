#pragma once
// A field of a host record by its offset. Byte-packed records keep numbers
// at unaligned offsets, which neither a reference nor a member pointer may
// reach: these fields are copied in and out byte for byte. An array field
// (a colour's three floats) travels as a std::array.
#include <array>
#include <cstddef>
#include <cstring>

namespace dmconn {

template<class Declared>
struct FieldValue {
    using Type = Declared;
};
template<class Element, std::size_t Count>
struct FieldValue<Element[Count]> {
    using Type = std::array<Element, Count>;
};

template<class Record, class Value>
struct RecordField {
    std::size_t offset;

    Value Read(const Record& record) const
    {
        Value value;
        std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, sizeof value);
        return value;
    }
    void Write(Record& record, const Value& value) const
    {
        std::memcpy(reinterpret_cast<char*>(&record) + offset, &value, sizeof value);
    }
};

// A member named by a member pointer, copied byte for byte: in a byte-packed
// record it may lie at any address, where a load or store through the
// member pointer's own type would be misaligned.
template<class Record, class Declared>
typename FieldValue<Declared>::Type ReadMember(const Record& record, Declared Record::*member)
{
    typename FieldValue<Declared>::Type value;
    static_assert(sizeof value == sizeof(Declared));
    std::memcpy(&value, &(record.*member), sizeof value);
    return value;
}
template<class Record, class Declared>
void WriteMember(Record& record, Declared Record::*member, const typename FieldValue<Declared>::Type& value)
{
    static_assert(sizeof value == sizeof(Declared));
    std::memcpy(&(record.*member), &value, sizeof value);
}

} // namespace dmconn

// The field `member` of `Record`.
#define HOST_FIELD(Record, member)                                                                                     \
    (::dmconn::RecordField<Record, typename ::dmconn::FieldValue<decltype(Record::member)>::Type>{offsetof(Record, member)})
