/*
 * Judges a family by its formats: one accepted face is enough, and an empty list is refused.
 */
#include "fonts/FontListRule.h"

namespace platform {

bool IsListedFontFamily(const QStringList& fontFormats, bool symbolFont)
{
    if (symbolFont)
        return false;
    return fontFormats.contains(QStringLiteral("TrueType"), Qt::CaseInsensitive) ||
           fontFormats.contains(QStringLiteral("CFF"), Qt::CaseInsensitive);
}

} // namespace platform
