#pragma once
// Reference counting of automation objects: an object lives while someone
// holds a reference and deletes itself when the last one goes.
#include <atomic>
#include <cstdint>
#include <utility>

namespace platform {

// Base of every reference-counted automation object. A new object starts
// with no reference; whoever creates it takes the first one (Ref does).
// Classes that combine several automation interfaces inherit it virtually,
// so that one object has one count.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    // Both answer the count after the change, as the automation runtime always has.
    // Defined in Ref.cpp: inlined into a class with a virtual base, the
    // self-deletion makes GCC 12 warn of a delete at an offset, wrongly.
    virtual uint32_t AddRef();
    virtual uint32_t Release();

protected:
    virtual ~RefCounted() = default;

private:
    std::atomic<uint32_t> m_references{0};
};

// An owning pointer that holds one reference of its object.
template<class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : m_object(object) { if (m_object) m_object->AddRef(); }
    Ref(const Ref& other) : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template<class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    ~Ref() { Reset(); }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    void Reset()
    {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_object == b.m_object; }

private:
    T* m_object = nullptr;
};

} // namespace platform
