/*
 * Switches LC_NUMERIC for the whole process and leaves the other locale categories alone.
 */
#include "numbers/NumericLocale.h"

#include <clocale>

namespace platform {

bool SetNumericLocaleC()
{
    return std::setlocale(LC_NUMERIC, "C") != nullptr;
}

} // namespace platform
