#pragma once

#include "DispatchDriver.h"
#include "DispatchObject.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One object of the host's automation interface, read member by member by
// DISPID. Every read answers a value or nothing: a failed call, and an answer
// of a type the member should not give, both read as nothing, so that the
// operation that asked ends there.
class HostObject
{
public:
    HostObject() = default;
    explicit HostObject(platform::Ref<platform::DispatchObject> object) : m_driver(object) {}

    // The host answered "none" for an object.
    bool IsNull() const { return !m_driver.IsAttached(); }
    const platform::Ref<platform::DispatchObject>& Dispatch() const { return m_driver.Dispatch(); }

    std::optional<int32_t> Long(platform::DISPID dispid) const;
    std::optional<float> Float(platform::DISPID dispid) const;
    std::optional<bool> Bool(platform::DISPID dispid) const;
    std::optional<QString> String(platform::DISPID dispid) const;
    // An object property; a null object where the host has none.
    std::optional<HostObject> Object(platform::DISPID dispid) const;
    // A collection's Count; a negative count reads 0.
    std::optional<int32_t> Count(platform::DISPID dispid) const;
    // A collection's item (from 1).
    std::optional<HostObject> Item(platform::DISPID dispid, int32_t index) const;
    // A method with out parameters: the values they came back with, each of
    // the type of its initial value.
    std::optional<std::vector<platform::Variant>> Outs(platform::DISPID dispid,
                                                        std::vector<platform::Variant> initial) const;
    // The same after leading in arguments; the answer holds only the outs.
    std::optional<std::vector<platform::Variant>> Outs(platform::DISPID dispid,
                                                        const std::vector<platform::Variant>& in,
                                                        std::vector<platform::Variant> initial) const;
    // A method's answer as the host gave it; nothing when the call failed.
    std::optional<platform::Variant> Result(platform::DISPID dispid,
                                            const std::vector<platform::Variant>& arguments) const;
    // A property put; false when it failed.
    bool Put(platform::DISPID dispid, const platform::Variant& value) const;
    // A method whose out parameters are count floats (the GetPos members).
    std::optional<std::vector<float>> OutFloats(platform::DISPID dispid, size_t count) const;
    // A method or property call whose answer is not used; false when it failed.
    bool Call(platform::DISPID dispid, uint16_t flags, const std::vector<platform::Variant>& arguments) const;
    // A method answering an object (a finder at a plan point: a null object for none).
    std::optional<HostObject> ObjectOf(platform::DISPID dispid, uint16_t flags,
                                       const std::vector<platform::Variant>& arguments) const;

private:
    std::optional<platform::Variant> Read(platform::DISPID dispid, platform::VARTYPE type) const;

    platform::DispatchDriver m_driver;
};
