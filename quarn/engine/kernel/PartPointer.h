#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

// A pointer (raw or unique_ptr) to an object that is part of its holder's
// state: a const holder hands the object out as const, a changeable one as
// changeable. A plain pointer member would let a const list, document or
// area change what it points to; this one keeps the holder's constness all
// the way down. It is copied only from a changeable one: a copy taken from
// a const holder would hand the object out changeable again.
template <typename Pointer> class PartPointer
{
public:
    using Element = std::remove_reference_t<decltype(*std::declval<Pointer&>())>;

    PartPointer() = default;
    PartPointer(std::nullptr_t) {}
    PartPointer(Pointer pointer) : m_pointer(std::move(pointer)) {}
    PartPointer(PartPointer& other) : m_pointer(other.m_pointer) {}
    PartPointer(PartPointer&&) = default;
    PartPointer& operator=(PartPointer& other)
    {
        m_pointer = other.m_pointer;
        return *this;
    }
    PartPointer& operator=(PartPointer&&) = default;
    PartPointer& operator=(Pointer pointer)
    {
        m_pointer = std::move(pointer);
        return *this;
    }
    PartPointer& operator=(std::nullptr_t)
    {
        m_pointer = nullptr;
        return *this;
    }

    Element* get() { return std::to_address(m_pointer); }
    const Element* get() const { return std::to_address(m_pointer); }
    Element* operator->() { return get(); }
    const Element* operator->() const { return get(); }
    Element& operator*() { return *get(); }
    const Element& operator*() const { return *get(); }
    operator Element*() { return get(); }
    operator const Element*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The pointer itself, for the holder that hands the object on (a
    // unique_ptr released to another owner).
    Pointer& Underlying() { return m_pointer; }

    // Against a pointer, null or another PartPointer; a template, so that
    // it wins over the built-in comparison through the conversions above.
    template <typename Other>
        requires std::is_convertible_v<const Other&, const Element*>
    friend bool operator==(const PartPointer& left, const Other& right)
    {
        return left.get() == static_cast<const Element*>(right);
    }

private:
    Pointer m_pointer{};
};
