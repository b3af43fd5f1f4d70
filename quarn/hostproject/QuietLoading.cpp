/*
 * Sets the flag through the callback and restores its earlier value, so scopes nest.
 */
#include "QuietLoading.h"

QuietLoading::QuietLoading(std::function<bool(bool quiet)> setQuiet) : m_setQuiet(std::move(setQuiet))
{
    if (m_setQuiet)
        m_before = m_setQuiet(true);
}

QuietLoading::~QuietLoading()
{
    if (m_setQuiet)
        m_setQuiet(m_before);
}
