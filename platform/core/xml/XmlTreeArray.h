#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace platform {

// The bytes behind an XmlTreeArray. Small arrays live on the heap; from a
// few megabytes on, an array is a mapping of its own, asked to be backed by
// huge pages and grown by moving its pages rather than copying them. A
// large document's tree takes tens of megabytes in three arrays: on the heap
// every 4 KB of them cost a fault on first touch, here every 2 MB do. Throws
// std::bad_alloc when the memory cannot be had, as Qt's containers fail.
class XmlTreeBytes {
public:
    XmlTreeBytes() = default;
    ~XmlTreeBytes();
    XmlTreeBytes(const XmlTreeBytes&) = delete;
    XmlTreeBytes& operator=(const XmlTreeBytes&) = delete;

    // At least the bytes, the first used of them kept.
    void grow(std::size_t bytes, std::size_t used);
    std::size_t capacity() const { return m_capacity; }
    char* data() const { return m_data; }

private:
    char* m_data = nullptr;
    std::size_t m_capacity = 0;
    bool m_mapped = false;
};

// A growing array of plain records for XmlCompactTree.
template <typename T>
class XmlTreeArray {
    static_assert(std::is_trivially_copyable_v<T>, "records are moved as bytes");

public:
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    T& operator[](qsizetype index) { return data()[index]; }
    const T& operator[](qsizetype index) const { return data()[index]; }
    const T* constData() const { return data(); }

    void append(const T& item) { append(&item, 1); }
    void append(const T* items, qsizetype count)
    {
        const std::size_t wanted = std::size_t(m_size + count) * sizeof(T);
        if (wanted > m_bytes.capacity())
            m_bytes.grow(wanted, std::size_t(m_size) * sizeof(T));
        if (count > 0)
            std::memcpy(data() + m_size, items, std::size_t(count) * sizeof(T));
        m_size += count;
    }

private:
    T* data() const { return reinterpret_cast<T*>(m_bytes.data()); }

    XmlTreeBytes m_bytes;
    qsizetype m_size = 0;
};

} // namespace platform
