/*
 * Counts references atomically; the Release that reaches zero deletes the object itself.
 */
#include "Ref.h"

namespace platform {

uint32_t RefCounted::AddRef() { return ++m_references; }

uint32_t RefCounted::Release()
{
    const uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

} // namespace platform
