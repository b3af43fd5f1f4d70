#include "ui/CRuntimeRandom.h"

namespace platform {

int32_t CRuntimeRandom::next()
{
    // Unsigned arithmetic wraps modulo 2^32, as the runtime's 32-bit state does.
    m_state = m_state * 214013u + 2531011u;
    return int32_t((m_state >> 16) & uint32_t(kMax));
}

} // namespace platform
