#pragma once
// The interfaces that macros publish under a GUID text for other macros,
// library-wide. GUID texts compare without regard to case; only the
// publisher takes its entry back. Host thread only.
#include "DispatchObject.h"
#include "HResult.h"

#include <QString>

#include <cstdint>

namespace dmconn {

// Publishes (interface not null) or withdraws (null) the interface under the
// text. A second publisher of the same GUID changes nothing; a new entry is
// announced with NewMacroInterface to every other live client.
// E_INVALIDARG for a text that is no GUID; E_ACCESSDENIED when another
// connection than the publisher withdraws.
platform::HRESULT PublishInterface(int32_t connection, const QString& guidText,
                                   const platform::Ref<platform::DispatchObject>& object);
// The interface published under the GUID, null when none. E_INVALIDARG for a
// text that is no GUID; E_ACCESSDENIED (and null) for an interface that
// lives in another client's process, which cannot be handed on.
platform::HRESULT FindPublishedInterface(int32_t connection, const QString& guidText,
                                         platform::Ref<platform::DispatchObject>* object);
// The end of a connection withdraws what it published; the clean-up all.
void RemovePublishedInterfacesOf(int32_t connection);
void RemoveAllPublishedInterfaces();

} // namespace dmconn
