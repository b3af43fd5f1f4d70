#pragma once

#include <atomic>
#include <cstdint>

// A number that names one object for the whole run of the program: handed
// out once when the object is made and never again. A copy is another
// object and takes a number of its own; an assignment keeps the target's.
// Unlike an address or an area's number, a key that once named a deleted
// object can never name another, so a holder that names an object by its
// key (an undo record) finds that object or nothing.
class ObjectKey
{
public:
    ObjectKey() : m_value(Next()) {}
    ObjectKey(const ObjectKey&) : m_value(Next()) {}
    ObjectKey& operator=(const ObjectKey&) { return *this; }

    uint64_t Value() const { return m_value; }

private:
    static uint64_t Next()
    {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }

    uint64_t m_value;
};
